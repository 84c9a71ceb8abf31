/*
 * Keeps the list of enabled cameras and converts between world units and window pixels. Every
 * conversion builds on ViewportPixels and PixelsPerUnit, so drawing and picking agree.
 */
#include "engine/Camera.h"

#include <algorithm>

#include "engine/Screen.h"
#include "engine/World.h"

namespace engine {

// The list is shared by all worlds, hence the world check. It runs in the order cameras were
// enabled, so enabling a camera again moves it to the back.
Camera* Camera::main() {
    World* world = World::Current();
    Camera* first = nullptr;
    for (const Handle<Camera>& h : enabled_) {
        Camera* c = h.Get();
        if (!c || &c->world() != world || !c->isActiveAndEnabled() || c->IsBeingDestroyed()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable() {
    std::erase_if(enabled_, [](const Handle<Camera>& h) { return !h; });
    enabled_.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(enabled_, [this](const Handle<Camera>& h) { return !h || h.Get() == this; });
}

Rect Camera::ViewportPixels() const {
    // At least one pixel, so a window of size zero cannot give a scale of 0 and later divisions by
    // zero.
    float w = static_cast<float>(std::max(1, Screen::width));
    float h = static_cast<float>(std::max(1, Screen::height));
    // A 1440 x 1280 window gives min(2, 1) = 1: a view 720 wide with bars of 360 on each side.
    float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    float vw = kReferenceWidth * scale, vh = kReferenceHeight * scale;
    return {(w - vw) * 0.5f, (h - vh) * 0.5f, vw, vh};
}

float Camera::PixelsPerUnit() const {
    float size = std::max(1e-4f, orthographicSize);
    // With size 5 and a view 1280 high, 1280 / 10 = 128 pixels per unit.
    return ViewportPixels().h / (2.0f * size);
}

Rect Camera::VisibleWorldRect() const {
    Rect vp = ViewportPixels();
    float ppu = PixelsPerUnit();
    Vec2 c = transform().position();
    float hw = vp.w / ppu * 0.5f, hh = vp.h / ppu * 0.5f;
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

Transform2D Camera::WorldToScreenMatrix() const {
    Rect vp = ViewportPixels();
    float ppu = PixelsPerUnit();
    Vec2 c = transform().position();
    Vec2 centre = vp.Center();
    return {ppu, 0, 0, -ppu, centre.x - c.x * ppu, centre.y + c.y * ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    Rect vp = ViewportPixels();
    float ppu = PixelsPerUnit();
    Vec2 c = transform().position();
    Vec2 centre = vp.Center();
    // The inverse of WorldToScreenMatrix; change both together.
    return {c.x + (screen.x - centre.x) / ppu, c.y - (screen.y - centre.y) / ppu};
}

}  // namespace engine
