#pragma once
// A Catmull-Rom spline through a list of 2D points: the smooth curve that arrows, coins, path
// tweens and flying pick-ups follow. The curve passes through every point in order; the two
// ends are extended by mirrored phantom points, so it starts and ends exactly on the first and
// last point. Centripetal knots (the default) never loop or cusp on uneven spacing; uniform
// knots give the classic shape.
//
// Two ways to walk it with a 0..1 parameter:
//   Evaluate(t)          each segment takes an equal share of t (fast; speed varies with the
//                        segment lengths), so t = i / (n - 1) lands exactly on point i;
//   EvaluateByLength(t)  t is a share of the curve's length, measured by an arc-length table
//                        sampled when the points are set: constant speed along the path.
// Consecutive duplicate points are merged when set. A value type; build it once and reuse
// (`SetPoints` keeps its storage, so a reused curve does not allocate).

#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class CatmullRomType { Centripetal, Uniform };

class CatmullRom {
public:
    CatmullRom() = default;
    explicit CatmullRom(std::span<const Vec2> points, CatmullRomType type = CatmullRomType::Centripetal,
                        int samplesPerSegment = 16);

    // Replaces the points and rebuilds the length table; `samplesPerSegment` is clamped to 1..256.
    void SetPoints(std::span<const Vec2> points, CatmullRomType type = CatmullRomType::Centripetal,
                   int samplesPerSegment = 16);

    // The point at parameter t (clamped to 0..1); each segment takes an equal share of t.
    Vec2 Evaluate(float t) const;
    // The point at a share t (clamped to 0..1) of the curve's measured length.
    Vec2 EvaluateByLength(float t) const;
    // The curve's length as measured by the table (the sum of its sampled chords).
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

    const std::vector<Vec2>& points() const { return points_; }
    bool empty() const { return points_.empty(); }

    // One point of a spline through `points` at parameter t, without building a table.
    static Vec2 Evaluate(std::span<const Vec2> points, float t,
                         CatmullRomType type = CatmullRomType::Centripetal);

private:
    // The point at `u` (0..1) of segment `i`, between points i and i + 1.
    Vec2 SegmentPoint(std::size_t i, float u) const;

    std::vector<Vec2> points_;
    std::vector<float> lengths_;  // arc length at every table sample, first 0
    CatmullRomType type_ = CatmullRomType::Centripetal;
    int samples_ = 16;
};

}  // namespace engine
