// SPDX-License-Identifier: MIT
#pragma once
// The platform's error classes. Every error the platform raises is one of these,
// with a message a user can act on.
#include <stdexcept>
#include <string>

#include "lumento/platform/rtl/Export.h"

namespace Lumento {

class LUMENTO_EXPORT Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message)
        : std::runtime_error(message)
    {
    }
    // The most derived class name, e.g. "EFOpenError", as the error reports show it.
    [[nodiscard]] std::string ClassName() const;
};

// A file that does not exist or cannot be opened: Cannot open file "<full path>". <reason>
class LUMENTO_EXPORT EFOpenError : public Exception {
public:
    using Exception::Exception;
};
// A file that cannot be written.
class LUMENTO_EXPORT EFCreateError : public Exception {
public:
    using Exception::Exception;
};
// A bitmap that cannot be allocated (absurd size, out of memory) or a drawing error.
class LUMENTO_EXPORT EOutOfResources : public Exception {
public:
    using Exception::Exception;
};
// A picture that cannot be encoded.
class LUMENTO_EXPORT EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
// A stream read past its end.
class LUMENTO_EXPORT EReadError : public Exception {
public:
    using Exception::Exception;
};
// A malformed stored form: the message names line and column.
class LUMENTO_EXPORT EParserError : public Exception {
public:
    EParserError(const std::string& message, int line, int column);
    [[nodiscard]] int Line() const { return FLine; }
    [[nodiscard]] int Column() const { return FColumn; }

private:
    int FLine;
    int FColumn;
};
// An operation that is not valid in the object's current state.
class LUMENTO_EXPORT EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};
// A class name that no registry knows.
class LUMENTO_EXPORT EClassNotFound : public Exception {
public:
    using Exception::Exception;
};

} // namespace Lumento
