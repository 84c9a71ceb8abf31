#pragma once
// Turns text into textures. UI labels, world labels and debug overlays ask for a (utf-8 text,
// style) pair each frame; the first request rasterises it through the installed
// `TextRasterizer` (SDL_ttf in the app and in tests) and uploads the pixels through the
// installed `TextureStore` (the render backend); later requests with the same text and style
// return the cached texture without rasterising again. Entries not asked for during
// `evictAfterFrames` frames are freed by `EndFrame`.
//
// One renderer exists per process, reached through `TextRenderer::Instance()`; the app installs
// the rasteriser and the texture store at start-up and removes the store before the backend
// dies. Without a rasteriser (or when no font could be loaded) the error is logged once, sizes
// are estimated from the font size and no texture is made (texture 0), so layouts and tests
// still work. Sizes are in pixels. Not thread-safe.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/draw/DrawList.h"

namespace engine {

class DigitAtlas;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float fontSize = 24.0f;  // pixels
    Color color{255, 255, 255, 255};
    float maxWidth = 0.0f;              // wrap width in pixels; 0 = one line per '\n'
    TextAlign align = TextAlign::Left;  // of lines within the block
    float outline = 0.0f;               // outline thickness in pixels; 0 = none
    Color outlineColor{0, 0, 0, 255};
    bool bold = false;

    bool operator==(const TextStyle&) const = default;
};

// Pixels of rasterised text: RGBA8 (bytes r, g, b, a in memory), rows top to bottom.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The font side of text: measuring and rasterising. The SDL_ttf rasteriser lives in engine/sdl.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Whether a font is loaded and text can be rasterised.
    virtual bool Ready() const = 0;
    // Why it is not ready (names what is missing), empty when ready.
    virtual std::string Error() const = 0;
    // The size in pixels the text would take.
    virtual Vec2 Measure(std::string_view text, const TextStyle& style) = 0;
    // Rasterises; returns false (and leaves `out` empty) on failure.
    virtual bool Rasterize(std::string_view text, const TextStyle& style, TextImage& out) = 0;
    // Line height in pixels at a font size.
    virtual float LineHeight(float fontSize) = 0;
};

// Where text pixels become textures; the render backends implement it.
class TextureStore {
public:
    virtual ~TextureStore() = default;
    // A texture from RGBA8 pixels (rows top to bottom, `width * 4` bytes each); 0 on failure.
    virtual TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    // Replaces the `width` x `height` block of a texture's pixels whose top-left is at (x, y);
    // false when the store cannot (the caller then makes whole textures instead).
    virtual bool UpdateTexture(TextureId texture, int x, int y, int width, int height,
                               const std::uint8_t* rgba) {
        (void)texture, (void)x, (void)y, (void)width, (void)height, (void)rgba;
        return false;
    }
};

// One rasterised text: its texture (0 when none could be made), the part of it the text takes
// (u, v, w, h in 0..1) and its size in pixels. Text packed into an atlas keeps only its ink:
// `ink` is the part of the size's box (pixels from its top-left) that `uv` holds, the rest
// being clear; a caller draws `uv` over `ink` and lays the text out by `size`.
struct TextTexture {
    TextureId texture = 0;
    Vec2 size{};
    Rect uv{0, 0, 1, 1};
    Rect ink{};  // empty: the whole size
};

// Shared textures that small text may be packed into beside pictures, so that a label drawn
// over a picture needs no texture of its own (and no draw call of its own). The Renderer's art
// cache is one; it tells the text renderer (`ForgetAtlas`) before it lets its textures go.
class TextAtlas {
public:
    virtual ~TextAtlas() = default;
    // Copies `width` x `height` RGBA8 pixels into a shared texture; false when there is no room
    // (the text then gets a texture of its own).
    virtual bool Pack(int width, int height, const std::uint8_t* rgba, TextureId& texture, Rect& uv) = 0;
};

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    static TextRenderer& Instance();

    // Installs the font side; drops every cached entry.
    void SetRasterizer(std::unique_ptr<TextRasterizer> rasterizer);
    TextRasterizer* rasterizer() const { return rasterizer_.get(); }
    // Installs (or, with null, removes) the texture side; frees the cached textures of the old one.
    void SetTextureStore(TextureStore* store);
    TextureStore* textureStore() const { return store_; }

    // The atlas new small text is packed into, or null (each text its own texture); the
    // Renderer installs its art cache while it builds a frame.
    void SetAtlas(TextAtlas* atlas) { atlas_ = atlas; }
    TextAtlas* atlas() const { return atlas_; }
    // Drops every text packed into `atlas` (its textures are about to go); asked again, such
    // text is rasterised anew.
    void ForgetAtlas(const TextAtlas* atlas);

    // The result stays valid until the next EndFrame, ClearCache, ForgetAtlas or Set* call.

    // The texture for text in a style: cached, rasterised only when not in the cache. The
    // texture holds the text alone (`uv` is the whole texture).
    const TextTexture& Get(std::string_view text, const TextStyle& style);
    // The same for a caller that draws `uv` of the texture: small text may then be packed into
    // the installed atlas.
    const TextTexture& GetPacked(std::string_view text, const TextStyle& style);
    // The size in pixels the text takes in the style (estimated without a font).
    Vec2 MeasureText(std::string_view text, const TextStyle& style);
    float LineHeight(float fontSize);

    // The digit atlases for numbers drawn with this renderer's font and store.
    DigitAtlas& digits();

    // Advances the frame counter and frees entries unused for `evictAfterFrames` frames.
    void EndFrame();
    // Frees every cached texture.
    void ClearCache();

    // How many times text was rasterised since start-up (a cache miss each).
    long long RasterizeCount() const { return rasterizeCount_; }
    // The time a frame may spend laying out and rasterising text it has not shown before
    // (milliseconds; 0, the default, sets no limit). Texts past it wait for a later frame.
    static constexpr double kPlayFrameBudget = 2.0;  // a game at 60 frames a second
    void SetFrameBudget(double milliseconds) { frameBudget_ = std::max(0.0, milliseconds); }
    double frameBudget() const { return frameBudget_; }
    bool FrameBudgetSpent() const { return frameBudget_ > 0.0 && frameSpent_ >= frameBudget_; }
    void AddFrameSpent(double milliseconds) { frameSpent_ += milliseconds; }
    std::size_t CachedCount() const { return cache_.size(); }
    // Whether real text can be rasterised.
    bool HasFont() const;

    int evictAfterFrames = 300;

private:
    struct Key {
        std::string text;
        TextStyle style;
        bool packed = false;  // asked for through GetPacked
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        TextTexture result;
        long long lastUsedFrame = 0;
        const TextAtlas* packedIn = nullptr;  // the atlas that owns the texture, or null
    };

    const TextTexture& Find(std::string_view text, const TextStyle& style, bool packed);
    // Packs the visible part of image_ into the atlas and notes where it lies in `result`.
    bool PackInk(TextTexture& result);
    Vec2 EstimateSize(std::string_view text, const TextStyle& style) const;
    void ReportMissingFontOnce();

    std::unique_ptr<TextRasterizer> rasterizer_;
    std::unique_ptr<DigitAtlas> digits_;
    TextureStore* store_ = nullptr;
    TextAtlas* atlas_ = nullptr;
    std::unordered_map<Key, Entry, KeyHash> cache_;
    Key probe_;  // reused look-up key (no allocation once its capacity fits)
    TextImage image_;
    std::vector<std::uint8_t> ink_;  // PackInk's copy of the visible part of image_
    long long frame_ = 0;
    long long rasterizeCount_ = 0;
    double frameBudget_ = 0.0, frameSpent_ = 0.0;
    bool reportedMissing_ = false;
};

}  // namespace engine
