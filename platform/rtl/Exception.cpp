// SPDX-License-Identifier: MIT
#include "lumento/platform/rtl/Exception.h"

#include "lumento/platform/rtl/TObject.h"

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
