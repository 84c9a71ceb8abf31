#pragma once
// A frame's worth of coloured, optionally textured triangles in window pixels (origin top-left,
// y down), grouped in batches that a render backend can hand to the GPU in one call each.
// Whoever draws (sprites, tiles, particles, UI elements, art functions) adds shapes in its own
// local units; the list maps them through its current affine transform, multiplies their
// alpha by the current alpha multiplier and clips them on the CPU to the current clip rect, so
// the vertices stored are exactly what reaches the screen.
//
// The Renderer owns one list, clears it at the start of every frame and keeps its buffers, so
// once warm a frame allocates nothing. A batch ends when the texture or blend mode changes;
// clipping never breaks a batch. Push/pop calls must balance within a frame; popping an empty
// stack is reported and ignored. Not thread-safe.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// A texture made by a render backend; 0 means "no texture" (flat colour).
using TextureId = std::uint32_t;

enum class BlendMode { Alpha, Additive };

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Transform2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The linear part only (directions and lengths).
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Transform2D operator*(const Transform2D& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // Identity when the map is not invertible.
    Transform2D Inverse() const;
    // How many pixels one local unit spans (the geometric mean of the axis scales).
    float UniformScale() const;
    static constexpr Transform2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Transform2D Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Transform2D Rotation(float degrees);  // counter-clockwise in a y-up frame
};

struct DrawVertex {
    float x = 0, y = 0;  // window pixels
    Color color;
    float u = 0, v = 0;  // texture coordinates, 0..1, (0, 0) the texture's top-left
};

// A run of indices drawn with one texture and blend mode.
struct DrawBatch {
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawList {
public:
    DrawList();

    // Empties the list for a new frame; keeps the buffers' capacity. Resets the stacks.
    void Clear();

    // --- transform (local units -> pixels) ---
    void PushTransform();  // saves the current transform; pair with PopTransform
    void PopTransform();
    void Translate(Vec2 offset);
    void Rotate(float degrees);
    void Scale(Vec2 factors);
    void Scale(float factor) { Scale(Vec2{factor, factor}); }
    // Applies `local` before the current transform (current = current * local).
    void MultiplyTransform(const Transform2D& local);
    void SetTransform(const Transform2D& transform);
    const Transform2D& transform() const { return transform_; }

    // --- clipping (window pixels; each push intersects with the one below) ---
    void PushClipRect(const Rect& pixels);
    void PopClipRect();
    // The current clip in pixels (x, y top-left), or the unbounded rect when none is pushed.
    Rect clipRect() const;
    bool hasClip() const { return !clipStack_.empty(); }
    // Stack depths, for callers that must restore the list after foreign code drew into it.
    std::size_t clipDepth() const { return clipStack_.size(); }
    std::size_t alphaDepth() const { return alphaStack_.size(); }
    std::size_t transformDepth() const { return transformStack_.size(); }

    // --- opacity (multiplies into the alpha of every shape added) ---
    void PushAlpha(float factor);  // multiplies into the current multiplier
    void PopAlpha();
    float alpha() const { return alpha_; }

    void SetBlendMode(BlendMode mode);
    BlendMode blendMode() const { return blend_; }

    // --- shapes, in local units ---
    void AddTriangle(Vec2 p0, Vec2 p1, Vec2 p2, Color color);
    void AddRect(const Rect& rect, Color color);
    // A rect with per-corner colours: bottom (y) edge `low`, top (y + h) edge `high`.
    void AddRectGradient(const Rect& rect, Color low, Color high);
    void AddRoundedRect(const Rect& rect, float radius, Color color, int segmentsPerCorner = 0);
    // The same rounded rect less `hole`, a rect well inside it that an opaque shape drawn later
    // covers: the same outline, without blending the pixels nobody sees. A hole that reaches
    // the rounded corners draws the whole rounded rect.
    void AddRoundedRect(const Rect& rect, float radius, Color color, const Rect& hole,
                        int segmentsPerCorner = 0);
    void AddCircle(Vec2 center, float radius, Color color, int segments = 0);
    void AddEllipse(Vec2 center, Vec2 radii, Color color, int segments = 0);
    // A ring (an outlined circle) of the given thickness, centred on the radius.
    void AddRing(Vec2 center, float radius, float thickness, Color color, int segments = 0);
    // A filled pie slice from `startDegrees` counter-clockwise over `sweepDegrees`.
    void AddPie(Vec2 center, float radius, float startDegrees, float sweepDegrees, Color color,
                int segments = 0);
    // A convex polygon, points in either winding; fewer than 3 points draws nothing.
    void AddPolygon(std::span<const Vec2> points, Color color);
    void AddPolygon(std::initializer_list<Vec2> points, Color color) {
        AddPolygon(std::span<const Vec2>(points.begin(), points.size()), color);
    }
    // A closed outline around a polygon (any shape), `thickness` in local units.
    void AddPolygonOutline(std::span<const Vec2> points, float thickness, Color color);
    void AddRectOutline(const Rect& rect, float thickness, Color color);
    // A straight segment with square ends, `thickness` in local units.
    void AddLine(Vec2 from, Vec2 to, float thickness, Color color);
    // An open polyline with joined segments.
    void AddPolyline(std::span<const Vec2> points, float thickness, Color color);
    // A textured quad over `rect`; `uv` picks the part of the texture (u, v, w, h in 0..1).
    // The texture's top edge lands on the rect's top as seen on screen: the y + h edge when the
    // transform flips y (y-up local units, as for sprites and canvases), else the y edge.
    void AddQuadTextured(TextureId texture, const Rect& rect, Color tint = {}, const Rect& uv = {0, 0, 1, 1});

    // Moves batches of one texture and blend mode together where that cannot change the picture:
    // a batch joins the latest earlier batch of its kind when nothing drawn between the two
    // touches its pixels (its bounding box, a pixel wider, on a grid of `width` x `height`
    // window pixels; what lies outside counts as the border cells). Every triangle is kept, and
    // triangles that overlap keep their order. Fewer batches, fewer draw calls.
    void RegroupBatches(int width, int height);

    // Replaces the list's contents with these (a frame kept from before, drawn again).
    void CopyFrom(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                  std::span<const DrawBatch> batches);

    // --- raw access, for backends and tests ---
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    // The pixels a backend blends for this list on a `width` x `height` output: the area of
    // every triangle clipped to it, overlaps counted once per triangle (a frame's fragments).
    double CoveredPixels(int width, int height) const;
    // The same for one of its batches.
    double CoveredPixels(const DrawBatch& batch, int width, int height) const;
    // The segment count used for a circle of this many pixels of radius when 0 is passed.
    static int AutoSegments(float radiusPixels);

private:
    struct TexVertex {
        Vec2 p;
        float u, v;
    };
    // Adds a convex polygon already in pixels: clipped, faded, fanned into triangles.
    void EmitConvex(const TexVertex* points, int count, const Color* colors, TextureId texture);
    void EmitTriangleFast(const TexVertex* points, const Color* colors, TextureId texture);
    DrawBatch& BatchFor(TextureId texture);
    int SegmentsFor(float radiusLocal, int requested) const;
    // A rounded rect's outline into `out` (up to 64 points), corner by corner; returns the
    // points per corner.
    int RoundedRectPoints(const Rect& rect, float radius, int segmentsPerCorner, TexVertex* out) const;
    Color Fade(Color c) const;

    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawBatch> batches_;
    std::vector<Transform2D> transformStack_;
    std::vector<Rect> clipStack_;
    std::vector<float> alphaStack_;
    std::vector<Vec2> scratch_;
    // RegroupBatches' working space, kept between frames.
    struct RegroupSegment {
        std::uint32_t firstIndex, indexCount, group;
    };
    std::vector<int> regroupCells_;
    std::vector<RegroupSegment> regroupSegments_;
    std::vector<DrawBatch> regroupBatches_;
    std::vector<std::uint32_t> regroupIndices_;
    Transform2D transform_;
    float alpha_ = 1.0f;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
