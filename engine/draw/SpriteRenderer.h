#pragma once
// Draws one piece of registered art at its object's place in the world. The art is drawn with
// its origin at the object's position (plus `offset`), y up, filling `size` world units before
// the object's scale and rotation; `color` tints it, `pose` and `frame` choose the picture the
// art draws (the Animator or game code set them), flipX/flipY mirror it. The sprite belongs to
// its object and is drawn by the Renderer every frame while active, enabled and `visible`.
// Sprites whose bounds lie wholly outside the camera's view are skipped.

#include <cstdint>
#include <string>

#include "engine/draw/ArtRegistry.h"
#include "engine/draw/Renderable.h"

namespace engine {

class SpriteRenderer : public Renderable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string art, Vec2 spriteSize = {1.0f, 1.0f})
        : artId(std::move(art)), size(spriteSize) {}

    std::string artId;
    Color color{255, 255, 255, 255};
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{};  // local units, added before scale and rotation
    bool flipX = false;
    bool flipY = false;
    std::string pose;
    int frame = 0;
    float fill = 1.0f;
    ArtFillMethod fillMethod = ArtFillMethod::Horizontal;
    int variant = 0;
    // Seconds added to the art's clock (so that a crowd does not bob in step).
    float timeOffset = 0.0f;

    void Draw(RenderContext& context) override;
    // Inside its bounds, less two pixels a side, when its art is opaque and it is drawn
    // unturned, untinted in alpha and unfilled.
    bool OpaqueRect(const RenderContext& context, Rect& pixels) override;
    // The art context this sprite would draw with now.
    ArtContext MakeContext(float pixelsPerUnit) const;

private:
    // The registered entry of artId, looked up again when the id or the registry changes.
    const ArtEntry* Entry();

    const ArtEntry* art_ = nullptr;  // cached look-up of artId
    std::string cachedId_;
    std::uint64_t cachedGeneration_ = 0;
};

}  // namespace engine
