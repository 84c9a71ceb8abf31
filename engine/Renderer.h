#pragma once
// Draws one frame of a world. Each frame it fills its DrawList in this order:
//   1. clear      the window in the main camera's letterbox colour (no camera: all letterbox
//                 colour, no world);
//   2. world      for every enabled camera of the world, lowest depth first: its viewport in
//                 its background colour, then every listed Renderable of the world (sprites,
//                 tile maps, particles) that stands in its cull rectangle, seen through it,
//                 sorted by (sortingOrder, creation order), clipped to its viewport;
//   3. overlays   the registered overlay passes (the UI canvases, debug views), by sort key and
//                 then by the order they were added, each starting from window pixels with no
//                 clip and full alpha;
// then hands the list to the backend and ends the frame. It also ends the text renderer's
// frame, so that text unused for a while is freed.
//
// The app owns the Renderer and the backend (the backend outlives it). The Renderer installs
// its backend as the text renderer's texture store while it lives. `Renderer::Current()` is the
// most recently made live renderer (for screenshots from the automation console).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/RenderBackend.h"

namespace engine {

class Camera;
class Renderable;
class World;

class Renderer {
public:
    using Pass = std::function<void(DrawList&)>;

    explicit Renderer(RenderBackend& backend);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current() { return current_; }

    // Adds a pass drawn after the world, lower keys first; returns an id for RemoveOverlayPass.
    int AddOverlayPass(int sortKey, Pass pass);
    void AddOverlayPass(Pass pass) { AddOverlayPass(0, std::move(pass)); }
    void RemoveOverlayPass(int id);

    // Fills the draw list from the world and the overlay passes without submitting it.
    void Build(const World& world);
    // Builds, submits and presents one frame.
    void Render(const World& world);
    // The last finished frame to a PNG (see RenderBackend::SaveScreenshot).
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

    const DrawList& drawList() const { return list_; }
    RenderBackend& backend() const { return backend_; }
    // The renderables drawn in the last frame, in drawing order (each camera draws this list).
    const std::vector<Renderable*>& lastDrawOrder() const { return order_; }

private:
    struct OverlayPass {
        int id;
        int sortKey;
        Pass pass;
    };
    struct SortItem {
        int order;
        std::uint64_t creation;
        Renderable* renderable;
    };

    static inline Renderer* current_ = nullptr;
    Renderer* previous_ = nullptr;
    RenderBackend& backend_;
    bool ownsTextStore_ = false;
    DrawList list_;
    std::vector<Camera*> cameras_;
    std::vector<Renderable*> collected_;
    std::vector<SortItem> sortItems_;
    std::vector<Renderable*> order_;
    std::vector<OverlayPass> passes_;
    int nextPassId_ = 1;
    Color clearColor_;
};

}  // namespace engine
