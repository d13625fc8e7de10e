// SPDX-License-Identifier: MIT
#pragma once
// LUMENTO_EXPORT marks what the libraries offer. A shared build hides every other symbol,
// so a consumer links only against these; a static build is unaffected.
#if defined(__GNUC__) || defined(__clang__)
#define LUMENTO_EXPORT __attribute__((visibility("default")))
#else
#define LUMENTO_EXPORT
#endif
