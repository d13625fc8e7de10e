// SPDX-License-Identifier: MIT
#include "lumento/platform/graphics/TCanvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "lumento/platform/graphics/CairoSurface.h"
#include "lumento/platform/graphics/PixelRows.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TTextLayout.h"
#include "lumento/platform/rtl/Exception.h"

namespace Lumento {
namespace {

// Control-point distance of a cubic Bezier quarter ellipse, as a fraction of the radius.
constexpr double ArcKappa = 0.55228474983079339840;

// Every operation leaves the context's state as it found it; the caller's transform and
// clip (set through Context()) stay in force.
class TCairoStateGuard {
public:
    explicit TCairoStateGuard(cairo_t* context)
        : FContext(context)
    {
        cairo_save(FContext);
        cairo_new_path(FContext);
    }
    ~TCairoStateGuard()
    {
        cairo_new_path(FContext);
        cairo_restore(FContext);
    }
    TCairoStateGuard(const TCairoStateGuard&) = delete;
    TCairoStateGuard& operator=(const TCairoStateGuard&) = delete;

private:
    cairo_t* FContext;
};

struct TPatternDeleter {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using TPatternPtr = std::unique_ptr<cairo_pattern_t, TPatternDeleter>;

struct TRgba {
    double Red, Green, Blue, Alpha;
};

[[nodiscard]] TRgba RgbaOf(TAlphaColor color)
{
    return { RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0, AlphaOf(color) / 255.0 };
}

void SetSourceColor(cairo_t* context, TAlphaColor color)
{
    const TRgba c = RgbaOf(color);
    cairo_set_source_rgba(context, c.Red, c.Green, c.Blue, c.Alpha);
}

void AddColorStop(cairo_pattern_t* pattern, double offset, TAlphaColor color)
{
    const TRgba c = RgbaOf(color);
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.Red, c.Green, c.Blue, c.Alpha);
}

// Makes the picture the context's source over bounds, from bounds' top-left corner, at
// the picture's unit size; false when it paints nothing.
bool SetSourcePicture(cairo_t* context, const TBitmap& picture, TWrapMode mode, const TRectF& bounds)
{
    if (picture.IsEmpty())
        return false;
    TPatternPtr pattern(cairo_pattern_create_for_surface(picture.Surface()));
    cairo_matrix_t toPicture;
    cairo_matrix_init_translate(&toPicture, -bounds.Left, -bounds.Top);
    switch (mode) {
    case TWrapMode::wmTile:
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_REPEAT);
        break;
    case TWrapMode::wmTileOriginal:
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_NONE);
        break;
    case TWrapMode::wmTileStretch:
        if (bounds.IsEmpty())
            return false;
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
        cairo_matrix_init_scale(&toPicture, picture.UnitWidth() / double(bounds.Width()),
            picture.UnitHeight() / double(bounds.Height()));
        cairo_matrix_translate(&toPicture, -bounds.Left, -bounds.Top);
        break;
    }
    cairo_pattern_set_matrix(pattern.get(), &toPicture);
    cairo_set_source(context, pattern.get());
    return true;
}

// The device pixels of target (its pixel size) that bounds can reach inside the clip;
// empty when none.
[[nodiscard]] TRect ReachedPixels(cairo_t* context, const TRectF& bounds, double scale, int width, int height)
{
    double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    cairo_clip_extents(context, &clipLeft, &clipTop, &clipRight, &clipBottom);
    const double left = std::max<double>(bounds.Left, clipLeft), top = std::max<double>(bounds.Top, clipTop);
    const double right = std::min<double>(bounds.Right, clipRight);
    const double bottom = std::min<double>(bounds.Bottom, clipBottom);
    if (!(right > left && bottom > top))
        return {};
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const auto& [x0, y0] : { std::pair { left, top }, std::pair { right, top },
             std::pair { left, bottom }, std::pair { right, bottom } }) {
        double x = x0, y = y0;
        cairo_user_to_device(context, &x, &y); // the transform, without the device scale
        minX = std::min(minX, x * scale);
        minY = std::min(minY, y * scale);
        maxX = std::max(maxX, x * scale);
        maxY = std::max(maxY, y * scale);
    }
    const auto clamp = [](double v, int high) { return static_cast<int>(std::clamp<double>(v, 0, high)); };
    return { clamp(std::floor(minX), width), clamp(std::floor(minY), height), clamp(std::ceil(maxX), width),
        clamp(std::ceil(maxY), height) };
}

// The gradient painted into a picture of the reached device pixels, width pixels wide
// from their left edge (the picture's pixel (0, 0) is the target's pixel at the reached
// corner); nullptr when Cairo cannot make it.
TSurfacePtr GradientPicture(
    cairo_t* context, cairo_pattern_t* gradient, const TRect& reached, int width, double scale)
{
    TSurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, reached.Height()));
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_surface_set_device_scale(picture.get(), scale, scale);
    cairo_surface_set_device_offset(picture.get(), -reached.Left, -reached.Top);
    cairo_matrix_t transform;
    cairo_get_matrix(context, &transform);
    cairo_t* painter = cairo_create(picture.get());
    cairo_set_matrix(painter, &transform);
    cairo_set_operator(painter, CAIRO_OPERATOR_SOURCE);
    cairo_set_source(painter, gradient);
    cairo_paint(painter);
    cairo_destroy(painter);
    cairo_surface_flush(picture.get());
    return picture;
}

// Makes the picture the context's source at the place GradientPicture made it for.
void SetSourceReachedPicture(cairo_t* context, cairo_surface_t* picture)
{
    // Set in untransformed space, where the picture's device offset puts it in place.
    cairo_matrix_t transform;
    cairo_get_matrix(context, &transform);
    cairo_identity_matrix(context);
    cairo_set_source_surface(context, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_NEAREST);
    cairo_set_matrix(context, &transform);
}

// Makes the gradient the context's source by way of a picture of the pixels the shape
// can reach (see the header); false when it reaches none.
bool SetSourceGradientPicture(
    cairo_t* context, cairo_pattern_t* gradient, const TRectF& bounds, const TBitmap& target)
{
    const double scale = target.BitmapScale();
    const TRect reached = ReachedPixels(context, bounds, scale, target.Width(), target.Height());
    if (reached.IsEmpty())
        return false;
    const TSurfacePtr picture = GradientPicture(context, gradient, reached, reached.Width(), scale);
    if (!picture) {
        cairo_set_source(context, gradient); // the slow way still paints
        return true;
    }
    SetSourceReachedPicture(context, picture.get());
    return true;
}

TPatternPtr GradientPattern(const TGradient& gradient, const TRectF& bounds)
{
    const double width = bounds.Width(), height = bounds.Height();
    TPatternPtr pattern(cairo_pattern_create_linear(bounds.Left + gradient.StartPosition.X * width,
        bounds.Top + gradient.StartPosition.Y * height, bounds.Left + gradient.StopPosition.X * width,
        bounds.Top + gradient.StopPosition.Y * height));
    AddColorStop(pattern.get(), 0, gradient.Color);
    AddColorStop(pattern.get(), 1, gradient.Color1);
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    return pattern;
}

// Makes the brush the context's source for a shape with these bounds on target; false
// when the brush paints nothing.
bool SetSourceBrush(cairo_t* context, const TBrush& brush, const TRectF& bounds, const TBitmap& target)
{
    switch (brush.Kind()) {
    case TBrushKind::bkSolid:
        SetSourceColor(context, brush.Color());
        return true;
    case TBrushKind::bkGradient:
        return SetSourceGradientPicture(
            context, GradientPattern(brush.Gradient(), bounds).get(), bounds, target);
    case TBrushKind::bkBitmap:
        return SetSourcePicture(context, brush.Bitmap().Bitmap(), brush.Bitmap().WrapMode, bounds);
    case TBrushKind::bkNone:
    case TBrushKind::bkResource:
        break;
    }
    return false;
}

// The outline of a rectangle with some corners rounded, walked clockwise as eight
// pieces: top side, top-right arc, right side, bottom-right arc, bottom side,
// bottom-left arc, left side, top-left arc. A square corner is an arc of radius 0.
class TRoundedOutline {
public:
    TRoundedOutline(const TRectF& rect, float xRadius, float yRadius, TCorners corners)
    {
        const double left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
        const double rx = std::clamp<double>(xRadius, 0, std::max(0.0, (right - left) / 2));
        const double ry = std::clamp<double>(yRadius, 0, std::max(0.0, (bottom - top) / 2));
        const bool rounded = rx > 0 && ry > 0;
        const auto radii = [&](TCorner corner, double& cx, double& cy) {
            const bool round = rounded && corners.Contains(corner);
            cx = round ? rx : 0;
            cy = round ? ry : 0;
        };
        double tlx, tly, trx, try_, brx, bry, blx, bly;
        radii(TCorner::crTopLeft, tlx, tly);
        radii(TCorner::crTopRight, trx, try_);
        radii(TCorner::crBottomRight, brx, bry);
        radii(TCorner::crBottomLeft, blx, bly);
        FPieces = { {
            { false, { left + tlx, top }, { right - trx, top }, {} },
            { trx > 0, { right - trx, top }, { right, top + try_ }, { right, top } },
            { false, { right, top + try_ }, { right, bottom - bry }, {} },
            { brx > 0, { right, bottom - bry }, { right - brx, bottom }, { right, bottom } },
            { false, { right - brx, bottom }, { left + blx, bottom }, {} },
            { blx > 0, { left + blx, bottom }, { left, bottom - bly }, { left, bottom } },
            { false, { left, bottom - bly }, { left, top + tly }, {} },
            { tlx > 0, { left, top + tly }, { left + tlx, top }, { left, top } },
        } };
    }

    void AddClosedPath(cairo_t* context) const
    {
        cairo_move_to(context, FPieces[0].from.x, FPieces[0].from.y);
        for (const TPiece& piece : FPieces)
            AddPiece(context, piece);
        cairo_close_path(context);
    }

    // The arcs that are rounded and the listed sides, each run of touching pieces as
    // one sub-path so that the stroke joins cleanly where a side meets its neighbour.
    void AddSidesPath(cairo_t* context, TSides sides) const
    {
        static constexpr TSide SideOfPiece[4]
            = { TSide::sdTop, TSide::sdRight, TSide::sdBottom, TSide::sdLeft };
        std::array<bool, 8> drawn {};
        for (int i = 0; i < 8; i += 2)
            drawn[i] = sides.Contains(SideOfPiece[i / 2]);
        // A square corner links two drawn sides; a rounded one is drawn in any case.
        for (int i = 1; i < 8; i += 2)
            drawn[i] = FPieces[i].isArc || (drawn[i - 1] && drawn[(i + 1) % 8]);

        const auto gap = std::find(drawn.begin(), drawn.end(), false);
        if (gap == drawn.end()) {
            AddClosedPath(context);
            return;
        }
        const int first = static_cast<int>(gap - drawn.begin());
        bool inRun = false;
        for (int step = 1; step <= 8; ++step) {
            const TPiece& piece = FPieces[(first + step) % 8];
            if (!drawn[(first + step) % 8]) {
                inRun = false;
                continue;
            }
            if (!inRun)
                cairo_move_to(context, piece.from.x, piece.from.y);
            inRun = true;
            AddPiece(context, piece);
        }
    }

private:
    struct TPoint {
        double x = 0;
        double y = 0;
    };
    struct TPiece {
        bool isArc = false;
        TPoint from;
        TPoint to;
        TPoint corner; // arcs: the square corner they round off
    };

    static void AddPiece(cairo_t* context, const TPiece& piece)
    {
        if (!piece.isArc) {
            cairo_line_to(context, piece.to.x, piece.to.y);
            return;
        }
        cairo_curve_to(context, piece.from.x + ArcKappa * (piece.corner.x - piece.from.x),
            piece.from.y + ArcKappa * (piece.corner.y - piece.from.y),
            piece.to.x + ArcKappa * (piece.corner.x - piece.to.x),
            piece.to.y + ArcKappa * (piece.corner.y - piece.to.y), piece.to.x, piece.to.y);
    }

    std::array<TPiece, 8> FPieces;
};

void AddEllipsePath(cairo_t* context, const TRectF& rect)
{
    const double cx = (rect.Left + rect.Right) / 2.0, cy = (rect.Top + rect.Bottom) / 2.0;
    const double rx = rect.Width() / 2.0, ry = rect.Height() / 2.0;
    const double kx = ArcKappa * rx, ky = ArcKappa * ry;
    cairo_move_to(context, cx + rx, cy);
    cairo_curve_to(context, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cairo_curve_to(context, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cairo_curve_to(context, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cairo_curve_to(context, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    cairo_close_path(context);
}

// Paints the current source through `draw` at the given opacity: directly when
// opaque, through a group otherwise so that overlapping parts do not add up.
template<typename Draw> void PaintWithOpacity(cairo_t* context, float opacity, Draw draw)
{
    if (opacity >= 1) {
        draw();
        return;
    }
    cairo_push_group(context);
    draw();
    cairo_pop_group_to_source(context);
    cairo_paint_with_alpha(context, opacity);
}

// A point in user space to the pixels of the context's target. Cairo's own user-to-device
// leaves out the surface's device scale.
void UserToPixels(cairo_t* context, double& x, double& y)
{
    cairo_user_to_device(context, &x, &y);
    double scaleX = 1, scaleY = 1;
    cairo_surface_get_device_scale(cairo_get_target(context), &scaleX, &scaleY);
    x *= scaleX;
    y *= scaleY;
}

// The bitmaps' device scale is the same across and down.
[[nodiscard]] double DeviceScale(cairo_t* context)
{
    double scaleX = 1, scaleY = 1;
    cairo_surface_get_device_scale(cairo_get_target(context), &scaleX, &scaleY);
    return scaleX;
}

[[nodiscard]] bool IsWhole(double v)
{
    return v == std::floor(v) && std::abs(v) < 1e9;
}

// Whether the direct pixel paths may write the context's target: an ARGB image surface
// with nothing pushed, no device offset, and a transform that only moves (and scales by
// the device scale).
bool DirectPathUsable(cairo_t* context)
{
    cairo_surface_t* target = cairo_get_target(context);
    if (cairo_get_group_target(context) != target
        || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE
        || cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return false;
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    if (offsetX != 0 || offsetY != 0)
        return false;
    cairo_matrix_t matrix;
    cairo_get_matrix(context, &matrix);
    return matrix.xx == 1 && matrix.yy == 1 && matrix.xy == 0 && matrix.yx == 0;
}

// Reads the clip as whole device pixel boxes of the target (Whole false when it is not).
void ReadPixelClip(cairo_t* context, TCanvas::TPixelClip& clip)
{
    clip.Count = 0;
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(context);
    clip.Whole = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles <= int(clip.Boxes.size());
    cairo_surface_t* target = cairo_get_target(context);
    const int width = cairo_image_surface_get_width(target);
    const int height = cairo_image_surface_get_height(target);
    for (int i = 0; clip.Whole && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        double left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
        UserToPixels(context, left, top);
        UserToPixels(context, right, bottom);
        clip.Whole = IsWhole(left) && IsWhole(top) && IsWhole(right) && IsWhole(bottom);
        const TRect box { std::max(0, int(left)), std::max(0, int(top)), std::min(width, int(right)),
            std::min(height, int(bottom)) };
        if (clip.Whole && !box.IsEmpty())
            clip.Boxes[clip.Count++] = box;
    }
    cairo_rectangle_list_destroy(list);
}

[[nodiscard]] TRect Intersection(const TRect& a, const TRect& b)
{
    return { std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
        std::min(a.Bottom, b.Bottom) };
}

// Whether Cairo's fixed-point coordinates (24.8) hold v exactly as a whole pixel.
[[nodiscard]] bool IsWholeFixed(double v)
{
    return v == std::floor(v) && std::abs(v) <= double(1 << 22);
}

void AddClip(cairo_t* context, const TRectF& rect)
{
    cairo_new_path(context);
    cairo_rectangle(
        context, rect.Left, rect.Top, std::max(rect.Width(), 0.0f), std::max(rect.Height(), 0.0f));
    cairo_clip(context);
}

void StoreTransform(cairo_t* context, std::array<double, 6>& transform)
{
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    transform = { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 };
}

void LoadTransform(cairo_t* context, const std::array<double, 6>& t)
{
    cairo_matrix_t m { t[0], t[1], t[2], t[3], t[4], t[5] };
    cairo_set_matrix(context, &m);
}

void FillBox(const TSurfaceRows& rows, const TRect& box, std::uint32_t value)
{
    if (box.Width() > 0 && box.Height() > 0)
        FillRows(rows.Row(box.Top) + box.Left, rows.PixelStride(), std::size_t(box.Width()),
            std::size_t(box.Height()), value);
}

// Paints the whole clip but the spared pixels with a colour whose stored value is what
// Cairo stores for it (an opaque or a clear one), with no Cairo set-up; false where Cairo
// must paint.
bool FillClipDirectly(
    cairo_t* context, const TCanvas::TPixelClip& clip, TAlphaColor color, const TRectF& spared)
{
    const std::uint8_t alpha = AlphaOf(color);
    if (!clip.Whole || (alpha != 0 && alpha != 255))
        return false;
    // The whole device pixels inside the spared rectangle.
    double left = spared.Left, top = spared.Top, right = spared.Right, bottom = spared.Bottom;
    UserToPixels(context, left, top);
    UserToPixels(context, right, bottom);
    const TRect inner = spared.IsEmpty() ? TRect {}
                                         : TRect { int(std::ceil(left)), int(std::ceil(top)),
                                               int(std::floor(right)), int(std::floor(bottom)) };
    cairo_surface_t* target = cairo_get_target(context);
    cairo_surface_flush(target);
    const TSurfaceRows rows(target);
    const std::uint32_t value = alpha == 0 ? 0 : color;
    for (int i = 0; i < clip.Count; ++i) {
        const TRect& box = clip.Boxes[i];
        const TRect hole = Intersection(box, inner);
        if (hole.IsEmpty()) {
            FillBox(rows, box, value);
            continue;
        }
        // Above, below, and left and right of the hole.
        FillBox(rows, { box.Left, box.Top, box.Right, hole.Top }, value);
        FillBox(rows, { box.Left, hole.Bottom, box.Right, box.Bottom }, value);
        FillBox(rows, { box.Left, hole.Top, hole.Left, hole.Bottom }, value);
        FillBox(rows, { hole.Right, hole.Top, box.Right, hole.Bottom }, value);
    }
    cairo_surface_mark_dirty(target);
    return true;
}

// Blends a picture over the target pixel for pixel, at a whole device pixel, inside the
// clip, exactly as Cairo would; false where Cairo must paint it.
bool BlendPictureDirectly(
    cairo_t* context, const TCanvas::TPixelClip& clip, cairo_surface_t* picture, double left, double top)
{
    if (!clip.Whole || cairo_get_operator(context) != CAIRO_OPERATOR_OVER)
        return false;
    UserToPixels(context, left, top);
    if (!IsWhole(left) || !IsWhole(top))
        return false;
    const TRect placed { int(left), int(top), int(left) + cairo_image_surface_get_width(picture),
        int(top) + cairo_image_surface_get_height(picture) };
    cairo_surface_t* target = cairo_get_target(context);
    cairo_surface_flush(picture);
    cairo_surface_flush(target);
    const TSurfaceRows from(picture), to(target);
    for (int i = 0; i < clip.Count; ++i) {
        const TRect box = Intersection(clip.Boxes[i], placed);
        if (box.Width() > 0 && box.Height() > 0)
            BlendRowsOver(from.Row(box.Top - placed.Top) + (box.Left - placed.Left), from.PixelStride(),
                to.Row(box.Top) + box.Left, to.PixelStride(), std::size_t(box.Width()),
                std::size_t(box.Height()));
    }
    cairo_surface_mark_dirty(target);
    return true;
}

// The value Cairo stores for a solid colour: the colour itself when opaque, 0 when clear,
// and for the others Cairo's own rounding, read back from a pixel it paints (the last
// colour is kept: a rebuild paints the same few); nullopt when Cairo cannot paint one.
std::optional<std::uint32_t> StoredSolid(TAlphaColor color)
{
    const std::uint8_t alpha = AlphaOf(color);
    if (alpha == 255)
        return color;
    if (alpha == 0)
        return 0;
    thread_local TAlphaColor lastColor = 0; // has alpha 0, so never matches
    thread_local std::uint32_t lastValue = 0;
    if (color == lastColor)
        return lastValue;
    const TSurfacePtr pixel(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    if (cairo_surface_status(pixel.get()) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    cairo_t* painter = cairo_create(pixel.get());
    cairo_set_operator(painter, CAIRO_OPERATOR_SOURCE);
    SetSourceColor(painter, color);
    cairo_paint(painter);
    const bool painted = cairo_status(painter) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(painter);
    if (!painted)
        return std::nullopt;
    cairo_surface_flush(pixel.get());
    lastColor = color;
    lastValue = SurfaceRow(pixel.get(), 0)[0];
    return lastValue;
}

// Blends the stored value rowValue(y) over each device row y of the fully covered boxes
// inside the clip, exactly as Cairo blends a source of that value there.
template<typename TRowValue>
void PaintFullBoxesDirectly(cairo_surface_t* target, const TCanvas::TPixelClip& clip,
    const std::vector<TShapeCoverage::TBox>& boxes, TRowValue rowValue)
{
    cairo_surface_flush(target);
    const TSurfaceRows rows(target);
    for (const auto& box : boxes) {
        if (!box.Full)
            continue;
        for (int i = 0; i < clip.Count; ++i) {
            const TRect area = Intersection(box.Rect, clip.Boxes[i]);
            if (area.IsEmpty())
                continue;
            const auto count = static_cast<std::size_t>(area.Width());
            for (int y = area.Top; y < area.Bottom; ++y)
                BlendValueOver(rowValue(y), rows.Row(y) + area.Left, count);
        }
    }
    cairo_surface_mark_dirty(target);
}

// A picture of the reached pixels (placed as GradientPicture places it) holding
// rowValue(y) in each row of the partly covered boxes and nothing defined elsewhere, in
// pixels this thread keeps for the next call; nullptr when Cairo cannot wrap them, or when
// they are more than a button's worth to keep.
template<typename TRowValue>
TSurfacePtr EdgesPicture(
    const TRect& reached, const std::vector<TShapeCoverage::TBox>& boxes, TRowValue rowValue, double scale)
{
    constexpr std::size_t MostKeptPixels = std::size_t { 1024 } * 256; // 1 MiB
    const auto width = static_cast<std::size_t>(reached.Width());
    const std::size_t count = width * static_cast<std::size_t>(reached.Height());
    if (count > MostKeptPixels)
        return nullptr;
    thread_local std::vector<std::uint32_t> pixels;
    pixels.resize(std::max(pixels.size(), count));
    for (const auto& box : boxes) {
        const TRect area = Intersection(box.Rect, reached);
        if (box.Full || area.IsEmpty())
            continue;
        for (int y = area.Top; y < area.Bottom; ++y)
            FillRow(pixels.data() + static_cast<std::size_t>(y - reached.Top) * width
                    + (area.Left - reached.Left),
                rowValue(y), static_cast<std::size_t>(area.Width()));
    }
    TSurfacePtr picture(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
        CAIRO_FORMAT_ARGB32, reached.Width(), reached.Height(), reached.Width() * 4));
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_surface_set_device_scale(picture.get(), scale, scale);
    cairo_surface_set_device_offset(picture.get(), -reached.Left, -reached.Top);
    return picture;
}

// The first index in [from, to) whose byte is not value, or to; sixteen bytes at a time
// over the long runs inside a shape.
int SkipRun(const unsigned char* row, int from, int to, unsigned char value)
{
#if defined(__SSE2__)
    const __m128i run = _mm_set1_epi8(static_cast<char>(value));
    while (from + 16 <= to) {
        const auto same = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + from)), run)));
        if (same != 0xFFFF)
            return from + std::countr_one(same);
        from += 16;
    }
#endif
    while (from < to && row[from] == value)
        ++from;
    return from;
}

// Boxes of an A8 coverage outside which it covers nothing, each band of rows split where
// every row has a run of inner (0: the hole inside a border; 255: the inside of a filled
// shape) in the middle: a fully covered box is painted without the mask, a hole not at all.
std::vector<TShapeCoverage::TBox> CoveredBoxes(cairo_surface_t* coverage, unsigned char inner)
{
    const int width = cairo_image_surface_get_width(coverage);
    const int height = cairo_image_surface_get_height(coverage);
    const int stride = cairo_image_surface_get_stride(coverage);
    const unsigned char* data = cairo_image_surface_get_data(coverage);
    std::vector<TShapeCoverage::TBox> boxes;
    TRect outer, run; // the band under way, and the run all its rows share (if any)
    const auto close = [&] {
        if (outer.IsEmpty())
            return;
        if (run.IsEmpty()) {
            boxes.push_back({ outer, false });
        } else {
            boxes.push_back({ { outer.Left, outer.Top, run.Left, outer.Bottom }, false });
            if (inner != 0)
                boxes.push_back({ run, true });
            boxes.push_back({ { run.Right, outer.Top, outer.Right, outer.Bottom }, false });
        }
        outer = run = {};
    };
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        const int first = SkipRun(row, 0, width, 0);
        if (first == width) {
            close();
            continue;
        }
        int last = width;
        while (row[last - 1] == 0)
            --last;
        int runStart = first;
        while (runStart < last && row[runStart] != inner)
            ++runStart;
        const int runEnd = SkipRun(row, runStart, last, inner);
        const TRect rowRun { runStart, y, runEnd, y + 1 };
        const TRect shared { std::max(run.Left, runStart), run.Top, std::min(run.Right, runEnd), y + 1 };
        // A row joins the band when both have a run and they overlap, or neither has one.
        const bool joins = !outer.IsEmpty() && (run.IsEmpty() ? rowRun.IsEmpty() : !shared.IsEmpty());
        if (!joins) {
            close();
            outer = { first, y, last, y + 1 };
            run = rowRun;
            continue;
        }
        outer = { std::min(outer.Left, first), outer.Top, std::max(outer.Right, last), y + 1 };
        if (!run.IsEmpty())
            run = shared;
    }
    close();
    return boxes;
}

} // namespace

TCanvas::TCanvas(TBitmap& bitmap)
    : FBitmap(bitmap)
    , FFill(TBrushKind::bkSolid, TAlphaColors::White)
{
}

TCanvas::~TCanvas()
{
    if (FContext != nullptr)
        cairo_destroy(FContext);
}

float TCanvas::Width() const
{
    return FBitmap.UnitWidth();
}

float TCanvas::Height() const
{
    return FBitmap.UnitHeight();
}

float TCanvas::Scale() const
{
    return FBitmap.BitmapScale();
}

bool TCanvas::BeginScene()
{
    if (FBitmap.IsEmpty())
        return false;
    if (FSceneDepth == 0) {
        cairo_t* context = cairo_create(FBitmap.WritableSurface());
        if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
            const std::string reason = cairo_status_to_string(cairo_status(context));
            cairo_destroy(context);
            throw EOutOfResources("Cannot paint on a bitmap: " + reason);
        }
        FContext = context;
        FSavedStates.clear();
        FPendingClips.clear();
        FDirectPath = -1;
        ClipMayChange();
        // A new context paints the whole surface.
        FPixelClip.Generation = FClipGeneration;
        FPixelClip.Whole = true;
        FPixelClip.Boxes[0] = { 0, 0, FBitmap.Width(), FBitmap.Height() };
        FPixelClip.Count = 1;
    }
    ++FSceneDepth;
    return true;
}

void TCanvas::EndScene()
{
    if (FSceneDepth == 0)
        return;
    if (--FSceneDepth > 0)
        return;
    cairo_destroy(FContext);
    FContext = nullptr;
    cairo_surface_flush(FBitmap.Surface());
    FBitmap.Changed();
}

void TCanvas::CheckStatus() const
{
    const cairo_status_t status = cairo_status(FContext);
    if (status != CAIRO_STATUS_SUCCESS)
        throw EOutOfResources(std::string("Drawing on a bitmap failed: ") + cairo_status_to_string(status));
}

void TCanvas::Clear(TAlphaColor color)
{
    if (FContext == nullptr)
        return;
    if (DirectPath() && FillClipDirectly(FContext, PixelClip(), color, {}))
        return;
    SyncCairo();
    {
        TCairoStateGuard state(FContext);
        cairo_set_operator(FContext, CAIRO_OPERATOR_SOURCE);
        SetSourceColor(FContext, color);
        cairo_paint(FContext);
    }
    CheckStatus();
}

void TCanvas::ClearSparing(TAlphaColor color, const TRectF& spared)
{
    if (FContext == nullptr)
        return;
    if (!DirectPath() || !FillClipDirectly(FContext, PixelClip(), color, spared))
        Clear(color);
}

void TCanvas::ClearRect(const TRectF& rect, TAlphaColor color)
{
    if (FContext == nullptr || rect.IsEmpty())
        return;
    SyncCairo();
    {
        TCairoStateGuard state(FContext);
        cairo_set_operator(FContext, CAIRO_OPERATOR_SOURCE);
        SetSourceColor(FContext, color);
        cairo_rectangle(FContext, rect.Left, rect.Top, rect.Width(), rect.Height());
        cairo_fill(FContext);
    }
    CheckStatus();
}

template<typename TDraw>
void TCanvas::PaintShape(const TBrush& brush, const TRectF& bounds, float opacity, TDraw draw)
{
    if (FContext == nullptr || bounds.IsEmpty() || !(opacity > 0))
        return;
    SyncCairo();
    {
        TCairoStateGuard state(FContext);
        if (!SetSourceBrush(FContext, brush, bounds, FBitmap))
            return;
        PaintWithOpacity(FContext, opacity, draw);
    }
    CheckStatus();
}

void TCanvas::FillRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners, float opacity,
    TCornerType /*cornerType: only round corners are drawn*/)
{
    PaintShape(FFill, rect, opacity, [&] {
        TRoundedOutline(rect, xRadius, yRadius, corners).AddClosedPath(FContext);
        cairo_fill(FContext);
    });
}

void TCanvas::DrawRectSides(const TRectF& rect, float xRadius, float yRadius, TCorners corners, float opacity,
    TSides sides, TCornerType /*cornerType: only round corners are drawn*/)
{
    if (!(FStroke.Thickness() > 0))
        return;
    PaintShape(FStroke, rect, opacity, [&] {
        cairo_set_line_width(FContext, FStroke.Thickness());
        cairo_set_line_cap(FContext, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(FContext, CAIRO_LINE_JOIN_MITER);
        TRoundedOutline(rect, xRadius, yRadius, corners).AddSidesPath(FContext, sides);
        cairo_stroke(FContext);
    });
}

void TCanvas::FillEllipse(const TRectF& rect, float opacity)
{
    PaintShape(FFill, rect, opacity, [&] {
        AddEllipsePath(FContext, rect);
        cairo_fill(FContext);
    });
}

template<typename TDraw>
TShapeCoverage TCanvas::Coverage(const TRectF& rect, unsigned char inner, TDraw draw) const
{
    TShapeCoverage coverage;
    if (FContext == nullptr || rect.IsEmpty())
        return coverage;
    TSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, FBitmap.Width(), FBitmap.Height()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw EOutOfResources(std::string("Cannot rasterise a shape: ")
            + cairo_status_to_string(cairo_surface_status(surface.get())));
    const double scale = FBitmap.BitmapScale();
    cairo_surface_set_device_scale(surface.get(), scale, scale);
    cairo_matrix_t transform;
    cairo_get_matrix(FContext, &transform);
    // The same transform and rasteriser settings as a fill or stroke here: opaque white
    // over nothing leaves each pixel's coverage itself.
    cairo_t* context = cairo_create(surface.get());
    cairo_set_matrix(context, &transform);
    cairo_set_antialias(context, cairo_get_antialias(FContext));
    cairo_set_tolerance(context, cairo_get_tolerance(FContext));
    cairo_set_source_rgb(context, 1, 1, 1);
    draw(context);
    const cairo_status_t status = cairo_status(context);
    cairo_destroy(context);
    if (status != CAIRO_STATUS_SUCCESS)
        throw EOutOfResources(std::string("Cannot rasterise a shape: ") + cairo_status_to_string(status));
    cairo_surface_flush(surface.get());
    coverage.FSurface = std::move(surface);
    coverage.FWidth = FBitmap.Width();
    coverage.FHeight = FBitmap.Height();
    coverage.FScale = FBitmap.BitmapScale();
    coverage.FBounds = rect;
    coverage.FBoxes = CoveredBoxes(coverage.FSurface.get(), inner);
    coverage.FTransform
        = { transform.xx, transform.yx, transform.xy, transform.yy, transform.x0, transform.y0 };
    return coverage;
}

TShapeCoverage TCanvas::RectCoverage(const TRectF& rect, float xRadius, float yRadius, TCorners corners) const
{
    return Coverage(rect, 255, [&](cairo_t* context) {
        TRoundedOutline(rect, xRadius, yRadius, corners).AddClosedPath(context);
        cairo_fill(context);
    });
}

TShapeCoverage TCanvas::RectSidesCoverage(
    const TRectF& rect, float xRadius, float yRadius, TCorners corners, TSides sides) const
{
    if (!(FStroke.Thickness() > 0))
        return {};
    return Coverage(rect, 0, [&](cairo_t* context) {
        cairo_set_line_width(context, FStroke.Thickness());
        cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(context, CAIRO_LINE_JOIN_MITER);
        TRoundedOutline(rect, xRadius, yRadius, corners).AddSidesPath(context, sides);
        cairo_stroke(context);
    });
}

void TCanvas::PaintThrough(const TShapeCoverage& coverage, const TBrush& brush)
{
    if (FContext == nullptr || coverage.IsEmpty())
        return;
    cairo_matrix_t transform;
    cairo_get_matrix(FContext, &transform);
    const std::array<double, 6> here { transform.xx, transform.yx, transform.xy, transform.yy, transform.x0,
        transform.y0 };
    if (coverage.Width() != FBitmap.Width() || coverage.Height() != FBitmap.Height()
        || coverage.Scale() != FBitmap.BitmapScale() || coverage.FTransform != here)
        throw EInvalidOperation("A shape's coverage paints only on a bitmap of the pixel size and scale, "
                                "and under the transform, it was made for.");
    SyncCairo();
    const double scale = FBitmap.BitmapScale();
    // Where the brush gives each device row one colour (a solid, or a gradient that runs
    // straight down) the fully covered boxes are written directly; Cairo paints the rest.
    const bool direct = DirectPath() && PixelClip().Whole;
    std::optional<std::uint32_t> solid;
    TSurfacePtr column; // a gradient's colour in each reached row
    TRect reached;
    if (direct && brush.Kind() == TBrushKind::bkSolid) {
        solid = StoredSolid(brush.Color());
    } else if (direct && brush.Kind() == TBrushKind::bkGradient
        && brush.Gradient().StartPosition.X == brush.Gradient().StopPosition.X) {
        reached = ReachedPixels(FContext, coverage.Bounds(), scale, FBitmap.Width(), FBitmap.Height());
        if (reached.IsEmpty())
            return;
        column = GradientPicture(
            FContext, GradientPattern(brush.Gradient(), coverage.Bounds()).get(), reached, 1, scale);
    }
    const bool fullDone = solid.has_value() || column != nullptr;
    const auto columnValue = [&](int y) {
        return y >= reached.Top && y < reached.Bottom ? SurfaceRow(column.get(), y - reached.Top)[0] : 0u;
    };
    // The gradient's picture of the reached pixels, laid from the column only where Cairo
    // reads it: along the partly covered boxes.
    const TSurfacePtr edges = column ? EdgesPicture(reached, coverage.FBoxes, columnValue, scale) : nullptr;
    {
        TCairoStateGuard state(FContext);
        if (edges) {
            SetSourceReachedPicture(FContext, edges.get());
        } else if (!SetSourceBrush(FContext, brush, coverage.Bounds(), FBitmap)) {
            return;
        }
        // The coverage is in device pixels, where the transform has already put the shape.
        cairo_identity_matrix(FContext);
        if (column) {
            PaintFullBoxesDirectly(cairo_get_target(FContext), PixelClip(), coverage.FBoxes, columnValue);
        } else if (solid) {
            PaintFullBoxesDirectly(
                cairo_get_target(FContext), PixelClip(), coverage.FBoxes, [&](int) { return *solid; });
        }
        // Where it covers all, the plain source is what the mask would let through.
        for (const bool full : { true, false }) {
            if (full && fullDone)
                continue;
            if (std::none_of(coverage.FBoxes.begin(), coverage.FBoxes.end(),
                    [full](const TShapeCoverage::TBox& box) { return box.Full == full; }))
                continue;
            cairo_save(FContext);
            for (const auto& box : coverage.FBoxes)
                if (box.Full == full)
                    cairo_rectangle(FContext, box.Rect.Left / scale, box.Rect.Top / scale,
                        box.Rect.Width() / scale, box.Rect.Height() / scale);
            cairo_clip(FContext);
            if (full)
                cairo_paint(FContext);
            else
                cairo_mask_surface(FContext, coverage.FSurface.get(), 0, 0);
            cairo_restore(FContext);
        }
    }
    CheckStatus();
}

void TCanvas::DrawBitmap(
    const TBitmap& source, const TRectF& srcRect, const TRectF& dstRect, float opacity, bool highSpeed)
{
    if (FContext == nullptr || source.IsEmpty() || dstRect.IsEmpty() || !(opacity > 0))
        return;
    const TRectF from { std::max(srcRect.Left, 0.0f), std::max(srcRect.Top, 0.0f),
        std::min(srcRect.Right, float(source.Width())), std::min(srcRect.Bottom, float(source.Height())) };
    if (from.IsEmpty())
        return;
    const double sourceScale = source.BitmapScale();
    const bool wholePicture
        = from.Left == 0 && from.Top == 0 && from.Right == source.Width() && from.Bottom == source.Height();
    // A whole picture pixel for pixel (a face, a composed button) needs no Cairo set-up.
    if (wholePicture && opacity >= 1 && &source != &FBitmap
        && dstRect.Width() * FBitmap.BitmapScale() == from.Width()
        && dstRect.Height() * FBitmap.BitmapScale() == from.Height() && DirectPath()
        && BlendPictureDirectly(FContext, PixelClip(), source.Surface(), dstRect.Left, dstRect.Top))
        return;
    SyncCairo();
    // Cairo cannot read the surface it draws on: paint a copy of it instead.
    TSurfacePtr ownCopy;
    cairo_surface_t* picture = source.Surface();
    if (&source == &FBitmap) {
        cairo_surface_flush(picture);
        ownCopy.reset(cairo_surface_create_similar_image(
            picture, CAIRO_FORMAT_ARGB32, source.Width(), source.Height()));
        cairo_surface_set_device_scale(ownCopy.get(), sourceScale, sourceScale);
        cairo_t* copier = cairo_create(ownCopy.get());
        cairo_set_operator(copier, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(copier, picture, 0, 0);
        cairo_paint(copier);
        cairo_destroy(copier);
        picture = ownCopy.get();
    }
    TSurfacePtr part;
    if (!wholePicture) {
        // A sub-surface, so that the edge padding repeats the part's own edge pixels. Cairo
        // takes its rectangle in the picture's units.
        part.reset(cairo_surface_create_for_rectangle(picture, from.Left / sourceScale,
            from.Top / sourceScale, from.Width() / sourceScale, from.Height() / sourceScale));
        picture = part.get();
    }
    // Units of this canvas per pixel of the source.
    const double scaleX = dstRect.Width() / double(from.Width());
    const double scaleY = dstRect.Height() / double(from.Height());
    {
        TCairoStateGuard state(FContext);
        cairo_rectangle(FContext, dstRect.Left, dstRect.Top, dstRect.Width(), dstRect.Height());
        cairo_clip(FContext);
        cairo_translate(FContext, dstRect.Left, dstRect.Top);
        cairo_scale(FContext, scaleX * sourceScale, scaleY * sourceScale);
        cairo_set_source_surface(FContext, picture, 0, 0);
        cairo_pattern_t* pattern = cairo_get_source(FContext);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        const double targetScale = FBitmap.BitmapScale();
        const bool sameSize = scaleX * targetScale == 1 && scaleY * targetScale == 1;
        cairo_pattern_set_filter(pattern,
            sameSize        ? CAIRO_FILTER_NEAREST
                : highSpeed ? CAIRO_FILTER_FAST
                            : CAIRO_FILTER_GOOD);
        cairo_paint_with_alpha(FContext, std::min(opacity, 1.0f));
    }
    CheckStatus();
}

void TCanvas::FillWithPicture(const TBitmap& picture, TWrapMode mode, const TRectF& rect)
{
    if (FContext == nullptr || rect.IsEmpty())
        return;
    SyncCairo();
    {
        TCairoStateGuard state(FContext);
        if (!SetSourcePicture(FContext, picture, mode, rect))
            return;
        cairo_rectangle(FContext, rect.Left, rect.Top, rect.Width(), rect.Height());
        cairo_fill(FContext);
    }
    CheckStatus();
}

void TCanvas::FillText(TTextLayout& layout, float x, float y, TAlphaColor color)
{
    if (FContext == nullptr || AlphaOf(color) == 0)
        return;
    SyncCairo();
    {
        TCairoStateGuard state(FContext);
        SetSourceColor(FContext, color);
        cairo_move_to(FContext, x, y);
        PangoLayout* pango = layout.For(FContext);
        // The layout is in device pixels.
        const double scale = layout.DeviceScale();
        cairo_scale(FContext, 1 / scale, 1 / scale);
        pango_cairo_show_layout(FContext, pango);
    }
    CheckStatus();
}

void TCanvas::Translate(float x, float y)
{
    if (FContext != nullptr)
        cairo_translate(FContext, x, y);
}

// A clip of whole device pixels is only worked out here, and given to Cairo when Cairo
// is next asked to paint: the direct paths and the clip's bounds need nothing of Cairo.
void TCanvas::IntersectClip(const TRectF& rect)
{
    if (FContext == nullptr)
        return;
    KeepPixelClip();
    if (IntersectPixelClip(rect)) {
        cairo_matrix_t m;
        cairo_get_matrix(FContext, &m);
        FPendingClips.push_back({ rect, m.x0, m.y0, FSavedStates.size() });
        return;
    }
    KeepSavedState();
    AddClip(FContext, rect);
    ClipMayChange();
}

void TCanvas::SyncCairo() const
{
    if (FPendingClips.empty())
        return;
    cairo_matrix_t now;
    cairo_get_matrix(FContext, &now);
    for (const TPendingClip& clip : FPendingClips) {
        // The clip undone by the restore of the state it was made in.
        if (clip.Depth > 0 && !FSavedStates[clip.Depth - 1].InCairo) {
            cairo_save(FContext);
            FSavedStates[clip.Depth - 1].InCairo = true;
        }
        cairo_matrix_t then;
        cairo_matrix_init_translate(&then, clip.X0, clip.Y0);
        cairo_set_matrix(FContext, &then);
        AddClip(FContext, clip.Rect);
    }
    cairo_set_matrix(FContext, &now);
    FPendingClips.clear();
}

bool TCanvas::IntersectPixelClip(const TRectF& rect)
{
    if (FPixelClip.Generation != FClipGeneration || !FPixelClip.Whole || !DirectPath())
        return false;
    // As Cairo places a rectangle: its corner through the transform, its size as a distance.
    cairo_matrix_t m;
    cairo_get_matrix(FContext, &m);
    const double scale = DeviceScale(FContext);
    const double left = (double(rect.Left) + m.x0) * scale, top = (double(rect.Top) + m.y0) * scale;
    const double width = double(std::max(rect.Width(), 0.0f)) * scale;
    const double height = double(std::max(rect.Height(), 0.0f)) * scale;
    if (!IsWholeFixed(left) || !IsWholeFixed(top) || !IsWholeFixed(width) || !IsWholeFixed(height)
        || !IsWholeFixed(left + width) || !IsWholeFixed(top + height))
        return false;
    const TRect box { int(left), int(top), int(left + width), int(top + height) };
    int count = 0;
    for (int i = 0; i < FPixelClip.Count; ++i) {
        const TRect inside = Intersection(FPixelClip.Boxes[i], box);
        if (!inside.IsEmpty())
            FPixelClip.Boxes[count++] = inside;
    }
    FPixelClip.Count = count;
    ClipMayChange();
    FPixelClip.Generation = FClipGeneration;
    return true;
}

bool TCanvas::DirectPath() const
{
    if (FDirectPath < 0)
        FDirectPath = DirectPathUsable(FContext) ? 1 : 0;
    return FDirectPath > 0;
}

const TCanvas::TPixelClip& TCanvas::PixelClip()
{
    if (FPixelClip.Generation != FClipGeneration) {
        SyncCairo();
        ReadPixelClip(FContext, FPixelClip);
        FPixelClip.Generation = FClipGeneration;
    }
    return FPixelClip;
}

TRectF TCanvas::ClipBounds() const
{
    if (FContext == nullptr)
        return {};
    if (FPixelClip.Generation == FClipGeneration && FPixelClip.Whole && FPixelClip.Count > 0
        && DirectPath()) {
        // The known boxes taken back to the current coordinates as Cairo takes its own
        // clip's extents back: through the inverse device scale, then the origin.
        TRect box = FPixelClip.Boxes[0];
        for (int i = 1; i < FPixelClip.Count; ++i) {
            const TRect& b = FPixelClip.Boxes[i];
            box = { std::min(box.Left, b.Left), std::min(box.Top, b.Top), std::max(box.Right, b.Right),
                std::max(box.Bottom, b.Bottom) };
        }
        cairo_matrix_t m;
        cairo_get_matrix(FContext, &m);
        const double inverse = 1 / DeviceScale(FContext);
        const auto toUnits
            = [&](int pixels, double origin) { return static_cast<float>(pixels * inverse - origin); };
        return { toUnits(box.Left, m.x0), toUnits(box.Top, m.y0), toUnits(box.Right, m.x0),
            toUnits(box.Bottom, m.y0) };
    }
    SyncCairo();
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(FContext, &left, &top, &right, &bottom);
    return { static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
        static_cast<float>(bottom) };
}

bool TCanvas::IsPixelAligned() const
{
    if (FContext == nullptr)
        return false;
    cairo_matrix_t matrix;
    cairo_get_matrix(FContext, &matrix);
    if (matrix.xx != 1 || matrix.yy != 1 || matrix.xy != 0 || matrix.yx != 0)
        return false;
    double x = 0, y = 0;
    cairo_user_to_device(FContext, &x, &y);
    return x == std::floor(x) && y == std::floor(y);
}

void TCanvas::SetHighSpeedShapes(bool highSpeed)
{
    if (FContext == nullptr)
        return;
    KeepSavedState();
    cairo_set_antialias(FContext, highSpeed ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_DEFAULT);
}

// Most saved states only see the origin move (a control painted at its place), which is
// put back by hand: Cairo's own save and restore allocate and copy its whole state.
void TCanvas::SaveState()
{
    if (FContext == nullptr)
        return;
    TSavedState& saved = FSavedStates.emplace_back();
    StoreTransform(FContext, saved.Transform);
    saved.ClipGeneration = FClipGeneration;
}

void TCanvas::KeepSavedState() const
{
    if (FContext == nullptr)
        return;
    SyncCairo();
    KeepPixelClip();
    if (FSavedStates.empty() || FSavedStates.back().InCairo)
        return;
    cairo_save(FContext);
    FSavedStates.back().InCairo = true;
}

void TCanvas::KeepPixelClip() const
{
    if (FSavedStates.empty() || FSavedStates.back().PixelClipKept)
        return;
    FSavedStates.back().PixelClip = FPixelClip;
    FSavedStates.back().PixelClipKept = true;
}

void TCanvas::RestoreState()
{
    if (FContext == nullptr)
        return;
    if (FSavedStates.empty()) {
        cairo_restore(FContext);
        ClipMayChange();
        return;
    }
    const TSavedState& saved = FSavedStates.back();
    while (!FPendingClips.empty() && FPendingClips.back().Depth == FSavedStates.size())
        FPendingClips.pop_back();
    if (saved.InCairo)
        cairo_restore(FContext);
    if (saved.PixelClipKept)
        FPixelClip = saved.PixelClip;
    LoadTransform(FContext, saved.Transform);
    FDirectPath = -1;
    FClipGeneration = saved.ClipGeneration;
    FSavedStates.pop_back();
}

void TCanvas::BeginLayer(float opacity)
{
    if (FContext == nullptr || opacity >= 1)
        return;
    // A layer is Cairo state of its own, which must end inside the saved state it began in.
    KeepSavedState();
    cairo_push_group(FContext);
    FDirectPath = -1;
}

void TCanvas::EndLayer(float opacity, bool blend)
{
    if (FContext == nullptr || opacity >= 1)
        return;
    cairo_pop_group_to_source(FContext);
    FDirectPath = -1;
    // What was clipped inside the layer ends with it.
    ClipMayChange();
    if (blend)
        cairo_paint_with_alpha(FContext, opacity);
    cairo_set_source_rgba(FContext, 0, 0, 0, 0);
}

} // namespace Lumento
