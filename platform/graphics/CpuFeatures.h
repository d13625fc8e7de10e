// SPDX-License-Identifier: MIT
#pragma once
// What the processor running the program offers beyond what the build assumes.

namespace Lumento {

#if defined(__x86_64__) && defined(__GNUC__)
// Asked of the processor once: the answer cannot change while the process runs.
[[nodiscard]] inline bool ProcessorHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}
#endif

} // namespace Lumento
