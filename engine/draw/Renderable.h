#pragma once
// The base of every component the Renderer draws in the world: sprites, tile maps and particle
// systems. A renderable is listed while it is active and enabled (OnEnable/OnDisable keep a
// process-wide list, so the Renderer never scans every component), and is drawn once per
// frame by the Renderer, sorted by (sortingOrder, creation order): higher orders and, for
// equal orders, later-made renderables lie on top. Subclasses that override OnEnable or
// OnDisable must call the base versions.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/draw/DrawList.h"

namespace engine {

class Camera;

// What a renderable needs to draw itself for one camera. Places go through `worldToScreen`,
// which may scale x and y differently (a squeezed strip); pictures are drawn at the vertical
// scale, `pixelsPerUnit`, whatever the horizontal one, so that they keep their shape.
struct RenderContext {
    DrawList& list;
    const Camera& camera;
    Transform2D worldToScreen;  // world units (y up) -> window pixels (y down)
    float pixelsPerUnit = 1.0f;
    Rect visibleWorld;  // the world rectangle the camera shows (x, y lower-left)

    // Window pixels per world unit across; pixelsPerUnit unless the view is squeezed.
    float PixelsPerUnitX() const { return worldToScreen.a; }
    // The map of a picture's units onto the screen for a picture placed at `world`: unrotated,
    // unscaled, y up, at the picture scale.
    Transform2D PictureAt(Vec2 world) const {
        return Transform2D::Translation(worldToScreen.Apply(world)) *
               Transform2D::Scaling({pixelsPerUnit, -pixelsPerUnit});
    }
};

class Renderable : public Component {
public:
    Renderable();
    ~Renderable() override;

    int sortingOrder = 0;
    bool visible = true;

    // Increases with every renderable made; breaks ties between equal sorting orders.
    std::uint64_t creationOrder() const { return creationOrder_; }
    // Draws into `context.list`; called by the Renderer once per frame while listed and visible.
    virtual void Draw(RenderContext& context) = 0;
    // A window-pixel rect inside which this renderable's next Draw for `context` will paint
    // every pixel opaque, when it has one: the Renderer leaves its camera's background out
    // there. False (the default) when it cannot say.
    virtual bool OpaqueRect(const RenderContext& context, Rect& pixels);
    // Appends the listed renderables of `world` (unsorted) to `out`.
    static void Collect(const World& world, std::vector<Renderable*>& out);
    // The transform of an object's local space (world units) onto the screen.
    static Transform2D ObjectToScreen(const Transform& transform, const Transform2D& worldToScreen);
    // The same for a camera's context: the object's picture at its place, in its own shape
    // even where the camera squeezes places across.
    static Transform2D ObjectToScreen(const Transform& transform, const RenderContext& context);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    static inline std::vector<Renderable*> listed_;
    static inline std::uint64_t nextCreationOrder_ = 1;
    std::uint64_t creationOrder_;
    std::size_t listIndex_ = SIZE_MAX;
};

}  // namespace engine
