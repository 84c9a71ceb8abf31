#pragma once
// Outlined shapes shared by the unit and building pictures: the outline drawn first, `line`
// units larger all round, then the fill on top, so every figure gets the same dark edge.

#include <initializer_list>
#include <span>

#include "engine/base/Math.h"
#include "engine/draw/DrawList.h"

namespace rg::art {

inline void OutlinedCircle(engine::DrawList& d, engine::Vec2 at, float r, float line, engine::Color fill,
                           engine::Color outline) {
    d.AddCircle(at, r + line, outline);
    d.AddCircle(at, r, fill);
}

inline void OutlinedEllipse(engine::DrawList& d, engine::Vec2 at, engine::Vec2 radii, float line,
                            engine::Color fill, engine::Color outline) {
    d.AddEllipse(at, {radii.x + line, radii.y + line}, outline);
    d.AddEllipse(at, radii, fill);
}

inline void OutlinedRect(engine::DrawList& d, const engine::Rect& r, float radius, float line,
                         engine::Color fill, engine::Color outline) {
    d.AddRoundedRect({r.x - line, r.y - line, r.w + 2 * line, r.h + 2 * line}, radius + line, outline);
    d.AddRoundedRect(r, radius, fill);
}

inline void OutlinedPolygon(engine::DrawList& d, std::initializer_list<engine::Vec2> points, float line,
                            engine::Color fill, engine::Color outline) {
    d.AddPolygonOutline(std::span<const engine::Vec2>(points.begin(), points.size()), line * 2.0f, outline);
    d.AddPolygon(points, fill);
}

}  // namespace rg::art
