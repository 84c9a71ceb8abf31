#pragma once
// The orthographic world camera. It looks at its Transform's position (rotation is ignored)
// and shows `orthographicSize` world units above and below that point: the visible height is
// 2 * orthographicSize, one world unit per board cell, y up.
//
// Aspect rule: the camera's view is the portrait reference area (720 x 1280) fitted into the
// window (scaled by min(w / 720, h / 1280), centred), the same area the letterboxed UI canvas
// covers, so world and UI line up at every window size. The view therefore always shows
// 2 * orthographicSize * 720 / 1280 units across; outside it the Renderer paints letterbox bars
// (`letterboxColor`) and draws no world. Screen points are window pixels, origin top-left, y
// down, as Screen and the fingers give them.
//
// `Camera::main()` is the enabled camera tagged "MainCamera" (else the first enabled camera) of
// the current world; the Renderer draws the world through it.

#include <vector>

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    float orthographicSize = 5.0f;
    Color backgroundColor{30, 34, 48, 255};
    Color letterboxColor{8, 8, 12, 255};

    static Camera* main();

    // The part of the window the world is drawn in (pixels, x, y top-left).
    Rect ViewportPixels() const;
    // Window pixels per world unit.
    float PixelsPerUnit() const;
    // The world rectangle the viewport shows (x, y lower-left).
    Rect VisibleWorldRect() const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // The world -> window pixels map (y flipped).
    Transform2D WorldToScreenMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Handle<Camera>> enabled_;
};

}  // namespace engine
