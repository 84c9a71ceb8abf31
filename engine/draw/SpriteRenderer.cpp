/*
 * Draws one sprite: each draw culls it against the camera's view, finds its art through a
 * remembered registry entry, then sets up a transform and passes an ArtContext to the art
 * registry. The same entry and transform tell the Renderer which pixels the sprite is sure to
 * cover, so that it can leave them out of a camera's background.
 */
#include "engine/draw/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"

namespace engine {

ArtContext SpriteRenderer::MakeContext(float pixelsPerUnit) const {
    ArtContext ctx;
    ctx.size = size;
    ctx.tint = color;
    ctx.time = static_cast<float>(Time::time) + timeOffset;
    ctx.pose = pose;
    ctx.frame = frame;
    ctx.flipX = flipX;
    ctx.flipY = flipY;
    ctx.fill = fill;
    ctx.fillMethod = fillMethod;
    ctx.variant = variant;
    ctx.pixelsPerUnit = pixelsPerUnit;
    return ctx;
}

// A null result is remembered too, so an unknown id is searched for again only when the id or the
// registry's generation changes.
const ArtEntry* SpriteRenderer::Entry() {
    if (cachedGeneration_ != ArtRegistry::Generation() || cachedId_ != artId) {
        art_ = ArtRegistry::FindEntry(artId);
        cachedId_ = artId;
        cachedGeneration_ = ArtRegistry::Generation();
    }
    return art_;
}

bool SpriteRenderer::OpaqueRect(const RenderContext& context, Rect& pixels) {
    if (artId.empty() || color.a != 255 || fill < 1.0f) return false;
    const ArtEntry* entry = Entry();
    if (!entry || !entry->opaque) return false;
    const Transform2D toScreen = ObjectToScreen(transform(), context);
    if (toScreen.b != 0.0f || toScreen.c != 0.0f) return false;
    const Vec2 a = toScreen.Apply(offset - size * 0.5f), b = toScreen.Apply(offset + size * 0.5f);
    // Two pixels in from each edge: a cached picture lands on the nearest whole pixel and
    // leaves its edge pixels to the rasteriser's rule.
    constexpr float kInset = 2.0f;
    // A negative scale or a flipped axis can swap the corners, hence min and max. Corners at 10
    // and 50 give 12 to 48, so 36 pixels.
    const float x0 = std::min(a.x, b.x) + kInset, x1 = std::max(a.x, b.x) - kInset;
    const float y0 = std::min(a.y, b.y) + kInset, y1 = std::max(a.y, b.y) - kInset;
    if (!(x1 > x0) || !(y1 > y0)) return false;
    pixels = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (artId.empty() || color.a == 0) return;
    const Transform& t = transform();
    Vec2 scale = t.lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;

    // Cull by a circle around the art's bounds (rotation-proof), wider in world units where the
    // view squeezes places across but not pictures.
    const Transform2D toScreen = ObjectToScreen(t, context);
    const Vec2 centre = context.worldToScreen.Inverse().Apply(toScreen.Apply(offset));
    float radius =
        0.5f * std::sqrt(size.x * size.x * scale.x * scale.x + size.y * size.y * scale.y * scale.y);
    // A radius of 1 at 100 pixels per unit, with only 50 across, reaches 2 world units. The floor
    // avoids dividing by zero.
    const float across =
        radius * context.pixelsPerUnit / std::max(std::fabs(context.PixelsPerUnitX()), 1e-4f);
    const Rect& view = context.visibleWorld;
    if (centre.x + across < view.x || centre.x - across > view.x + view.w || centre.y + radius < view.y ||
        centre.y - radius > view.y + view.h)
        return;

    Entry();

    DrawList& list = context.list;
    list.PushTransform();
    list.SetTransform(toScreen);
    list.Translate(offset);
    // Mirroring after the translation flips the art about its own centre and leaves the offset as
    // it is.
    if (flipX || flipY) list.Scale(Vec2{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    // The geometric mean stands for both scales: 4 by 1 counts as 2.
    ArtContext ctx = MakeContext(context.pixelsPerUnit * std::sqrt(std::fabs(scale.x * scale.y)));
    if (art_)
        ArtRegistry::DrawEntry(*art_, list, ctx);
    else
        ArtRegistry::Draw(artId, list, ctx);  // logs the unknown id once, draws the placeholder
    list.PopTransform();
}

}  // namespace engine
