// SPDX-License-Identifier: MIT
#include "HeapInUse.h"

#include <malloc.h>

namespace Lumento::Bench {

// Adds glibc's in-use arena bytes and its separately mapped bytes.
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace Lumento::Bench
