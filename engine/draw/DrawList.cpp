/*
 * Turns shapes given in local units into triangles in window pixels, grouped into batches by
 * texture and blend mode. The Add methods apply the current transform and hand convex polygons to
 * EmitConvex, which fades the colours, cuts the polygon to the clip rect and appends it to the
 * batch from BatchFor. Transform, clip and alpha each have a stack whose pushes and pops must
 * pair, and a shape takes the state in force when it is added. Once the list is filled,
 * RegroupBatches can merge batches without changing what covers what.
 */
#include "engine/draw/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Stands for no limit: the clip rect when none is pushed, and the start value when bounds are
// gathered.
constexpr float kUnbounded = 1e9f;

// A vertex on its way into the list: position, uv and colour in floats so that clipping can
// interpolate them.
struct ClipVertex {
    Vec2 p;
    float u, v;
    // Colour channels run from 0 to 255 here, as in Color.
    float r, g, b, a;
};

ClipVertex Mix(const ClipVertex& s, const ClipVertex& e, float t) {
    return {{s.p.x + (e.p.x - s.p.x) * t, s.p.y + (e.p.y - s.p.y) * t},
            s.u + (e.u - s.u) * t,
            s.v + (e.v - s.v) * t,
            s.r + (e.r - s.r) * t,
            s.g + (e.g - s.g) * t,
            s.b + (e.b - s.b) * t,
            s.a + (e.a - s.a) * t};
}

// Clips a convex polygon against one half plane (axis 0 = x, 1 = y; keep >= bound when
// `keepAbove`, else <= bound). Returns the new count.
int ClipAgainst(const ClipVertex* in, int n, ClipVertex* out, int capacity, int axis, float bound,
                bool keepAbove) {
    // A point exactly on the bound counts as inside, so a shape that ends at the clip edge is not
    // cut.
    auto inside = [&](const ClipVertex& v) {
        float c = axis == 0 ? v.p.x : v.p.y;
        return keepAbove ? c >= bound : c <= bound;
    };
    auto coord = [&](const ClipVertex& v) { return axis == 0 ? v.p.x : v.p.y; };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& s = in[i];
        const ClipVertex& e = in[(i + 1) % n];
        bool si = inside(s), ei = inside(e);
        if (m + 2 > capacity) break;  // only a concave polygon gets here
        if (si) out[m++] = s;
        if (si != ei) {
            // The ends lie on different sides, so the divisor is not zero. From x = -10 to x = 30
            // with the bound at 0, t = 10 / 40 = 0.25.
            float t = (bound - coord(s)) / (coord(e) - coord(s));
            ClipVertex cut = Mix(s, e, t);
            // Exactly on the bound, so that a rect cut by the clip keeps equal corner coordinates.
            (axis == 0 ? cut.p.x : cut.p.y) = bound;
            out[m++] = cut;
        }
    }
    return m;
}

// Adding a half rounds to nearest, 127.6 to 128; clamping first keeps the top at 255.5, which
// truncates to 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

Transform2D Transform2D::Inverse() const {
    float det = Determinant();
    // A transform that flattens its input has no inverse; the default transform is returned
    // instead of dividing by nearly 0.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Transform2D r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The offset goes through the inverted 2 x 2 part and is negated, so that the inverse takes
    // (tx, ty) back to the origin.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// The determinant is the factor by which areas grow, so its root is an average scale: 2 across and
// 8 up gives 4. The sign, negative for a mirrored transform, is dropped.
float Transform2D::UniformScale() const { return std::sqrt(std::fabs(Determinant())); }

Transform2D Transform2D::Rotation(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

DrawList::DrawList() {
    vertices_.reserve(4096);
    indices_.reserve(8192);
    batches_.reserve(64);
    transformStack_.reserve(32);
    clipStack_.reserve(8);
    alphaStack_.reserve(8);
}

// The vectors keep their capacity, so a list that is refilled each frame soon stops allocating.
// Emptying the stacks also discards pushes that were never popped.
void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    transformStack_.clear();
    clipStack_.clear();
    alphaStack_.clear();
    transform_ = {};
    alpha_ = 1.0f;
    blend_ = BlendMode::Alpha;
}

// Replaces the geometry and leaves transform, clip, alpha and blend mode as they are. Indices are
// taken over unchanged, so they must count from the start of `vertices`, and the batches from the
// start of `indices`.
void DrawList::CopyFrom(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                        std::span<const DrawBatch> batches) {
    vertices_.assign(vertices.begin(), vertices.end());
    indices_.assign(indices.begin(), indices.end());
    batches_.assign(batches.begin(), batches.end());
}

// Merges batches of the same texture and blend mode that are not neighbours, as long as nothing
// drawn between them may lie under the later one. Say A and C use one texture and B another: if C
// shares no grid cell with B, C joins A and the order becomes A, C, B; if it does, C starts a
// group of its own after B. Vertices stay put; the indices and batches are rewritten. `width` and
// `height` are the window's size in pixels.
void DrawList::RegroupBatches(int width, int height) {
    if (batches_.size() < 2) return;
    // Cells of 32 pixels, each holding the latest regrouped batch that drew in it (-1: none).
    constexpr int kCell = 32;
    // Rounded up so that a partly filled last cell counts: 100 pixels make 4 cells.
    const int gw = std::max(1, (width + kCell - 1) / kCell), gh = std::max(1, (height + kCell - 1) / kCell);
    regroupCells_.assign(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), -1);
    regroupSegments_.clear();
    regroupBatches_.clear();
    auto cellOf = [](float v, int cells) {
        // Geometry outside the window falls into the border cells. That can report an overlap that
        // is not there, which costs a merge but keeps the painting order.
        return std::clamp(static_cast<int>(std::floor(v / kCell)), 0, cells - 1);
    };
    for (const DrawBatch& b : batches_) {
        // An empty batch has no bounds and paints nothing, so it is dropped.
        if (b.indexCount == 0) continue;
        float x0 = kUnbounded, y0 = kUnbounded, x1 = -kUnbounded, y1 = -kUnbounded;
        for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
            const DrawVertex& v = vertices_[indices_[i]];
            x0 = std::min(x0, v.x);
            y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        // The box grows by a pixel on each side, so shapes that just meet at a cell border count
        // as overlapping.
        const int cx0 = cellOf(x0 - 1.0f, gw), cx1 = cellOf(x1 + 1.0f, gw);
        const int cy0 = cellOf(y0 - 1.0f, gh), cy1 = cellOf(y1 + 1.0f, gh);
        int latest = -1;  // the latest group drawn under this batch
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx) latest = std::max(latest, regroupCells_[cy * gw + cx]);
        // The latest group of this kind, when nothing after it lies under this batch.
        int group = -1;
        // The search may reach `latest` itself, because segments join a group at its end and so
        // still paint over what it holds. Going below it would put this batch under something it
        // has to cover.
        for (int g = static_cast<int>(regroupBatches_.size()) - 1; g >= std::max(latest, 0); --g)
            if (regroupBatches_[g].texture == b.texture && regroupBatches_[g].blend == b.blend) {
                group = g;
                break;
            }
        if (group < 0) {
            group = static_cast<int>(regroupBatches_.size());
            regroupBatches_.push_back({b.texture, b.blend, 0, 0});
        }
        regroupBatches_[group].indexCount += b.indexCount;
        regroupSegments_.push_back({b.firstIndex, b.indexCount, static_cast<std::uint32_t>(group)});
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx) {
                int& cell = regroupCells_[cy * gw + cx];
                cell = std::max(cell, group);
            }
    }
    if (regroupBatches_.size() == batches_.size()) return;  // nothing moved
    // The indices again, group by group, each group's segments in their first order.
    std::uint32_t at = 0;
    // Gives each group its start from the counts before it: counts of 6 and 12 give starts 0 and
    // 6. The count is then reset to serve as the write position in the copy below, which brings it
    // back to its full value.
    for (DrawBatch& g : regroupBatches_) {
        g.firstIndex = at;
        at += g.indexCount;
        g.indexCount = 0;
    }
    regroupIndices_.resize(indices_.size());
    for (const RegroupSegment& s : regroupSegments_) {
        DrawBatch& g = regroupBatches_[s.group];
        std::copy_n(indices_.begin() + s.firstIndex, s.indexCount,
                    regroupIndices_.begin() + g.firstIndex + g.indexCount);
        g.indexCount += s.indexCount;
    }
    // Cuts off the room left by indices that belong to no batch.
    regroupIndices_.resize(at);
    // Swapping leaves the old buffers behind as working storage for the next call.
    indices_.swap(regroupIndices_);
    batches_.swap(regroupBatches_);
}

void DrawList::PushTransform() { transformStack_.push_back(transform_); }

void DrawList::PopTransform() {
    if (transformStack_.empty()) {
        Log::Warn("DrawList: PopTransform without a matching PushTransform");
        return;
    }
    transform_ = transformStack_.back();
    transformStack_.pop_back();
}

// These multiply on the right of the current transform, so the order of calls matters: Translate
// then Rotate differs from Rotate then Translate.
void DrawList::Translate(Vec2 offset) { transform_ = transform_ * Transform2D::Translation(offset); }
void DrawList::Rotate(float degrees) { transform_ = transform_ * Transform2D::Rotation(degrees); }
void DrawList::Scale(Vec2 factors) { transform_ = transform_ * Transform2D::Scaling(factors); }
void DrawList::MultiplyTransform(const Transform2D& local) { transform_ = transform_ * local; }
void DrawList::SetTransform(const Transform2D& transform) { transform_ = transform; }

// The rect is in window pixels and ignores the transform. It is intersected with the one on top,
// so a nested clip can only narrow: 0..100 with 80..180 inside it leaves 80..100. Without an
// overlap a rect of zero size is still pushed, so that the matching pop finds its entry.
void DrawList::PushClipRect(const Rect& pixels) {
    Rect r = pixels;
    if (r.w < 0) r.w = 0;
    if (r.h < 0) r.h = 0;
    if (!clipStack_.empty()) {
        const Rect& o = clipStack_.back();
        float x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
        float x1 = std::min(o.x + o.w, r.x + r.w), y1 = std::min(o.y + o.h, r.y + r.h);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clipStack_.push_back(r);
}

void DrawList::PopClipRect() {
    if (clipStack_.empty()) {
        Log::Warn("DrawList: PopClipRect without a matching PushClipRect");
        return;
    }
    clipStack_.pop_back();
}

Rect DrawList::clipRect() const {
    if (clipStack_.empty()) return {-kUnbounded, -kUnbounded, 2 * kUnbounded, 2 * kUnbounded};
    return clipStack_.back();
}

void DrawList::PushAlpha(float factor) {
    // Factors multiply, so 0.5 inside 0.5 gives 0.25. The old value is saved because dividing it
    // back out on the pop would fail for a factor of 0.
    alphaStack_.push_back(alpha_);
    alpha_ *= std::clamp(factor, 0.0f, 1.0f);
}

void DrawList::PopAlpha() {
    if (alphaStack_.empty()) {
        Log::Warn("DrawList: PopAlpha without a matching PushAlpha");
        return;
    }
    alpha_ = alphaStack_.back();
    alphaStack_.pop_back();
}

// The blend mode has no stack: it holds for the shapes added from here on until it is set again or
// the list is cleared.
void DrawList::SetBlendMode(BlendMode mode) { blend_ = mode; }

Color DrawList::Fade(Color c) const {
    if (alpha_ >= 1.0f) return c;
    return c.Faded(alpha_);
}

// Four times the root of the radius in pixels: 25 gives 20 segments, 4 gives 8 and is raised to
// 10, 400 gives 80 and is cut to 72. A radius of zero, below zero or NaN gets 8.
int DrawList::AutoSegments(float radiusPixels) {
    if (!(radiusPixels > 0)) return 8;
    return std::clamp(static_cast<int>(std::sqrt(radiusPixels) * 4.0f), 10, 72);
}

// A request of 3 or more is used as given, up to 512. Anything less means automatic, from the
// radius as it appears in pixels.
int DrawList::SegmentsFor(float radiusLocal, int requested) const {
    if (requested >= 3) return std::min(requested, 512);
    return AutoSegments(std::fabs(radiusLocal) * transform_.UniformScale());
}

// Only the last batch is extended, since adding to an earlier one would paint the shape under what
// came after it. The reference holds until the next batch is added.
DrawBatch& DrawList::BatchFor(TextureId texture) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().blend != blend_) {
        DrawBatch b;
        b.texture = texture;
        b.blend = blend_;
        b.firstIndex = static_cast<std::uint32_t>(indices_.size());
        batches_.push_back(b);
    }
    return batches_.back();
}

// Takes points that are already in window pixels, in order around a convex outline, and appends n
// - 2 triangles for the n corners left after clipping. Nothing is added for fewer than 3 points or
// when the alpha is 0.
void DrawList::EmitConvex(const TexVertex* points, int count, const Color* colors, TextureId texture) {
    if (count < 3 || alpha_ <= 0.0f) return;
    // Up to 64 points go through the stack buffers; bigger polygons are split into fans.
    constexpr int kMax = 64;
    if (count > kMax) {
        // Fan from point 0 in chunks that overlap on their edges.
        for (int start = 1; start < count - 1; start += kMax - 2) {
            // A chunk is point 0 plus up to 63 more, and the start moves by 62, so the last point
            // of one chunk is the first of the next. With 100 points the chunks hold 1..63 and
            // 63..99, which leaves no gap between them.
            int n = std::min(kMax - 1, count - start);
            TexVertex chunk[kMax];
            Color chunkColors[kMax];
            chunk[0] = points[0];
            chunkColors[0] = colors[0];
            for (int i = 0; i < n; ++i) {
                chunk[i + 1] = points[start + i];
                chunkColors[i + 1] = colors[start + i];
            }
            EmitConvex(chunk, n + 1, chunkColors, texture);
        }
        return;
    }

    float minX = points[0].p.x, maxX = minX, minY = points[0].p.y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].p.x);
        maxX = std::max(maxX, points[i].p.x);
        minY = std::min(minY, points[i].p.y);
        maxY = std::max(maxY, points[i].p.y);
    }
    // Each of the four cuts adds at most one corner to a convex polygon, so 64 points become at
    // most 68 and fit.
    constexpr int kCap = kMax + 8;
    ClipVertex bufA[kCap], bufB[kCap];
    for (int i = 0; i < count; ++i) {
        Color c = Fade(colors[i]);
        bufA[i] = {points[i].p, points[i].u, points[i].v, float(c.r), float(c.g), float(c.b), float(c.a)};
    }
    int n = count;
    const ClipVertex* result = bufA;
    if (!clipStack_.empty()) {
        const Rect& clip = clipStack_.back();
        float cx1 = clip.x + clip.w, cy1 = clip.y + clip.h;
        // The bounds settle the common cases cheaply: a shape wholly outside is dropped, one
        // wholly inside skips the cutting.
        if (maxX <= clip.x || minX >= cx1 || maxY <= clip.y || minY >= cy1) return;
        if (minX < clip.x || maxX > cx1 || minY < clip.y || maxY > cy1) {
            // The cuts go back and forth between the buffers. An even number of them ends in bufA,
            // where `result` points.
            n = ClipAgainst(bufA, n, bufB, kCap, 0, clip.x, true);
            n = ClipAgainst(bufB, n, bufA, kCap, 0, cx1, false);
            n = ClipAgainst(bufA, n, bufB, kCap, 1, clip.y, true);
            n = ClipAgainst(bufB, n, bufA, kCap, 1, cy1, false);
            if (n < 3) return;
        }
    }
    // Asked for after the clipping, so that a shape cut away entirely does not open an empty
    // batch. The reference stays good below, where only vertices and indices grow.
    DrawBatch& batch = BatchFor(texture);
    auto base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        const ClipVertex& v = result[i];
        vertices_.push_back(
            {v.p.x, v.p.y, Color{ToByte(v.r), ToByte(v.g), ToByte(v.b), ToByte(v.a)}, v.u, v.v});
    }
    // A quad fans from its top-left corner on screen, so that its two triangles share the
    // top-left to bottom-right diagonal: the split a software rasteriser can fill as one rect.
    int first = 0;
    // With y down the top-left corner has the smallest x + y: of (10, 10), (30, 10), (30, 40) and
    // (10, 40) it is the first, with 20.
    if (n == 4)
        for (int i = 1; i < 4; ++i)
            if (result[i].p.x + result[i].p.y < result[first].p.x + result[first].p.y) first = i;
    // The modulo wraps the fan when it does not start at corner 0: with n = 4 and first = 2 the
    // triangles are 2, 3, 0 and 2, 0, 1.
    for (int i = 1; i + 1 < n; ++i) {
        indices_.push_back(base + static_cast<std::uint32_t>(first));
        indices_.push_back(base + static_cast<std::uint32_t>((first + i) % n));
        indices_.push_back(base + static_cast<std::uint32_t>((first + i + 1) % n));
    }
    batch.indexCount += static_cast<std::uint32_t>((n - 2) * 3);
}

// Adds up the area of the batch's triangles inside the window. Pixels under several triangles
// count once for each, so the sum measures painting work and can exceed width * height.
double DrawList::CoveredPixels(const DrawBatch& batch, int width, int height) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    double sum = 0.0;
    // A triangle cut by the four window sides has at most 7 corners.
    ClipVertex a[8], b[8];
    for (std::uint32_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
        int n = 3;
        for (int k = 0; k < 3; ++k) {
            const DrawVertex& v = vertices_[indices_[i + static_cast<std::uint32_t>(k)]];
            a[k] = {{v.x, v.y}, 0, 0, 0, 0, 0, 0};
        }
        n = ClipAgainst(a, n, b, 8, 0, 0.0f, true);
        n = ClipAgainst(b, n, a, 8, 0, w, false);
        n = ClipAgainst(a, n, b, 8, 1, 0.0f, true);
        n = ClipAgainst(b, n, a, 8, 1, h, false);
        // The shoelace sum gives twice the signed area. The sign follows the winding, which a
        // mirrored transform reverses, so its size is taken. A triangle cut away entirely adds 0.
        double twice = 0.0;
        for (int k = 0; k < n; ++k) {
            const Vec2 s = a[k].p, e = a[(k + 1) % n].p;
            twice += static_cast<double>(s.x) * e.y - static_cast<double>(e.x) * s.y;
        }
        sum += std::fabs(twice) * 0.5;
    }
    return sum;
}

double DrawList::CoveredPixels(int width, int height) const {
    double sum = 0.0;
    for (const DrawBatch& b : batches_) sum += CoveredPixels(b, width, height);
    return sum;
}

void DrawList::EmitTriangleFast(const TexVertex* points, const Color* colors, TextureId texture) {
    EmitConvex(points, 3, colors, texture);
}

// Untextured shapes go out with texture 0 and uv 0, so in a row they share one batch.
void DrawList::AddTriangle(Vec2 p0, Vec2 p1, Vec2 p2, Color color) {
    TexVertex v[3] = {
        {transform_.Apply(p0), 0, 0}, {transform_.Apply(p1), 0, 0}, {transform_.Apply(p2), 0, 0}};
    Color c[3] = {color, color, color};
    EmitTriangleFast(v, c, 0);
}

void DrawList::AddRect(const Rect& rect, Color color) { AddRectGradient(rect, color, color); }

// `low` colours the edge at rect.y and `high` the one at rect.y + rect.h. Which of them is on top
// on screen depends on the transform.
void DrawList::AddRectGradient(const Rect& rect, Color low, Color high) {
    TexVertex v[4] = {{transform_.Apply({rect.x, rect.y}), 0, 0},
                      {transform_.Apply({rect.x + rect.w, rect.y}), 0, 0},
                      {transform_.Apply({rect.x + rect.w, rect.y + rect.h}), 0, 0},
                      {transform_.Apply({rect.x, rect.y + rect.h}), 0, 0}};
    Color c[4] = {low, low, high, high};
    EmitConvex(v, 4, c, 0);
}

// Writes the outline, already transformed, corner by corner, starting at the corner of high x and
// low y. `out` needs room for 64 points: four corners of at most 15 segments, so 16 points each.
// The return value is the number of points per corner, not the total. With a radius of 25 pixels
// the automatic count is 20 / 4 = 5 segments, so 6 points per corner and 24 in all.
int DrawList::RoundedRectPoints(const Rect& rect, float r, int segmentsPerCorner, TexVertex* out) const {
    const int seg =
        segmentsPerCorner > 0 ? std::min(segmentsPerCorner, 15) : std::clamp(SegmentsFor(r, 0) / 4, 2, 15);
    int n = 0;
    const Vec2 centers[4] = {{rect.x + rect.w - r, rect.y + r},
                             {rect.x + rect.w - r, rect.y + rect.h - r},
                             {rect.x + r, rect.y + rect.h - r},
                             {rect.x + r, rect.y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 sweeps from -90 to 0 degrees, and each next one goes on where the last stopped.
        // The straight sides need no points of their own: they join one corner's last point to the
        // next one's first.
        float start = -90.0f + 90.0f * corner;
        for (int i = 0; i <= seg; ++i) {
            float a = (start + 90.0f * i / seg) * Mathf::Deg2Rad;
            Vec2 p{centers[corner].x + std::cos(a) * r, centers[corner].y + std::sin(a) * r};
            out[n++] = {transform_.Apply(p), 0, 0};
        }
    }
    return seg + 1;
}

void DrawList::AddRoundedRect(const Rect& rect, float radius, Color color, int segmentsPerCorner) {
    // Limited to half the shorter side, so that opposite corners do not cross: a rect of 100 x 40
    // asked for radius 30 gets 20, which makes round ends.
    float r = std::clamp(radius, 0.0f, std::min(std::fabs(rect.w), std::fabs(rect.h)) * 0.5f);
    if (r <= 0.0f) {
        AddRect(rect, color);
        return;
    }
    TexVertex v[64];
    Color c[64];
    const int n = RoundedRectPoints(rect, r, segmentsPerCorner, v) * 4;
    std::fill(c, c + n, color);
    EmitConvex(v, n, c, 0);
}

// Draws the rounded rect as a frame that leaves `hole` unpainted. The hole must keep a distance of
// about 0.29 r from each side, 2.93 for a radius of 10, which is how far the middle of a corner
// arc lies in from the sides.
void DrawList::AddRoundedRect(const Rect& rect, float radius, Color color, const Rect& hole,
                              int segmentsPerCorner) {
    const float r = std::clamp(radius, 0.0f, std::min(std::fabs(rect.w), std::fabs(rect.h)) * 0.5f);
    // The hole's corners must lie where the rounded rect sees all of its outline from them.
    const float inset = r * (1.0f - std::sqrt(0.5f));
    const bool inside = rect.w > 0.0f && rect.h > 0.0f && hole.w > 0.0f && hole.h > 0.0f &&
                        hole.x >= rect.x + inset && hole.y >= rect.y + inset &&
                        hole.x + hole.w <= rect.x + rect.w - inset &&
                        hole.y + hole.h <= rect.y + rect.h - inset;
    // With square corners, or a hole that is empty or does not fit, the full rect is painted and
    // the hole is ignored.
    if (r <= 0.0f || !inside) {
        AddRoundedRect(rect, radius, color, segmentsPerCorner);
        return;
    }
    TexVertex outer[64];
    const int perCorner = RoundedRectPoints(rect, r, segmentsPerCorner, outer);
    const int n = perCorner * 4;
    // The hole's corner facing each rounded corner, in the outline's order.
    const TexVertex near[4] = {{transform_.Apply({hole.x + hole.w, hole.y}), 0, 0},
                               {transform_.Apply({hole.x + hole.w, hole.y + hole.h}), 0, 0},
                               {transform_.Apply({hole.x, hole.y + hole.h}), 0, 0},
                               {transform_.Apply({hole.x, hole.y}), 0, 0}};
    const Color c[3] = {color, color, color};
    // Each rounded corner fans from the hole's corner facing it; each straight side is the
    // strip between the outline and the hole's side. The outline keeps the same points, so its
    // edge is the one AddRoundedRect draws.
    for (int corner = 0; corner < 4; ++corner) {
        const TexVertex& h = near[corner];
        const TexVertex& nextHole = near[(corner + 1) % 4];
        const int first = corner * perCorner;
        for (int i = first; i + 1 < first + perCorner; ++i) {
            const TexVertex t[3] = {h, outer[i], outer[i + 1]};
            EmitConvex(t, 3, c, 0);
        }
        // The strip along a side is a quad split into two triangles, and the modulo joins the last
        // corner to the first. With 6 points per corner that makes 4 * (5 + 2) = 28 triangles.
        const TexVertex& last = outer[first + perCorner - 1];
        const TexVertex& next = outer[(first + perCorner) % n];
        const TexVertex a[3] = {h, last, next};
        EmitConvex(a, 3, c, 0);
        const TexVertex b[3] = {h, next, nextHole};
        EmitConvex(b, 3, c, 0);
    }
}

void DrawList::AddCircle(Vec2 center, float radius, Color color, int segments) {
    AddEllipse(center, {radius, radius}, color, segments);
}

void DrawList::AddEllipse(Vec2 center, Vec2 radii, Color color, int segments) {
    if (!(radii.x > 0) || !(radii.y > 0)) return;
    // The larger radius sets the count, and 64 is what the arrays below hold.
    int n = std::min(SegmentsFor(std::max(radii.x, radii.y), segments), 64);
    TexVertex v[64];
    Color c[64];
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * Mathf::Pi * i / n;
        v[i] = {transform_.Apply({center.x + std::cos(a) * radii.x, center.y + std::sin(a) * radii.y}), 0, 0};
        c[i] = color;
    }
    EmitConvex(v, n, c, 0);
}

void DrawList::AddRing(Vec2 center, float radius, float thickness, Color color, int segments) {
    if (!(radius > 0) || !(thickness > 0)) return;
    // The thickness is centred on the radius: radius 10 and thickness 4 paint from 8 to 12. From
    // twice the radius on, the inner edge stays at the centre and the ring becomes a disc.
    float ro = radius + thickness * 0.5f, ri = std::max(0.0f, radius - thickness * 0.5f);
    int n = SegmentsFor(ro, segments);
    Color c[4] = {color, color, color, color};
    Vec2 prevO, prevI;
    // Runs up to n inclusive, so the last quad closes the ring. The first pass only stores the
    // starting points.
    for (int i = 0; i <= n; ++i) {
        float a = 2.0f * Mathf::Pi * i / n;
        Vec2 dir{std::cos(a), std::sin(a)};
        Vec2 o = transform_.Apply(center + dir * ro), in = transform_.Apply(center + dir * ri);
        if (i > 0) {
            TexVertex q[4] = {{prevI, 0, 0}, {prevO, 0, 0}, {o, 0, 0}, {in, 0, 0}};
            EmitConvex(q, 4, c, 0);
        }
        prevO = o;
        prevI = in;
    }
}

void DrawList::AddPie(Vec2 center, float radius, float startDegrees, float sweepDegrees, Color color,
                      int segments) {
    if (!(radius > 0) || sweepDegrees == 0.0f) return;
    // A negative sweep turns the other way; more than a full turn would paint over itself.
    sweepDegrees = std::clamp(sweepDegrees, -360.0f, 360.0f);
    // The sweep takes its share of a full circle's segments: where a circle gets 20, 90 degrees
    // gets 5 and 270 degrees gets 15.
    int total = std::max(
        1, static_cast<int>(std::ceil(SegmentsFor(radius, segments) * std::fabs(sweepDegrees) / 360.0f)));
    // Convex pieces of at most half a turn each.
    int pieces = std::fabs(sweepDegrees) > 180.0f ? 2 : 1;
    // Rounded up, so 15 segments in two pieces become 8 each. The limit of 60 keeps the centre and
    // 61 rim points within the arrays of 64. Splitting is needed because a slice of more than half
    // a turn is not convex, and EmitConvex relies on that.
    int perPiece = std::max(1, (total + pieces - 1) / pieces);
    perPiece = std::min(perPiece, 60);
    for (int p = 0; p < pieces; ++p) {
        float a0 = startDegrees + sweepDegrees * p / pieces;
        float sweep = sweepDegrees / pieces;
        TexVertex v[64];
        Color c[64];
        int n = 0;
        v[n] = {transform_.Apply(center), 0, 0};
        c[n++] = color;
        for (int i = 0; i <= perPiece; ++i) {
            float a = (a0 + sweep * i / perPiece) * Mathf::Deg2Rad;
            v[n] = {transform_.Apply({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius}), 0,
                    0};
            c[n++] = color;
        }
        EmitConvex(v, n, c, 0);
    }
}

void DrawList::AddPolygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    // Points after the first 1024 are left out.
    int n = static_cast<int>(std::min<std::size_t>(points.size(), 1024));
    if (n <= 64) {
        TexVertex v[64];
        Color c[64];
        for (int i = 0; i < n; ++i) {
            v[i] = {transform_.Apply(points[i]), 0, 0};
            c[i] = color;
        }
        EmitConvex(v, n, c, 0);
        return;
    }
    // Large polygons: fan triangles from the first point.
    Vec2 p0 = points[0];
    // Each triangle is added and clipped by itself: 100 points make 98 of them. As with the
    // smaller case, the fan from one point fits convex outlines.
    for (int i = 1; i + 1 < n; ++i) AddTriangle(p0, points[i], points[i + 1], color);
}

void DrawList::AddLine(Vec2 from, Vec2 to, float thickness, Color color) {
    Vec2 d = to - from;
    float len = d.Length();
    // Points this close together give no usable direction to divide out.
    if (len < 1e-6f || !(thickness > 0)) return;
    Vec2 dir = d / len;
    // Half the thickness at right angles to the line. The ends are cut flat at `from` and `to`,
    // and the thickness is in local units, so it scales with the transform.
    Vec2 n{-dir.y * thickness * 0.5f, dir.x * thickness * 0.5f};
    TexVertex v[4] = {{transform_.Apply(from + n), 0, 0},
                      {transform_.Apply(from - n), 0, 0},
                      {transform_.Apply(to - n), 0, 0},
                      {transform_.Apply(to + n), 0, 0}};
    Color c[4] = {color, color, color, color};
    EmitConvex(v, 4, c, 0);
}

// The line is open: the last point is not joined to the first, and the two ends get no round cap.
void DrawList::AddPolyline(std::span<const Vec2> points, float thickness, Color color) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        AddLine(points[i], points[i + 1], thickness, color);
        // Fill the joint so that bends have no notch.
        if (i + 2 < points.size()) AddCircle(points[i + 1], thickness * 0.5f, color, 8);
    }
}

// Always closed: the last point is joined back to the first. The stroke is centred on the outline,
// half inside and half outside.
void DrawList::AddPolygonOutline(std::span<const Vec2> points, float thickness, Color color) {
    const std::size_t n = points.size();
    if (n < 2 || !(thickness > 0)) return;
    float h = thickness * 0.5f;
    // Mitred joints: each corner is offset along the bisector of its two edge normals, with the
    // mitre limited to 3 half-thicknesses so that sharp spikes stay short.
    auto offsetAt = [&](std::size_t i) {
        Vec2 prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
        Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
        Vec2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x};
        Vec2 m = (n0 + n1).Normalized();
        // The cosine of half the turn at this corner. Dividing by it lengthens the offset so that
        // both edges keep their full width: a right angle has 0.707 and an offset of 1.41 h. Below
        // 1/3, or where the edges fold back and the normals cancel, the next edge's plain normal
        // is used instead.
        float cosHalf = Vec2::Dot(m, n1);
        if (m.SqrLength() < 1e-6f || cosHalf < 1.0f / 3.0f) return n1 * h;
        return m * (h / cosHalf);
    };
    Color c[4] = {color, color, color, color};
    Vec2 firstOff = offsetAt(0);
    Vec2 prevOff = firstOff;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        // Neighbouring quads share their corner offsets, so they meet without a gap. Reusing the
        // first offset at the end does the same for the closing corner.
        Vec2 nextOff = j == 0 ? firstOff : offsetAt(j);
        TexVertex q[4] = {{transform_.Apply(points[i] + prevOff), 0, 0},
                          {transform_.Apply(points[i] - prevOff), 0, 0},
                          {transform_.Apply(points[j] - nextOff), 0, 0},
                          {transform_.Apply(points[j] + nextOff), 0, 0}};
        EmitConvex(q, 4, c, 0);
        prevOff = nextOff;
    }
}

// Half the thickness lies outside `rect`: a line of 4 reaches 2 units beyond each side.
void DrawList::AddRectOutline(const Rect& rect, float thickness, Color color) {
    const Vec2 corners[4] = {{rect.x, rect.y},
                             {rect.x + rect.w, rect.y},
                             {rect.x + rect.w, rect.y + rect.h},
                             {rect.x, rect.y + rect.h}};
    AddPolygonOutline(corners, thickness, color);
}

void DrawList::AddQuadTextured(TextureId texture, const Rect& rect, Color tint, const Rect& uv) {
    float vTop = uv.y, vBottom = uv.y + uv.h;
    // Which local edge is the top on screen: y + h when y is flipped (y-up local units).
    bool flipped = transform_.Determinant() < 0;
    // With y up and a uv running from v = 0.25 to 0.5, the low edge gets 0.5 and the high edge
    // 0.25, so the image stands upright.
    float vAtLowY = flipped ? vBottom : vTop;
    float vAtHighY = flipped ? vTop : vBottom;
    float u0 = uv.x, u1 = uv.x + uv.w;
    TexVertex v[4] = {{transform_.Apply({rect.x, rect.y}), u0, vAtLowY},
                      {transform_.Apply({rect.x + rect.w, rect.y}), u1, vAtLowY},
                      {transform_.Apply({rect.x + rect.w, rect.y + rect.h}), u1, vAtHighY},
                      {transform_.Apply({rect.x, rect.y + rect.h}), u0, vAtHighY}};
    Color c[4] = {tint, tint, tint, tint};
    EmitConvex(v, 4, c, texture);
}

}  // namespace engine
