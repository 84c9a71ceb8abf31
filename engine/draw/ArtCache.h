#pragma once
// Pictures of the art registry drawn once into textures and then drawn as one quad each.
//
// A picture whose registered cache policy allows it (see ArtCachePolicy in ArtRegistry.h) is
// recorded the first time it is asked for at a given look (id, pose, frame, variant, mirroring,
// tint, fill, size and pixel scale, and for a cycling picture the step of its cycle), rasterised
// on the CPU into RGBA pixels exactly as the backend would blend its triangles, and packed into
// an atlas page; from then on that look costs one textured quad whose origin lands on the
// nearest whole pixel. What cannot be told apart from the live drawing is never cached: a
// picture drawn under a rotation or skew, with a group fade below full, one that draws textures
// of its own or additive shapes, or one larger than an atlas page. Those are drawn as geometry,
// as they always were.
//
// The Renderer owns one cache over its backend's texture store and makes it the active cache
// while it builds a frame; with no active cache every picture is drawn as geometry (tests that
// draw into a bare DrawList see the shapes). The cache empties itself when the output size or
// the art registry changes, and when its pages are full. Main thread only.
//
// The pages also take small text (as the text renderer's atlas while a frame is built): a new
// text goes onto the page of the picture drawn just before it when there is room, so that a
// label and the plate or button under it share one texture and can share one draw call.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/TextRenderer.h"

namespace engine {

class TextureStore;

// Rasterises every triangle of `list` whose pixels fall inside the `width` x `height` window
// whose top-left corner is at (`originX`, `originY`) in the list's pixel space, blending them in
// order with straight alpha over a transparent start, into `rgba` (rows top to bottom). Pixels
// are sampled at their centres with the top-left rule. Textured and additive batches are skipped.
void RasterizeDrawList(const DrawList& list, int originX, int originY, int width, int height,
                       std::vector<std::uint8_t>& rgba);

class ArtCache final : public TextAtlas {
public:
    struct Stats {
        long long hits = 0;       // pictures drawn from the cache
        long long misses = 0;     // pictures recorded and rasterised
        long long direct = 0;     // pictures drawn as geometry although a policy allowed caching
        long long deferred = 0;   // new looks left for a later frame by the frame budget
        long long clears = 0;     // times the whole cache was emptied
        std::size_t entries = 0;  // looks cached now
        int pages = 0;            // atlas textures in use
    };

    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 12;
    // A picture with more looks than this in the cache draws its further looks as geometry.
    static constexpr int kMaxLooksPerArt = 1024;

    explicit ArtCache(TextureStore& store);
    ~ArtCache() override;
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // The cache the drawing code uses now, or null (pictures are drawn as geometry).
    static ArtCache* Active() { return active_; }
    static void SetActive(ArtCache* cache) { active_ = cache; }

    // How much new rasterising one frame may do: once the looks made in a frame have blended
    // this many fragments (the first look of a frame is always made), further new looks are
    // drawn as geometry in that frame and made in a later one (but looks of an eighth of the
    // budget or less are always made), so that a screen full of
    // pictures seen for the first time costs no frame a stall. 0: no limit.
    void SetFrameBudget(double fragments) { frameBudget_ = fragments; }
    double frameBudget() const { return frameBudget_; }
    // While on, new looks go onto pages of their own: pictures made ahead of time (a hidden
    // panel's) keep off the pages that the frames being drawn share, so that those stay few.
    void SetPreparing(bool preparing) { preparing_ = preparing; }
    // Draws one picture of `entry` with `context` through `list`'s current transform.
    void Draw(const ArtEntry& entry, DrawList& list, const ArtContext& context);
    // Starts a frame's budget; empties the cache when the output size or the art registry has
    // changed since the last call.
    void BeginFrame(int outputWidth, int outputHeight);
    // Only the emptying part of BeginFrame (before looks are made outside a frame).
    void FitOutput(int outputWidth, int outputHeight);
    // Frees every texture and forgets every look (and the text packed beside them).
    void Clear();
    // TextAtlas: onto the page of the look drawn last when it has room, else any page's.
    bool Pack(int width, int height, const std::uint8_t* rgba, TextureId& texture, Rect& uv) override;

    const Stats& stats() const { return stats_; }
    // The art id of the cached look whose pixels hold texture point (`u`, `v`) of `texture`,
    // "text" for packed text, or "" (for reports of where a frame's pixels go; slow).
    std::string Describe(TextureId texture, float u, float v) const;

private:
    struct Key {
        const ArtEntry* entry = nullptr;
        std::uint32_t pose = 0;  // interned pose name
        std::int32_t frame = 0, variant = 0, step = 0;
        std::uint32_t tint = 0;
        std::int32_t fill = 0;  // 1/4096ths
        std::uint8_t fillMethod = 0, flips = 0;
        std::int32_t sizeX = 0, sizeY = 0;    // 1/1024ths of a local unit
        std::int32_t scaleX = 0, scaleY = 0;  // 1/1024ths of a pixel per local unit
        std::int32_t ppu = 0;                 // 1/1024ths
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Look {
        TextureId texture = 0;  // 0: drawn as geometry (or nothing, when `empty`)
        Rect uv{};
        int offsetX = 0, offsetY = 0;  // the picture's top-left pixel relative to its origin
        int width = 0, height = 0;
        bool empty = false;
        // A large look with see-through areas is drawn as the runs of its tiles that show
        // something (`tileCount` rects from `firstTile` in `tiles_`, look pixels); 0: one quad.
        std::uint32_t firstTile = 0, tileCount = 0;
    };
    struct Tile {
        int x, y, w, h;
    };
    // A picture's rasterised pixels, by their hash and place.
    struct PixelsKey {
        const ArtEntry* entry = nullptr;
        std::uint64_t hash = 0;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const PixelsKey&) const = default;
    };
    struct PixelsKeyHash {
        std::size_t operator()(const PixelsKey& k) const {
            return static_cast<std::size_t>(
                k.hash ^ (reinterpret_cast<std::uintptr_t>(k.entry) * 0x9E3779B97F4A7C15ull));
        }
    };
    struct Page {
        TextureId texture = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        bool prepared = false;  // holds looks made ahead of their first frame
    };

    std::uint32_t InternPose(std::string_view pose);
    Look Make(const ArtEntry& entry, const ArtContext& context, const Transform2D& linear);
    // Finds room for a w x h picture on a page of its kind (prepared while preparing_, else
    // live); false when every page is full.
    bool Place(int w, int h, int& page, int& x, int& y);
    // The same on one page's open shelf only.
    bool PlaceOn(Page& p, int w, int h, int& x, int& y);

    static inline ArtCache* active_ = nullptr;
    TextureStore& store_;
    std::unordered_map<Key, Look, KeyHash> looks_;
    std::unordered_map<const ArtEntry*, int> looksPerArt_;
    std::vector<std::string> poses_;
    std::vector<Page> pages_;
    std::vector<Tile> tiles_;
    std::unordered_map<PixelsKey, Look, PixelsKeyHash> byPixels_;
    bool storeCannotUpdate_ = false;
    bool full_ = false;        // every page is full: the next frame starts again
    TextureId lastDrawn_ = 0;  // the page of the look drawn last
    DrawList scratch_;
    std::vector<std::uint8_t> pixels_;
    int outputWidth_ = 0, outputHeight_ = 0;
    double frameBudget_ = 0.0;
    bool preparing_ = false;      // looks go onto pages of their own (SetPreparing)
    double madeThisFrame_ = 0.0;  // fragments rasterised for new looks since BeginFrame
    bool deferring_ = false;      // the budget ran out in this frame
    std::uint64_t generation_ = 0;
    Stats stats_;
};

}  // namespace engine
