/*
 * Works out where each camera draws in the window, at what scale, and which camera applies to a
 * world or a point. OnEnable and OnDisable keep a static list of handles in enabling order; main,
 * Collect and Showing walk it and filter it through Usable. The pixel geometry starts from
 * ViewportPixels and is computed afresh on each call, so a resized window or a changed field takes
 * effect at once.
 */
#include "engine/draw/Camera.h"

#include <algorithm>

#include "engine/base/Screen.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The null test comes first because a handle may yield no camera.
bool Usable(const Camera* c, const World* world) {
    return c && &c->world() == world && c->isActiveAndEnabled() && !c->IsBeingDestroyed();
}

}  // namespace

Camera* Camera::main() {
    World* world = World::Current();
    Camera* first = nullptr;
    for (const Handle<Camera>& h : enabled_) {
        Camera* c = h.Get();
        if (!Usable(c, world)) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::Collect(const World& world, std::vector<Camera*>& out) {
    // Sorts just the part added here, so cameras the caller already had in `out` keep their
    // places.
    const std::size_t from = out.size();
    for (const Handle<Camera>& h : enabled_)
        if (Camera* c = h.Get(); Usable(c, &world)) out.push_back(c);
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Camera* Camera::Showing(Vec2 point) {
    World* world = World::Current();
    Camera* best = nullptr;
    for (const Handle<Camera>& h : enabled_) {
        Camera* c = h.Get();
        if (!Usable(c, world) || !c->Draws(point) || !c->VisibleWorldRect().Contains(point)) continue;
        // With >= the later enabled camera wins a tie, matching Collect, whose stable sort puts it
        // last and so on top.
        if (!best || c->depth >= best->depth) best = c;
    }
    return best ? best : main();
}

void Camera::OnEnable() {
    // Sweeps out dead handles before adding, and a camera enabled again goes to the end of the
    // order.
    std::erase_if(enabled_, [](const Handle<Camera>& h) { return !h; });
    enabled_.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(enabled_, [this](const Handle<Camera>& h) { return !h || h.Get() == this; });
}

Rect Camera::ViewportPixels() const {
    float w = static_cast<float>(std::max(1, Screen::width));
    float h = static_cast<float>(std::max(1, Screen::height));
    // A 1440 x 1280 window gives min(2, 1) = 1: an area of 720 x 1280 starting at x = 360.
    float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    float vw = kReferenceWidth * scale, vh = kReferenceHeight * scale;
    const Rect& part = viewportRect;
    return {(w - vw) * 0.5f + part.x * vw, (h - vh) * 0.5f + part.y * vh, std::max(part.w, 0.0f) * vw,
            std::max(part.h, 0.0f) * vh};
}

// A viewport 1280 pixels high with orthographicSize 5 gives 1280 / 10 = 128 pixels per unit.
float Camera::PixelsPerUnit() const {
    float size = std::max(1e-4f, orthographicSize);
    return std::max(ViewportPixels().h, 1e-4f) / (2.0f * size);
}

float Camera::PixelsPerUnitX() const {
    if (orthographicWidth <= 0.0f) return PixelsPerUnit();
    return std::max(ViewportPixels().w, 1e-4f) / std::max(1e-4f, orthographicWidth);
}

Rect Camera::VisibleWorldRect() const {
    Rect vp = ViewportPixels();
    Vec2 c = transform().position();
    float hw = vp.w / PixelsPerUnitX() * 0.5f, hh = vp.h / PixelsPerUnit() * 0.5f;
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

Transform2D Camera::WorldToScreenMatrix() const {
    const float ppu = PixelsPerUnit(), ppuX = PixelsPerUnitX();
    const Vec2 c = transform().position();
    const Vec2 centre = ViewportPixels().Center();
    return {ppuX, 0, 0, -ppu, centre.x - c.x * ppuX, centre.y + c.y * ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

// The inverse of WorldToScreenMatrix written out by hand; the two must change together.
Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const float ppu = PixelsPerUnit(), ppuX = PixelsPerUnitX();
    const Vec2 c = transform().position();
    const Vec2 centre = ViewportPixels().Center();
    return {c.x + (screen.x - centre.x) / ppuX, c.y - (screen.y - centre.y) / ppu};
}

}  // namespace engine
