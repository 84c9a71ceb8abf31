/*
 * Finds a point on the curve by picking a segment and a local position u, then blending the four
 * control points around it. SetPoints merges repeated points and walks the segments in short
 * chords to fill a table of running lengths, which EvaluateByLength searches to turn a length back
 * into a segment and u. The static Evaluate uses the same blend on the caller's points, with no
 * merging and no table. Entry k of the table belongs to sample k % samples_ of segment k /
 * samples_, so points_, lengths_ and samples_ must change together.
 */
#include "engine/anim/CatmullRom.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kSamePoint = 1e-6f;  // points closer than this are one point

// The knot gap between two control points: |b - a|^alpha, never zero.
float KnotGap(Vec2 a, Vec2 b, float alpha) {
    const float d = Vec2::Distance(a, b);
    const float gap = alpha == 0.0f ? 1.0f : std::pow(d, alpha);
    // The floor keeps the divisors in Pyramid above zero when neighbours coincide, which the
    // static Evaluate allows because it does not merge points.
    return std::max(gap, 1e-4f);
}

// Barry and Goldman's pyramid for the segment p1..p2 with neighbours p0 and p3.
Vec2 Pyramid(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float u, float alpha) {
    if (u <= 0.0f) return p1;
    if (u >= 1.0f) return p2;
    const float t0 = 0.0f;
    const float t1 = t0 + KnotGap(p0, p1, alpha);
    const float t2 = t1 + KnotGap(p1, p2, alpha);
    const float t3 = t2 + KnotGap(p2, p3, alpha);
    // Uniform knots are 0, 1, 2, 3, so u = 0.5 gives t = 1.5 and a1 = -0.5 * p0 + 1.5 * p1.
    const float t = t1 + (t2 - t1) * u;
    const Vec2 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
    const Vec2 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
    const Vec2 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
    const Vec2 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
    const Vec2 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
    return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

float Alpha(CatmullRomType type) { return type == CatmullRomType::Centripetal ? 0.5f : 0.0f; }

// Point i of `pts`, with mirrored phantoms one step beyond either end.
Vec2 ControlPoint(std::span<const Vec2> pts, std::ptrdiff_t i) {
    const auto n = static_cast<std::ptrdiff_t>(pts.size());
    // Needs two points, which the callers ensure; (0,0) and (3,1) give the phantom (-3,-1).
    if (i < 0) return pts[0] * 2.0f - pts[1];
    if (i >= n) return pts[n - 1] * 2.0f - pts[n - 2];
    return pts[static_cast<std::size_t>(i)];
}

Vec2 SegmentOf(std::span<const Vec2> pts, std::size_t i, float u, float alpha) {
    const auto k = static_cast<std::ptrdiff_t>(i);
    return Pyramid(ControlPoint(pts, k - 1), pts[i], pts[i + 1], ControlPoint(pts, k + 2), u, alpha);
}

Vec2 EvaluateOn(std::span<const Vec2> pts, float t, float alpha) {
    if (pts.empty()) return {};
    if (pts.size() == 1) return pts[0];
    const std::size_t segments = pts.size() - 1;
    // Written as a negation so that NaN also lands on the first point.
    if (!(t > 0.0f)) return pts.front();
    if (t >= 1.0f) return pts.back();
    const float scaled = t * static_cast<float>(segments);
    // With 5 points, t = 0.6 scales to 2.4: segment 2, u = 0.4. The min covers a t just below 1
    // whose product rounds up to the segment count.
    const std::size_t i = std::min(static_cast<std::size_t>(scaled), segments - 1);
    return SegmentOf(pts, i, scaled - static_cast<float>(i), alpha);
}

}  // namespace

CatmullRom::CatmullRom(std::span<const Vec2> points, CatmullRomType type, int samplesPerSegment) {
    SetPoints(points, type, samplesPerSegment);
}

void CatmullRom::SetPoints(std::span<const Vec2> points, CatmullRomType type, int samplesPerSegment) {
    type_ = type;
    samples_ = std::clamp(samplesPerSegment, 1, 256);
    points_.clear();
    for (Vec2 p : points)
        if (points_.empty() || Vec2::Distance(points_.back(), p) >= kSamePoint) points_.push_back(p);

    lengths_.clear();
    if (points_.empty()) return;
    // One entry for the start plus samples_ per segment: 3 points at 16 samples make 33 entries.
    lengths_.push_back(0.0f);
    Vec2 previous = points_.front();
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        for (int s = 1; s <= samples_; ++s) {
            const Vec2 p = SegmentPoint(i, static_cast<float>(s) / static_cast<float>(samples_));
            lengths_.push_back(lengths_.back() + Vec2::Distance(previous, p));
            previous = p;
        }
    }
}

Vec2 CatmullRom::SegmentPoint(std::size_t i, float u) const { return SegmentOf(points_, i, u, Alpha(type_)); }

Vec2 CatmullRom::Evaluate(float t) const { return EvaluateOn(points_, t, Alpha(type_)); }

Vec2 CatmullRom::Evaluate(std::span<const Vec2> points, float t, CatmullRomType type) {
    return EvaluateOn(points, t, Alpha(type));
}

Vec2 CatmullRom::EvaluateByLength(float t) const {
    if (points_.size() < 2) return points_.empty() ? Vec2{} : points_[0];
    if (!(t > 0.0f)) return points_.front();
    if (t >= 1.0f) return points_.back();
    const float total = Length();
    if (total <= 0.0f) return points_.front();
    // Find the table sample interval holding the wanted length and interpolate inside it.
    const float wanted = t * total;
    // The first entry is 0 and wanted is not negative, so the search cannot stop at index 0 and hi
    // - 1 stays valid.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), wanted);
    const std::size_t hi = std::min(static_cast<std::size_t>(it - lengths_.begin()), lengths_.size() - 1);
    const std::size_t lo = hi - 1;
    const float span = lengths_[hi] - lengths_[lo];
    const float within = span > 0.0f ? (wanted - lengths_[lo]) / span : 0.0f;
    // With 16 samples, lo = 20 means segment 1 and u = (4 + within) / 16.
    const std::size_t segment = lo / static_cast<std::size_t>(samples_);
    const float u =
        (static_cast<float>(lo % static_cast<std::size_t>(samples_)) + within) / static_cast<float>(samples_);
    return SegmentPoint(segment, u);
}

}  // namespace engine
