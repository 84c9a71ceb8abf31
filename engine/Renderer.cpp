/*
 * Turns a world into one draw list and hands it to the backend. Build gathers the cameras, sorts
 * the renderables once, draws that order through each camera and then runs the overlay passes;
 * Render wraps it in the backend's frame. The vectors are members so that their storage is reused
 * from frame to frame. Live renderers are chained through `previous_`, with the newest as the
 * current one.
 */
#include "engine/Renderer.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Renderable.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace engine {

Renderer::Renderer(RenderBackend& backend) : previous_(current_), backend_(backend) {
    current_ = this;
    TextRenderer& text = TextRenderer::Instance();
    // An existing store is left alone, so a second renderer does not take over the first one's
    // text textures.
    if (!text.textureStore()) {
        text.SetTextureStore(&backend_);
        ownsTextStore_ = true;
    }
    collected_.reserve(1024);
    sortItems_.reserve(1024);
    order_.reserve(1024);
}

Renderer::~Renderer() {
    // Removes the store only if this renderer installed it and nobody has replaced it since.
    if (ownsTextStore_ && TextRenderer::Instance().textureStore() == &backend_)
        TextRenderer::Instance().SetTextureStore(nullptr);
    if (current_ == this) current_ = previous_;
}

// Passes with keys 0, 0 and 5 put a new pass of key 0 third. Ids count up and are not reused, so
// an old id cannot remove a newer pass.
int Renderer::AddOverlayPass(int sortKey, Pass pass) {
    int id = nextPassId_++;
    OverlayPass entry{id, sortKey, std::move(pass)};
    // Keep the list sorted by key, later additions after earlier ones with the same key.
    auto at = std::upper_bound(passes_.begin(), passes_.end(), sortKey,
                               [](int key, const OverlayPass& p) { return key < p.sortKey; });
    passes_.insert(at, std::move(entry));
    return id;
}

void Renderer::RemoveOverlayPass(int id) {
    std::erase_if(passes_, [id](const OverlayPass& p) { return p.id == id; });
}

void Renderer::Build(const World& world) {
    list_.Clear();
    order_.clear();
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);

    cameras_.clear();
    Camera::Collect(world, cameras_);
    Camera* main = Camera::main();
    // Camera::main() looks in the current world, which may not be the one being drawn; the first
    // collected camera then takes its place.
    if (main && &main->world() != &world) main = nullptr;
    if (!main && !cameras_.empty()) main = cameras_.front();
    clearColor_ = main ? main->letterboxColor : Color{8, 8, 12, 255};

    if (!cameras_.empty()) {
        collected_.clear();
        Renderable::Collect(world, collected_);
        sortItems_.clear();
        for (Renderable* r : collected_) sortItems_.push_back({r->sortingOrder, r->creationOrder(), r});
        // std::sort may reorder equal items, so creation order breaks ties and keeps overlapping
        // sprites from swapping between frames.
        std::sort(sortItems_.begin(), sortItems_.end(), [](const SortItem& a, const SortItem& b) {
            return a.order != b.order ? a.order < b.order : a.creation < b.creation;
        });
        for (const SortItem& item : sortItems_) order_.push_back(item.renderable);
    }

    for (Camera* camera : cameras_) {
        const Rect vp = camera->ViewportPixels();
        if (vp.w < 0.5f || vp.h < 0.5f) continue;
        // The background is skipped when the view fills the window, to within half a pixel, and
        // has the colour the window was cleared to.
        if (vp.x > 0.5f || vp.y > 0.5f || vp.w < w - 0.5f || vp.h < h - 0.5f ||
            camera->backgroundColor != clearColor_)
            list_.AddRect(vp, camera->backgroundColor);

        RenderContext ctx{list_, *camera, camera->WorldToScreenMatrix(), camera->PixelsPerUnit(),
                          camera->VisibleWorldRect()};
        list_.PushClipRect(vp);
        // A cull rectangle without width or height means no culling. The test uses the
        // renderable's position, not its extent.
        const bool culls = camera->cullRect.w > 0.0f && camera->cullRect.h > 0.0f;
        for (Renderable* renderable : order_) {
            if (culls && !camera->Draws(renderable->transform().position())) continue;
            list_.SetTransform({});
            renderable->Draw(ctx);
        }
        list_.PopClipRect();
    }

    // A pass must not add or remove passes while it runs, as that would change the vector being
    // looped over.
    for (const OverlayPass& p : passes_) {
        list_.SetTransform({});
        list_.SetBlendMode(BlendMode::Alpha);
        p.pass(list_);
        // A pass that leaves pushes behind must not spoil the next one.
        while (list_.clipDepth() > 0) list_.PopClipRect();
        while (list_.alphaDepth() > 0) list_.PopAlpha();
        while (list_.transformDepth() > 0) list_.PopTransform();
    }
}

void Renderer::Render(const World& world) {
    // The screen size must be current before Build, which lays out the viewports from it; Build in
    // turn sets the clear colour that BeginFrame needs.
    backend_.SyncScreen();
    Build(world);
    backend_.BeginFrame(clearColor_);
    backend_.Submit(list_);
    backend_.EndFrame();
    TextRenderer::Instance().EndFrame();
}

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
    return backend_.SaveScreenshot(path, error);
}

}  // namespace engine
