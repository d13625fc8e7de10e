// SPDX-License-Identifier: MIT
// The names of face pictures drawn for a display scale, and which one a scale picks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lumento/ScaledFaceFiles.h"

using namespace Lumento;

TEST(ScaledFaceFiles, TheScaleGoesBeforeTheExtension)
{
    const struct {
        const char* Name;
        float Scale;
        const char* Scaled;
    } cases[] = {
        { "apple.png", 2, "apple@2x.png" },
        { "apple-over.png", 1.5f, "apple-over@1.5x.png" },
        { "dir.d/apple.jpg", 1.25f, "dir.d/apple@1.25x.jpg" },
        { "dir.d/apple", 3, "dir.d/apple@3x" },
        { "apple.png", 1, "apple.png" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaledFileName(c.Name, c.Scale), c.Scaled) << c.Name << " at " << c.Scale;
}

TEST(ScaledFaceFiles, PicksTheNearestVariantAtOrAboveTheScale)
{
    const struct {
        float DisplayScale;
        float PickedScale;
        const char* Picked;
        std::set<std::string> Files;
    } cases[] = {
        { 1, 1, "a.png", { "a.png", "a@2x.png" } }, // scale 1: nothing changes
        { 2, 2, "a@2x.png", { "a.png", "a@2x.png" } },
        { 1.5f, 1.5f, "a@1.5x.png", { "a.png", "a@1.5x.png", "a@2x.png" } },
        { 1.49f, 1.5f, "a@1.5x.png", { "a.png", "a@1.25x.png", "a@1.5x.png", "a@2x.png" } }, // at 149%: 1.5x
        { 1.25f, 2, "a@2x.png", { "a.png", "a@2x.png", "a@3x.png" } },
        { 2.5f, 2, "a@2x.png", { "a.png", "a@1.5x.png", "a@2x.png" } }, // none above: the largest below
        { 2, 1, "a.png", { "a.png" } }, // no variant: the 1x file, to be scaled
        { 2, 1, "a.png", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.DisplayScale);
        const TScaledFile picked = PickScaledFile(
            "a.png", c.DisplayScale, [&](const std::string& name) { return c.Files.contains(name); });
        EXPECT_EQ(picked.FileName, c.Picked);
        EXPECT_EQ(picked.Scale, c.PickedScale);
    }
}
