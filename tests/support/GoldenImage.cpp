// SPDX-License-Identifier: MIT
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/FileNames.h"

namespace Lumento::Testing {
namespace {

bool UpdatingGoldens()
{
    const char* value = std::getenv("LUMENTO_UPDATE_GOLDENS");
    return value != nullptr && std::string_view(value) == "1";
}

// A mappable copy: mapping needs a non-const bitmap.
std::unique_ptr<TBitmap> CopyOf(const TBitmap& bitmap)
{
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(&bitmap);
    return copy;
}

int ChannelDifference(TAlphaColor a, TAlphaColor b, int shift)
{
    return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

// Where two same-sized pictures differ, each pixel's largest channel difference amplified.
void SaveDifference(TBitmap& a, TBitmap& b, const std::string& fileName)
{
    TBitmap diff(a.Width(), a.Height());
    {
        TBitmapMapping ma(a, TMapAccess::maRead);
        TBitmapMapping mb(b, TMapAccess::maRead);
        TBitmapMapping md(diff, TMapAccess::maWrite);
        if (!ma || !mb || !md)
            return;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                const TAlphaColor pa = ma.Data().GetPixel(x, y);
                const TAlphaColor pb = mb.Data().GetPixel(x, y);
                int worst = 0;
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, ChannelDifference(pa, pb, shift));
                const auto level = static_cast<std::uint8_t>(std::min(255, worst * 8));
                md.Data().SetPixel(x, y, worst == 0 ? 0xFF000000 : MakeColor(255, level, 0, 255 - level));
            }
        }
    }
    diff.SaveToFile(fileName);
}

} // namespace

ImageDifference CompareImages(const TBitmap& a, const TBitmap& b)
{
    ImageDifference result;
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return result;
    result.SameSize = true;
    if (a.IsEmpty())
        return result;
    auto ca = CopyOf(a);
    auto cb = CopyOf(b);
    TBitmapMapping ma(*ca, TMapAccess::maRead);
    TBitmapMapping mb(*cb, TMapAccess::maRead);
    if (!ma || !mb)
        return result;
    double total = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const TAlphaColor pa = ma.Data().GetPixel(x, y);
            const TAlphaColor pb = mb.Data().GetPixel(x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = ChannelDifference(pa, pb, shift);
                result.MaxChannel = std::max(result.MaxChannel, d);
                total += d;
            }
        }
    }
    result.Mean = total / (4.0 * a.Width() * a.Height());
    return result;
}

void ExpectMatchesGolden(
    const TBitmap& actual, const std::string& goldenPath, int maxChannelDiff, double maxMeanDiff)
{
    if (UpdatingGoldens()) {
        std::filesystem::create_directories(std::filesystem::path(goldenPath).parent_path());
        actual.SaveToFile(goldenPath);
        std::cout << "[golden] wrote " << goldenPath << "\n";
        return;
    }
    const std::string stem = std::filesystem::path(goldenPath).stem().string();
    const std::string outName = ExpandFileName(stem + "-out.png");
    const std::string diffName = ExpandFileName(stem + "-diff.png");
    if (!FileExists(goldenPath)) {
        actual.SaveToFile(outName);
        ADD_FAILURE() << "Golden image " << goldenPath << " is missing; the picture is in " << outName
                      << ". Run with LUMENTO_UPDATE_GOLDENS=1 to create it.";
        return;
    }
    TBitmap golden;
    golden.LoadFromFile(goldenPath);
    const ImageDifference difference = CompareImages(actual, golden);
    if (difference.SameSize && difference.MaxChannel <= maxChannelDiff && difference.Mean <= maxMeanDiff)
        return;
    actual.SaveToFile(outName);
    if (!difference.SameSize) {
        ADD_FAILURE() << "Picture is " << actual.Width() << "x" << actual.Height() << ", golden "
                      << goldenPath << " is " << golden.Width() << "x" << golden.Height()
                      << "; the picture is in " << outName;
        return;
    }
    auto ca = CopyOf(actual);
    SaveDifference(*ca, golden, diffName);
    ADD_FAILURE() << "Picture differs from golden " << goldenPath << ": largest channel difference "
                  << difference.MaxChannel << " (allowed " << maxChannelDiff << "), mean " << difference.Mean
                  << " (allowed " << maxMeanDiff << "). See " << outName << " and " << diffName
                  << "; LUMENTO_UPDATE_GOLDENS=1 rewrites the golden.";
}

} // namespace Lumento::Testing
