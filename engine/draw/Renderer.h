#pragma once
// Draws one frame of a world. Each frame it fills its DrawList in this order:
//   1. clear      the window in the main camera's letterbox colour (no camera: all letterbox
//                 colour, no world);
//   2. world      for every enabled camera of the world, lowest depth first: its viewport in
//                 its background colour (but where a picture it draws says it covers that
//                 part opaque, Renderable::OpaqueRect), then every listed Renderable of the world (sprites,
//                 tile maps, particles) that stands in its cull rectangle, seen through it,
//                 sorted by (sortingOrder, creation order), clipped to its viewport;
//   3. overlays   the registered overlay passes (the UI canvases, debug views), by sort key and
//                 then by the order they were added, each starting from window pixels with no
//                 clip and full alpha;
// then hands the list to the backend and ends the frame. It also ends the text renderer's
// frame, so that text unused for a while is freed.
//
// A frame that would look exactly like the last presented one (the same draw list, clear
// colour, output size and textures) is neither submitted nor presented, when the backend makes
// pixels: a still screen costs its build and nothing more. A frame that differs from the last
// one only in some triangles (the same batches and indices, some vertices moved or recoloured)
// is drawn over the kept frame inside the pixels those triangles covered before and cover now,
// when the backend keeps its frame. `Invalidate` makes the next frame present whatever it
// holds, whole (the window was uncovered or resized).
//
// Pictures of the art registry are drawn through the Renderer's art cache (ArtCache.h) while it
// builds, when the cache is on: by default with a backend that makes pixels, off with the
// headless one (whose draw lists tests read shape by shape). With such a backend the finished
// list is also regrouped into fewer batches where no overlap forbids it.
//
// The app owns the Renderer and the backend (the backend outlives it). The Renderer installs
// its backend as the text renderer's texture store while it lives. `Renderer::Current()` is the
// most recently made live renderer (for screenshots from the automation console).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/draw/ArtCache.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/RenderBackend.h"

namespace engine {

class Camera;
class Renderable;
class World;
struct RenderContext;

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
    // Runs `draw` into a scratch list with the art cache and the text atlas active and no frame
    // budget, and throws the list away: the pictures it drew are cached from then on (a scene
    // prepares the panels it may show while it loads). Nothing when the cache is off.
    void Prepare(const Pass& draw);
    // Builds one frame and, unless it looks like the last presented one, submits and presents it.
    // True when it was presented.
    bool Render(const World& world);
    // The next Render presents even if nothing has changed.
    void Invalidate() { invalid_ = true; }
    // Frames that Render built but did not present, since the Renderer was made.
    long long stillFrames() const { return stillFrames_; }
    // Frames that were presented drawing only the part that changed.
    long long partialFrames() const { return partialFrames_; }
    // The last presented frame to a PNG (see RenderBackend::SaveScreenshot).
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

    const DrawList& drawList() const { return list_; }
    // Whether pictures are drawn once into textures and reused (see above).
    void SetArtCacheEnabled(bool enabled) { artCacheEnabled_ = enabled; }
    bool artCacheEnabled() const { return artCacheEnabled_; }
    const ArtCache& artCache() const { return artCache_; }
    // How many fragments of new pictures one frame may rasterise (ArtCache::SetFrameBudget);
    // none by default. kPlayFrameBudget suits a game at 60 frames a second: a few
    // milliseconds of the CPU, so that the first look at a screen full of new pictures
    // spreads over a few frames.
    static constexpr double kPlayFrameBudget = 200000.0;
    void SetArtCacheFrameBudget(double fragments) { artCache_.SetFrameBudget(fragments); }
    // Whether the finished list's batches are regrouped into fewer draw calls where that cannot
    // change the picture (DrawList::RegroupBatches): by default with a backend that makes pixels.
    void SetRegroupBatches(bool regroup) { regroupBatches_ = regroup; }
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
    // How this frame's list compares with the last presented one: the same, different only
    // inside `damage` (window pixels), or different as a whole.
    enum class Change { None, Partial, Whole };
    Change CompareWithShown(Rect& damage) const;
    // A camera's background over `viewport`, except where an opaque picture it draws covers it.
    void AddBackground(const Camera& camera, const Rect& viewport, RenderContext& ctx, bool culls);
    // `from` less `cover`, as rects that meet edge to edge, into `out`.
    static void CutRect(const std::vector<Rect>& from, const Rect& cover, std::vector<Rect>& out);
    // The first camera drawn, when it covers part of the window and the cameras' viewports
    // leave no part of it uncovered; else null.
    const Camera* ClearingCamera(float width, float height);

    DrawList list_;
    // What the last presented frame was made of.
    std::vector<DrawVertex> shownVertices_;
    std::vector<std::uint32_t> shownIndices_;
    std::vector<DrawBatch> shownBatches_;
    Color shownClear_;
    int shownWidth_ = 0, shownHeight_ = 0;
    std::uint64_t shownTextures_ = 0;
    bool presented_ = false;
    bool invalid_ = false;
    bool skipStillFrames_ = false;
    long long stillFrames_ = 0;
    long long partialFrames_ = 0;
    int wholeStreak_ = 0;  // frames in a row that changed as a whole
    DrawList shownList_;   // rebuilt from the above for a screenshot; Prepare's scratch list too
    ArtCache artCache_;
    bool artCacheEnabled_ = false;
    bool regroupBatches_ = false;
    std::vector<Camera*> cameras_;
    std::vector<Renderable*> collected_;
    std::vector<SortItem> sortItems_;
    std::vector<Renderable*> order_;
    std::vector<OverlayPass> passes_;
    std::vector<Rect> background_, pieces_;  // AddBackground's rects, kept between frames
    int nextPassId_ = 1;
    Color clearColor_;
};

}  // namespace engine
