#include "engine/draw/Renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Screen.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Renderable.h"

namespace engine {

Renderer::Renderer(RenderBackend& backend)
    : previous_(current_),
      backend_(backend),
      skipStillFrames_(backend.HasPixels()),
      artCache_(backend),
      artCacheEnabled_(backend.HasPixels()),
      regroupBatches_(backend.HasPixels()) {
    current_ = this;
    TextRenderer& text = TextRenderer::Instance();
    if (!text.textureStore()) {
        text.SetTextureStore(&backend_);
        ownsTextStore_ = true;
    }
    collected_.reserve(1024);
    sortItems_.reserve(1024);
    order_.reserve(1024);
}

Renderer::~Renderer() {
    if (ownsTextStore_ && TextRenderer::Instance().textureStore() == &backend_)
        TextRenderer::Instance().SetTextureStore(nullptr);
    if (current_ == this) current_ = previous_;
}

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

namespace {

// Makes the art cache active (and the text renderer's atlas) while it lives.
struct ActiveCache {
    ArtCache* previous = ArtCache::Active();
    TextAtlas* previousAtlas = TextRenderer::Instance().atlas();
    explicit ActiveCache(ArtCache* cache) { ArtCache::SetActive(cache); }
    ~ActiveCache() {
        ArtCache::SetActive(previous);
        TextRenderer::Instance().SetAtlas(previousAtlas);
    }
    ActiveCache(const ActiveCache&) = delete;
    ActiveCache& operator=(const ActiveCache&) = delete;
};

}  // namespace

void Renderer::Prepare(const Pass& draw) {
    if (!artCacheEnabled_ || !draw) return;
    ActiveCache active(&artCache_);
    artCache_.FitOutput(Screen::width, Screen::height);
    TextRenderer::Instance().SetAtlas(&artCache_);
    const double budget = artCache_.frameBudget();
    const double textBudget = TextRenderer::Instance().frameBudget();
    artCache_.SetFrameBudget(0.0);
    TextRenderer::Instance().SetFrameBudget(0.0);
    artCache_.SetPreparing(true);
    shownList_.Clear();
    draw(shownList_);
    shownList_.Clear();
    artCache_.SetPreparing(false);
    artCache_.SetFrameBudget(budget);
    TextRenderer::Instance().SetFrameBudget(textBudget);
}

void Renderer::Build(const World& world) {
    // The art cache is active (and the text renderer's atlas) only while this frame is built.
    ActiveCache active(artCacheEnabled_ ? &artCache_ : nullptr);
    if (artCacheEnabled_) {
        artCache_.BeginFrame(Screen::width, Screen::height);
        TextRenderer::Instance().SetAtlas(&artCache_);
    }
    list_.Clear();
    order_.clear();
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);

    cameras_.clear();
    Camera::Collect(world, cameras_);
    Camera* main = Camera::main();
    if (main && &main->world() != &world) main = nullptr;
    if (!main && !cameras_.empty()) main = cameras_.front();
    clearColor_ = main ? main->letterboxColor : Color{8, 8, 12, 255};

    if (!cameras_.empty()) {
        collected_.clear();
        Renderable::Collect(world, collected_);
        sortItems_.clear();
        for (Renderable* r : collected_) sortItems_.push_back({r->sortingOrder, r->creationOrder(), r});
        std::sort(sortItems_.begin(), sortItems_.end(), [](const SortItem& a, const SortItem& b) {
            return a.order != b.order ? a.order < b.order : a.creation < b.creation;
        });
        for (const SortItem& item : sortItems_) order_.push_back(item.renderable);
    }

    // Cameras that share the window between them, with no bar or gap left: the first one's
    // background is the clear colour, and its part-window rect is left out.
    const Camera* clearing = ClearingCamera(w, h);
    if (clearing) clearColor_ = clearing->backgroundColor;

    for (Camera* camera : cameras_) {
        const Rect vp = camera->ViewportPixels();
        if (vp.w < 0.5f || vp.h < 0.5f) continue;
        RenderContext ctx{list_, *camera, camera->WorldToScreenMatrix(), camera->PixelsPerUnit(),
                          camera->VisibleWorldRect()};
        const bool culls = camera->cullRect.w > 0.0f && camera->cullRect.h > 0.0f;
        if (camera != clearing && (vp.x > 0.5f || vp.y > 0.5f || vp.w < w - 0.5f || vp.h < h - 0.5f ||
                                   camera->backgroundColor != clearColor_))
            AddBackground(*camera, vp, ctx, culls);

        list_.PushClipRect(vp);
        for (Renderable* renderable : order_) {
            if (culls && !camera->Draws(renderable->transform().position())) continue;
            list_.SetTransform({});
            renderable->Draw(ctx);
        }
        list_.PopClipRect();
    }

    for (const OverlayPass& p : passes_) {
        list_.SetTransform({});
        list_.SetBlendMode(BlendMode::Alpha);
        p.pass(list_);
        // A pass that leaves pushes behind must not spoil the next one.
        while (list_.clipDepth() > 0) list_.PopClipRect();
        while (list_.alphaDepth() > 0) list_.PopAlpha();
        while (list_.transformDepth() > 0) list_.PopTransform();
    }
    if (regroupBatches_) list_.RegroupBatches(Screen::width, Screen::height);
}

void Renderer::AddBackground(const Camera& camera, const Rect& viewport, RenderContext& ctx, bool culls) {
    // The viewport less what the camera's opaque pictures cover, as rects that meet edge to edge.
    background_.assign(1, viewport);
    constexpr std::size_t kMaxPieces = 64;
    for (Renderable* renderable : order_) {
        if (!renderable->visible || (culls && !camera.Draws(renderable->transform().position()))) continue;
        Rect cover;
        if (!renderable->OpaqueRect(ctx, cover)) continue;
        CutRect(background_, cover, pieces_);
        if (pieces_.size() > kMaxPieces) break;  // enough: the rest is drawn over
        background_.swap(pieces_);
    }
    for (const Rect& p : background_) list_.AddRect(p, camera.backgroundColor);
}

void Renderer::CutRect(const std::vector<Rect>& from, const Rect& cover, std::vector<Rect>& out) {
    const float cx1 = cover.x + cover.w, cy1 = cover.y + cover.h;
    out.clear();
    for (const Rect& p : from) {
        const float px1 = p.x + p.w, py1 = p.y + p.h;
        if (cover.x >= px1 || cx1 <= p.x || cover.y >= py1 || cy1 <= p.y) {
            out.push_back(p);
            continue;
        }
        const float y0 = std::max(p.y, cover.y), y1 = std::min(py1, cy1);
        if (cover.y > p.y) out.push_back({p.x, p.y, p.w, cover.y - p.y});
        if (cy1 < py1) out.push_back({p.x, cy1, p.w, py1 - cy1});
        if (cover.x > p.x) out.push_back({p.x, y0, cover.x - p.x, y1 - y0});
        if (cx1 < px1) out.push_back({cx1, y0, px1 - cx1, y1 - y0});
    }
}

const Camera* Renderer::ClearingCamera(float width, float height) {
    const Camera* first = nullptr;
    background_.assign(1, Rect{0.0f, 0.0f, width, height});
    for (const Camera* camera : cameras_) {
        const Rect vp = camera->ViewportPixels();
        if (vp.w < 0.5f || vp.h < 0.5f) continue;
        if (!first) first = camera;
        CutRect(background_, vp, pieces_);
        background_.swap(pieces_);
    }
    for (const Rect& gap : background_)
        if (gap.w >= 0.5f && gap.h >= 0.5f) return nullptr;  // a bar or a gap shows the clear colour
    // One camera over the whole window draws its background as it always has.
    const Rect vp = first ? first->ViewportPixels() : Rect{};
    if (vp.x <= 0.5f && vp.y <= 0.5f && vp.w >= width - 0.5f && vp.h >= height - 0.5f) return nullptr;
    return first;
}

Renderer::Change Renderer::CompareWithShown(Rect& damage) const {
    if (!presented_ || invalid_ || !(clearColor_ == shownClear_) ||
        backend_.textureGeneration() != shownTextures_ || shownWidth_ != Screen::width ||
        shownHeight_ != Screen::height)
        return Change::Whole;
    const auto& v = list_.vertices();
    const auto& idx = list_.indices();
    const auto& b = list_.batches();
    if (v.size() != shownVertices_.size() || idx.size() != shownIndices_.size() ||
        b.size() != shownBatches_.size())
        return Change::Whole;
    for (std::size_t k = 0; k < b.size(); ++k)
        if (b[k].texture != shownBatches_[k].texture || b[k].blend != shownBatches_[k].blend ||
            b[k].firstIndex != shownBatches_[k].firstIndex || b[k].indexCount != shownBatches_[k].indexCount)
            return Change::Whole;
    if (std::memcmp(idx.data(), shownIndices_.data(), idx.size() * sizeof(std::uint32_t)) != 0)
        return Change::Whole;
    static_assert(sizeof(DrawVertex) == 5 * sizeof(float), "vertices compare as bytes");
    if (std::memcmp(v.data(), shownVertices_.data(), v.size() * sizeof(DrawVertex)) == 0) return Change::None;
    // The pixels of every triangle with a changed vertex, where it was and where it is.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto cover = [&](const DrawVertex& p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    // Bit for bit: a vertex whose bits are the same draws the same pixels (a -0 for a 0 only
    // redraws a triangle that did not need it).
    auto same = [&](std::uint32_t k) {
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are what is compared
        return std::memcmp(&v[k], &shownVertices_[k], sizeof(DrawVertex)) == 0;
    };
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const std::uint32_t a = idx[i], c = idx[i + 1], d = idx[i + 2];
        if (same(a) && same(c) && same(d)) continue;
        for (std::uint32_t k : {a, c, d}) {
            cover(v[k]);
            cover(shownVertices_[k]);
        }
    }
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // Whole pixels, a margin for filtering and edge rules, inside the output.
    x0 = std::max(0.0f, std::floor(x0) - 2.0f);
    y0 = std::max(0.0f, std::floor(y0) - 2.0f);
    x1 = std::min(w, std::ceil(x1) + 2.0f);
    y1 = std::min(h, std::ceil(y1) + 2.0f);
    if (x1 <= x0 || y1 <= y0) return Change::None;  // changes wholly off screen
    damage = {x0, y0, x1 - x0, y1 - y0};
    // A change over most of the screen is drawn whole.
    return damage.w * damage.h > 0.5f * w * h ? Change::Whole : Change::Partial;
}

bool Renderer::Render(const World& world) {
    backend_.SyncScreen();
    Build(world);
    Rect damage;
    const Change change = skipStillFrames_ ? CompareWithShown(damage) : Change::Whole;
    const bool still = change == Change::None;
    if (still) {
        ++stillFrames_;
    } else {
        // A second of frames that all changed as a whole (a battle) stops keeping frames.
        wholeStreak_ = change == Change::Whole ? wholeStreak_ + 1 : 0;
        if (change == Change::Partial && backend_.KeepsFrame()) {
            backend_.BeginPartialFrame(clearColor_, damage);
            ++partialFrames_;
        } else {
            backend_.KeepNextFrame(wholeStreak_ < 60);
            backend_.BeginFrame(clearColor_);
        }
        backend_.Submit(list_);
        backend_.EndFrame();
        shownVertices_.assign(list_.vertices().begin(), list_.vertices().end());
        shownIndices_.assign(list_.indices().begin(), list_.indices().end());
        shownBatches_.assign(list_.batches().begin(), list_.batches().end());
        shownClear_ = clearColor_;
        shownWidth_ = Screen::width;
        shownHeight_ = Screen::height;
        presented_ = true;
        invalid_ = false;
    }
    TextRenderer::Instance().EndFrame();
    // Text freed just now changes the textures: the next frame is compared with that in mind.
    if (!still) shownTextures_ = backend_.textureGeneration();
    return !still;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
    if (!presented_) return backend_.SaveScreenshot(list_, clearColor_, path, error);
    shownList_.Clear();
    shownList_.CopyFrom(shownVertices_, shownIndices_, shownBatches_);
    return backend_.SaveScreenshot(shownList_, shownClear_, path, error);
}

}  // namespace engine
