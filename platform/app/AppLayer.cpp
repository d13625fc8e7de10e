namespace Lumento {}
