// SPDX-License-Identifier: MIT
// Paints the demo's background picture: warm chili-red pods with green stems on a dark
// ember ground, drawn so that the picture repeats without visible seams.
//   lumento-make-picture [output.jpg]     (default: chilipepper2.jpg)
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TCanvas.h"

using namespace Lumento;

namespace {

constexpr int Side = 256;

// A small fixed generator, so that the picture is the same on every run.
class TPattern {
public:
    float Next(float low, float high)
    {
        FState = FState * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(FState >> 8) / 16777216.0f;
    }

private:
    std::uint32_t FState = 0x5eed2026u;
};

// Paints an ellipse and its copies one tile away, so that shapes crossing an edge come
// back on the opposite one.
void TiledEllipse(TCanvas& canvas, TRectF rect, TAlphaColor color, float opacity)
{
    canvas.Fill().SetKind(TBrushKind::bkSolid);
    canvas.Fill().SetColor(color);
    for (int dy = -Side; dy <= Side; dy += Side)
        for (int dx = -Side; dx <= Side; dx += Side)
            canvas.FillEllipse({ rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy }, opacity);
}

void PaintGround(TCanvas& canvas)
{
    canvas.Fill().SetKind(TBrushKind::bkSolid);
    canvas.Fill().SetColor(0xFF2A0D08);
    canvas.FillRect({ 0, 0, Side, Side }, 0, 0, {}, 1);
}

void PaintEmbers(TCanvas& canvas, TPattern& pattern)
{
    for (int i = 0; i < 26; ++i) {
        const float x = pattern.Next(0, Side);
        const float y = pattern.Next(0, Side);
        const float r = pattern.Next(10, 34);
        const TAlphaColor color = i % 2 == 0 ? 0xFF7A2A10 : 0xFF5A1C0C;
        TiledEllipse(canvas, { x - r, y - r, x + r, y + r }, color, pattern.Next(0.25f, 0.55f));
    }
}

// A pod lies along one axis; its stem sits at the broad end.
void PaintPods(TCanvas& canvas, TPattern& pattern)
{
    const TAlphaColor reds[] = { 0xFFC81E12, 0xFFE0341A, 0xFFA8140E, 0xFFD9481C };
    for (int i = 0; i < 14; ++i) {
        const float x = pattern.Next(0, Side);
        const float y = pattern.Next(0, Side);
        const float length = pattern.Next(46, 78);
        const float thickness = pattern.Next(13, 20);
        const bool lying = i % 2 == 0;
        const float w = lying ? length : thickness;
        const float h = lying ? thickness : length;
        const TRectF pod { x - w / 2, y - h / 2, x + w / 2, y + h / 2 };
        TiledEllipse(canvas, pod, reds[i % 4], 0.92f);
        // The sheen along the pod.
        const TRectF sheen = lying
            ? TRectF { pod.Left + w * 0.2f, pod.Top + h * 0.18f, pod.Right - w * 0.25f, pod.Top + h * 0.42f }
            : TRectF { pod.Left + w * 0.18f, pod.Top + h * 0.2f, pod.Left + w * 0.42f,
                  pod.Bottom - h * 0.25f };
        TiledEllipse(canvas, sheen, 0xFFFF9A6A, 0.45f);
        const float stem = thickness * 0.75f;
        const TRectF cap = lying
            ? TRectF { pod.Left - stem * 0.45f, y - stem / 2, pod.Left + stem * 0.55f, y + stem / 2 }
            : TRectF { x - stem / 2, pod.Top - stem * 0.45f, x + stem / 2, pod.Top + stem * 0.55f };
        TiledEllipse(canvas, cap, 0xFF2F8A2A, 1);
        const TRectF tip = lying ? TRectF { cap.Left - stem * 0.5f, y - 2, cap.Left + 2, y + 2 }
                                 : TRectF { x - 2, cap.Top - stem * 0.5f, x + 2, cap.Top + 2 };
        TiledEllipse(canvas, tip, 0xFF5CB83A, 1);
    }
}

void PaintSeeds(TCanvas& canvas, TPattern& pattern)
{
    for (int i = 0; i < 40; ++i) {
        const float x = pattern.Next(0, Side);
        const float y = pattern.Next(0, Side);
        const float r = pattern.Next(1.5f, 3.5f);
        TiledEllipse(canvas, { x - r, y - r * 0.8f, x + r, y + r * 0.8f }, 0xFFF2C45A, 0.8f);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::string output = argc > 1 ? argv[1] : "chilipepper2.jpg";
    try {
        TBitmap picture(Side, Side);
        TPattern pattern;
        {
            TCanvasScene scene(picture.Canvas());
            PaintGround(picture.Canvas());
            PaintEmbers(picture.Canvas(), pattern);
            PaintPods(picture.Canvas(), pattern);
            PaintSeeds(picture.Canvas(), pattern);
        }
        picture.SaveToFile(output);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumento-make-picture: %s\n", e.what());
        return 1;
    }
    return 0;
}
