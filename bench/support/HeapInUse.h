// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>

namespace Lumento::Bench {

// Bytes the C heap has handed out and not taken back (malloc'ed blocks and mapped chunks).
[[nodiscard]] std::size_t HeapInUse();

} // namespace Lumento::Bench
