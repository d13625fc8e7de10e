// SPDX-License-Identifier: MIT
// Captions in these tests are drawn with the pinned test fonts.
#include <gtest/gtest.h>

#include "support/PinnedFonts.h"

namespace {

class TPinnedFontsEnvironment : public testing::Environment {
public:
    void SetUp() override { Lumento::Testing::PinFonts(); }
};

[[maybe_unused]] testing::Environment* const PinnedFonts
    = testing::AddGlobalTestEnvironment(new TPinnedFontsEnvironment);

} // namespace
