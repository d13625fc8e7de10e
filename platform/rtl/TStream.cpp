// SPDX-License-Identifier: MIT
#include "lumento/platform/rtl/TStream.h"

#include "lumento/platform/rtl/Exception.h"

namespace Lumento {

// Makes a single Read call and treats a short count as an error, without trying to fetch the rest.
void TStream::ReadBuffer(void* buffer, std::size_t count)
{
    if (Read(buffer, count) != count)
        throw EReadError("Stream read error: fewer bytes left than requested");
}

} // namespace Lumento
