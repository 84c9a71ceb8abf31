#pragma once
// An orthographic world camera. It looks at its Transform's position (rotation is ignored) and
// shows `orthographicSize` world units above and below that point: the visible height is
// 2 * orthographicSize, one world unit per board cell, y up.
//
// Aspect rule: the screen area of every camera is the portrait reference area (720 x 1280)
// fitted into the window (scaled by min(w / 720, h / 1280), centred), the same area the
// letterboxed UI canvas covers, so world and UI line up at every window size; outside it the
// Renderer paints letterbox bars (`letterboxColor`) and draws no world. `viewportRect` takes a
// part of that area (fractions of it, from its top-left corner), so that several cameras can
// share the screen: a board above, a battle lane below. The view shows as many units across
// as the viewport's shape gives, unless `orthographicWidth` says how many: then the horizontal
// scale differs from the vertical one, and pictures keep their shape at the vertical scale
// (their places squeeze, the figures do not) - a long strip shown whole with figures still
// big enough to read. Screen points are window pixels, origin top-left, y down, as Screen and
// the fingers give them.
//
// `Camera::main()` is the enabled camera tagged "MainCamera" (else the first enabled camera) of
// the current world: fingers are read through it. The Renderer draws the world through every
// enabled camera of the world, lowest `depth` first, each in its own viewport.

#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/draw/DrawList.h"

namespace engine {

class World;

class Camera : public Component {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    float orthographicSize = 5.0f;
    // World units across the viewport; 0: as many as the viewport's shape gives.
    float orthographicWidth = 0.0f;
    // The part of the reference area this camera draws in, as fractions (x, y from the top-left).
    Rect viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Cameras are drawn in increasing depth; equal depths in the order they were enabled.
    float depth = 0.0f;
    // When not empty, the camera draws only the renderables whose object stands inside this
    // world rectangle (x, y lower-left), however far their pictures reach: cameras that split
    // the world between them each draw their own part and nothing of the other's.
    Rect cullRect{};
    Color backgroundColor{30, 34, 48, 255};
    Color letterboxColor{8, 8, 12, 255};

    static Camera* main();
    // The enabled cameras of `world` in drawing order (lowest depth first), appended to `out`.
    static void Collect(const World& world, std::vector<Camera*>& out);
    // The camera a world point is seen through: of the enabled cameras of the current world
    // whose view holds it and that draw what stands there, the one drawn last (highest depth);
    // else the main camera (null without any camera).
    static Camera* Showing(Vec2 world);

    // Whether the camera draws what stands at world point `place` (inside `cullRect`, if set).
    bool Draws(Vec2 place) const {
        return cullRect.w <= 0.0f || cullRect.h <= 0.0f || cullRect.Contains(place);
    }
    // The part of the window the world is drawn in (pixels, x, y top-left).
    Rect ViewportPixels() const;
    // Window pixels per world unit, vertically: the scale pictures are drawn at.
    float PixelsPerUnit() const;
    // Window pixels per world unit across (PixelsPerUnit unless `orthographicWidth` is set).
    float PixelsPerUnitX() const;
    // The world rectangle the viewport shows (x, y lower-left).
    Rect VisibleWorldRect() const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // The world -> window pixels map (y flipped; x scaled by PixelsPerUnitX).
    Transform2D WorldToScreenMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Handle<Camera>> enabled_;
};

}  // namespace engine
