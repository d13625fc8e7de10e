// SPDX-License-Identifier: MIT
// Compares both shading functions with exact rational arithmetic: the shaded channel
// is channel +- percent x 255 / 100 at the float's exact value, rounded half to even
// and clamped. The reference works on the float's integer mantissa and exponent.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "lumento/Lumento.Helpers.h"

namespace Lumento {
namespace {

__extension__ using Int128 = __int128;

// The exact shift sign x percent x 255 / 100 as its floor and where its fraction lies
// against one half (-1 below, 0 exactly, +1 above).
struct ExactShift {
    Int128 Floor = 0;
    int AgainstHalf = -1;
};

ExactShift ExactShiftOf(float percent, int sign)
{
    int exponent = 0;
    const float fraction = std::frexp(percent, &exponent);
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 24)); // every float has 24 bits
    const int scale = exponent - 24; // percent = mantissa x 2^scale exactly
    Int128 numerator = Int128 { sign } * mantissa * 255;
    Int128 denominator = 100;
    if (scale >= 0)
        numerator <<= scale;
    else if (scale >= -100)
        denominator <<= -scale;
    else
        return { numerator < 0 ? -1 : 0, numerator < 0 ? +1 : -1 }; // far below half a step
    ExactShift shift { numerator / denominator, 0 };
    if (numerator % denominator != 0 && numerator < 0)
        --shift.Floor;
    const Int128 twiceRemainder = 2 * (numerator - shift.Floor * denominator);
    shift.AgainstHalf = twiceRemainder < denominator ? -1 : twiceRemainder > denominator ? 1 : 0;
    return shift;
}

// round_half_even(channel + shift), clamped to 0-255.
int ExactShade(int channel, const ExactShift& shift)
{
    Int128 value = channel + shift.Floor;
    if (shift.AgainstHalf > 0 || (shift.AgainstHalf == 0 && value % 2 != 0))
        ++value;
    return value < 0 ? 0 : value > 255 ? 255 : static_cast<int>(value);
}

std::vector<float> DensePercents()
{
    std::vector<float> percents;
    // Every multiple of 1/128 within and a little beyond full scale, both signs.
    for (int k = -110 * 128; k <= 110 * 128; ++k)
        percents.push_back(static_cast<float>(k) / 128.0f);
    // The floats around every shift of a half step, where the rounding is decided.
    for (int halfSteps = 1; halfSteps <= 2 * 256 + 1; halfSteps += 2) {
        float percent = static_cast<float>(halfSteps * 100.0 / 510.0);
        for (int i = 0; i < 8; ++i)
            percent = std::nextafter(percent, 0.0f);
        for (int i = 0; i <= 16; ++i) {
            percents.push_back(percent);
            percents.push_back(-percent);
            percent = std::nextafter(percent, 1000.0f);
        }
    }
    // Arbitrary float bit patterns spread over the whole domain (|percent| < 8.4e8).
    std::uint32_t state = 12345;
    while (percents.size() < 80000) {
        state = state * 1664525u + 1013904223u;
        const float percent = std::bit_cast<float>(state);
        if (std::fabs(percent) < 8.4e8f)
            percents.push_back(percent);
    }
    return percents;
}

TEST(ShadingExactnessTest, BothShadesEqualExactRationalRounding)
{
    int failures = 0;
    for (const float percent : DensePercents()) {
        const ExactShift up = ExactShiftOf(percent, +1);
        const ExactShift down = ExactShiftOf(percent, -1);
        for (int channel = 0; channel < 256 && failures < 10; ++channel) {
            const auto c = static_cast<std::uint8_t>(channel);
            const int lightened = LightenChannel(c, percent);
            const int darkened = DarkenChannel(c, percent);
            if (lightened != ExactShade(channel, up) || darkened != ExactShade(channel, down)) {
                ++failures;
                ADD_FAILURE() << "channel " << channel << ", percent " << std::hexfloat << percent
                              << ": lighten " << lightened << " (exact " << ExactShade(channel, up)
                              << "), darken " << darkened << " (exact " << ExactShade(channel, down) << ")";
            }
        }
    }
}

} // namespace
} // namespace Lumento
