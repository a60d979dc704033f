/*
 * Turns an image's settings into a plain list of triangles in screen pixels, appended to the
 * caller's vector. BuildImage may first shrink the rect to the sprite's proportions, then hands it
 * to the builder for the image type, and a single stretched quad serves whatever is left.
 * Straight-edged pieces go through AddQuad; radial fills go through BuildFan, which cuts a wedge
 * against the rect and derives its texture coordinates from position. Here y grows upwards and
 * angles run counter-clockwise from the right, so clockwise sweeps are negative.
 */
#include "engine/window/detail/UiGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::detail {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMaxTiles = 4096;

Vector2 Lerp(const Rect& r, Vector2 t) {
    return {r.x + r.width * t.x, r.y + r.height * t.y};
}

void AddTriangle(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, const Color& color,
                 std::array<Vector2, 3> points) {
    for (const Vector2 p : points) {
        // Texture coordinates come from where the point lies in the whole rect, so a partial fill
        // uncovers the picture without squeezing it. A flat rect gives 0, not a division by zero.
        const Vector2 t{rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f,
                        rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f};
        out.push_back({p, Lerp(uv, t), color});
    }
}

Rect FitAspect(const Rect& rect, Vector2 size) {
    if (size.x <= 0.0f || size.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    // The tighter axis decides: a 100 by 50 sprite in a 200 by 200 rect gets min(2, 4) = 2 and
    // becomes 200 by 100, centred.
    const float scale = std::min(rect.width / size.x, rect.height / size.y);
    const Vector2 fitted = size * scale;
    return Rect(rect.center() - fitted * 0.5f, fitted);
}

// Cuts the rect and the sprite into a 3 by 3 grid. Both sizes in spriteSize must be above zero, as
// the borders are divided by them; BuildImage checks this.
void BuildSliced(const ImageShape& shape, const Rect& rect, const Color& color, std::vector<UiVertex>& out) {
    const Vector2 size = shape.spriteSize;
    // Screen pixels of the borders, shrunk together where the rect is too small for them.
    float left = shape.border.x * shape.scale, bottom = shape.border.y * shape.scale;
    float right = shape.border.z * shape.scale, top = shape.border.w * shape.scale;
    if (left + right > rect.width && left + right > 0.0f) {
        // Borders of 20 and 20 pixels in a rect 20 wide give k = 0.5, so each gets 10 and they
        // meet in the middle.
        const float k = rect.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        const float k = rect.height / (bottom + top);
        bottom *= k, top *= k;
    }
    const std::array<float, 4> xs = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const std::array<float, 4> ys = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    // Taken from the unshrunk borders, so a squeezed corner still shows its full part of the
    // sprite.
    const std::array<float, 4> us = {0.0f, shape.border.x / size.x, 1.0f - shape.border.z / size.x, 1.0f};
    const std::array<float, 4> vs = {0.0f, shape.border.y / size.y, 1.0f - shape.border.w / size.y, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect cell = Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
            AddQuad(out, cell, Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), color);
        }
}

void BuildTiled(const ImageShape& shape, const Rect& rect, const Color& color, std::vector<UiVertex>& out) {
    const Vector2 tile = shape.spriteSize * shape.scale;
    // The tile size is tested before it divides; a zero one would also keep the loops below from
    // advancing.
    if (tile.x <= 0.0f || tile.y <= 0.0f ||
        std::ceil(rect.width / tile.x) * std::ceil(rect.height / tile.y) > kMaxTiles) {
        AddQuad(out, rect, Rect(0, 0, 1, 1), color);
        return;
    }
    for (float y = rect.yMin(); y < rect.yMax(); y += tile.y)
        for (float x = rect.xMin(); x < rect.xMax(); x += tile.x) {
            // The last tile in a row or column is cut, not squeezed: tiles of 40 in a width of 100
            // leave 20, drawn with u up to 0.5.
            const float w = std::min(tile.x, rect.xMax() - x), h = std::min(tile.y, rect.yMax() - y);
            AddQuad(out, Rect(x, y, w, h), Rect(0, 0, w / tile.x, h / tile.y), color);
        }
}

// Where a ray from `centre` (inside or on the edge of `rect`) at `angle` radians leaves the rect.
Vector2 ExitPoint(const Rect& rect, Vector2 centre, float angle) {
    // d has length 1, so t is a distance in pixels, and the nearest side the ray faces wins.
    // Components near zero are skipped, since such a ray runs along those sides and the division
    // would blow up.
    const Vector2 d{std::cos(angle), std::sin(angle)};
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (rect.xMax() - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (rect.xMin() - centre.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (rect.yMax() - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (rect.yMin() - centre.y) / d.y);
    // Rounding can put a centre on the edge slightly outside; the clamp keeps the point from
    // landing behind it.
    return centre + d * std::max(t, 0.0f);
}

// A fan about `centre` from `start` (radians) through `sweep` (negative: clockwise), cut by the rect.
void BuildFan(const Rect& rect, const Rect& uv, const Color& color, Vector2 centre, float start, float sweep,
              std::vector<UiVertex>& out) {
    if (std::fabs(sweep) < 1e-6f) return;
    struct Stop {
        float along;  // 0..|sweep|
        Vector2 point;
    };
    std::vector<Stop> stops{{0.0f, ExitPoint(rect, centre, start)}};
    const float direction = sweep < 0.0f ? -1.0f : 1.0f;
    // Corners inside the sweep become stops as well, or the triangles would cut straight across
    // them.
    for (const Vector2 corner :
         {rect.min(), Vector2(rect.xMax(), rect.yMin()), rect.max(), Vector2(rect.xMin(), rect.yMax())}) {
        const Vector2 d = corner - centre;
        // A corner that is the centre itself, as in Radial90, has no direction.
        if (d.SqrMagnitude() < 1e-8f) continue;
        float along = (std::atan2(d.y, d.x) - start) * direction;
        // Folds the angle into 0 up to a full turn: the inner fmod can be negative, so a turn is
        // added and the sum folded again. From -90 degrees clockwise, a corner at -135 lies 45
        // along.
        along = std::fmod(std::fmod(along, 2.0f * kPi) + 2.0f * kPi, 2.0f * kPi);
        if (along > 1e-5f && along < std::fabs(sweep) - 1e-5f) stops.push_back({along, corner});
    }
    std::sort(stops.begin() + 1, stops.end(), [](const Stop& a, const Stop& b) { return a.along < b.along; });
    stops.push_back({std::fabs(sweep), ExitPoint(rect, centre, start + sweep)});
    for (size_t i = 0; i + 1 < stops.size(); ++i)
        AddTriangle(out, rect, uv, color, {centre, stops[i].point, stops[i + 1].point});
}

// A fan about `centre` over `spanDegrees` split evenly about the `inwardDegrees` direction, showing `amount`
// of it from the start side.
void BuildRadial(const Rect& rect, const Rect& uv, const Color& color, Vector2 centre, float inwardDegrees,
                 float spanDegrees, float amount, bool clockwise, std::vector<UiVertex>& out) {
    // For the bottom left corner, inward 45 and span 90 make a clockwise fan start at 90 degrees,
    // and an amount of 0.5 sweeps it to 45.
    const float start = clockwise ? inwardDegrees + spanDegrees * 0.5f : inwardDegrees - spanDegrees * 0.5f;
    const float sweep = spanDegrees * amount * (clockwise ? -1.0f : 1.0f);
    BuildFan(rect, uv, color, centre, start * kPi / 180.0f, sweep * kPi / 180.0f, out);
}

void BuildFilled(const ImageShape& shape, const Rect& rect, const Color& color, std::vector<UiVertex>& out) {
    const float amount = std::clamp(shape.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const Rect full(0, 0, 1, 1);
    const int origin = shape.fillOrigin;
    switch (shape.fillMethod) {
        case FillMethod::Horizontal: {
            const float w = rect.width * amount;
            const bool fromRight = origin == 1;
            // The texture is cut by the same share as the rect: 0.25 from the right shows u 0.75
            // to 1. An origin other than 1 counts as left.
            const Rect part(fromRight ? rect.xMax() - w : rect.xMin(), rect.y, w, rect.height);
            AddQuad(out, part, Rect(fromRight ? 1.0f - amount : 0.0f, 0.0f, amount, 1.0f), color);
            return;
        }
        case FillMethod::Vertical: {
            const float h = rect.height * amount;
            const bool fromTop = origin == 1;
            const Rect part(rect.x, fromTop ? rect.yMax() - h : rect.yMin(), rect.width, h);
            AddQuad(out, part, Rect(0.0f, fromTop ? 1.0f - amount : 0.0f, 1.0f, amount), color);
            return;
        }
        case FillMethod::Radial90: {
            static constexpr std::array<Vector2, 4> kCorners = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1),
                                                                Vector2(1, 0)};
            static constexpr std::array<float, 4> kInward = {45.0f, -45.0f, -135.0f, 135.0f};
            const int o = std::clamp(origin, 0, 3);
            return BuildRadial(rect, full, color, Lerp(rect, kCorners[o]), kInward[o], 90.0f, amount,
                               shape.fillClockwise, out);
        }
        case FillMethod::Radial180: {
            static constexpr std::array<Vector2, 4> kEdges = {Vector2(0.5f, 0), Vector2(0, 0.5f),
                                                              Vector2(0.5f, 1), Vector2(1, 0.5f)};
            static constexpr std::array<float, 4> kInward = {90.0f, 0.0f, -90.0f, 180.0f};
            const int o = std::clamp(origin, 0, 3);
            return BuildRadial(rect, full, color, Lerp(rect, kEdges[o]), kInward[o], 180.0f, amount,
                               shape.fillClockwise, out);
        }
        case FillMethod::Radial360: {
            static constexpr std::array<float, 4> kStart = {-90.0f, 0.0f, 90.0f, 180.0f};
            const float start = kStart[static_cast<size_t>(std::clamp(origin, 0, 3))] * kPi / 180.0f;
            const float sweep = 2.0f * kPi * amount * (shape.fillClockwise ? -1.0f : 1.0f);
            return BuildFan(rect, full, color, rect.center(), start, sweep, out);
        }
    }
}

}  // namespace

void AddQuad(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, const Color& color) {
    const Vector2 a = rect.min(), c = rect.max(), b{c.x, a.y}, d{a.x, c.y};
    const Vector2 ua = uv.min(), uc = uv.max(), ub{uc.x, ua.y}, ud{ua.x, uc.y};
    // Corners run counter-clockwise from the bottom left; a and c are repeated because the
    // triangles are drawn without indices.
    for (const auto& [p, t] : {std::pair{a, ua}, {b, ub}, {c, uc}, {a, ua}, {c, uc}, {d, ud}})
        out.push_back({p, t, color});
}

void BuildImage(const ImageShape& shape, const Rect& rect, const Color& color, std::vector<UiVertex>& out) {
    // Sliced and Tiled cover the whole rect, so preserveAspect does not touch them.
    const bool keepAspect = shape.preserveAspect && shape.hasSprite &&
                            (shape.type == ImageType::Simple || shape.type == ImageType::Filled);
    const Rect area = keepAspect ? FitAspect(rect, shape.spriteSize) : rect;
    switch (shape.type) {
        case ImageType::Sliced:
            if (shape.hasSprite && shape.spriteSize.x > 0.0f && shape.spriteSize.y > 0.0f)
                return BuildSliced(shape, area, color, out);
            break;
        case ImageType::Tiled:
            if (shape.hasSprite) return BuildTiled(shape, area, color, out);
            break;
        case ImageType::Filled:
            return BuildFilled(shape, area, color, out);
        case ImageType::Simple:
            break;
    }
    AddQuad(out, area, Rect(0, 0, 1, 1), color);
}

}  // namespace engine::detail
