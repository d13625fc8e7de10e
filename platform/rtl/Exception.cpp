#include "platform/rtl/Exception.h"

#include "platform/rtl/TObject.h"

namespace Lumento {

std::string Exception::ClassName() const
{
    return ClassNameOf(typeid(*this));
}

EParserError::EParserError(const std::string& message, int line, int column)
    : Exception("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message)
    , FLine(line)
    , FColumn(column)
{
}

} // namespace Lumento
