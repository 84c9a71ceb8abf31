/*
 * Turns registry pictures into pixels on shared atlas pages, so that later draws of the same
 * picture need textured quads instead of triangles. Draw reduces the transform and context to a
 * key and looks it up. On a miss, Make records the picture into a scratch list, rasterises it on
 * the CPU, finds page space through Place and uploads it. Pack puts text bitmaps on the same
 * pages, trying first the page that Draw used last. BeginFrame must run before a frame's draws,
 * because it resets the budget and is where a full or outdated cache is emptied, before new quads
 * refer to its pages.
 */
#include "engine/draw/ArtCache.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/draw/TextRenderer.h"

namespace engine {

namespace {

// Neighbours on a page touch each other's borders, not each other's pixels, so sampling that
// strays up to a pixel past a picture's edge meets transparency.
constexpr int kPad = 1;  // transparent pixels around each picture in a page
// Still looks wider or taller than this are cut into tiles of this size, and see-through tiles
// are not drawn: a frame around the board costs its border, not its whole rectangle.
constexpr int kTile = 32;

// Key fields are compared exactly, so floats are rounded to whole steps first: with unit 1024, a
// scale of 1.5 becomes 1536, and float noise smaller than a step seldom makes a new look.
std::int32_t Fixed(float v, float unit) { return static_cast<std::int32_t>(std::lround(v * unit)); }

// Channels run from 0 to 1 with colour not multiplied by alpha. Floats are kept until the whole
// list is blended, so rounding to bytes happens once and not per triangle.
struct Pixel {
    float r, g, b, a;
};

// Straight-alpha "over": what the backends compute when they blend a shape onto the frame.
void Over(Pixel& d, float r, float g, float b, float a) {
    if (a <= 0.0f) return;
    // Half-opaque red over half-opaque black gives outA = 0.5 + 0.5 * 0.5 = 0.75 and red = 0.5 /
    // 0.75, about 0.67. The division brings the colour back to straight alpha.
    const float outA = a + d.a * (1.0f - a);
    if (outA <= 0.0f) return;
    const float k = d.a * (1.0f - a);
    d.r = (r * a + d.r * k) / outA;
    d.g = (g * a + d.g * k) / outA;
    d.b = (b * a + d.b * k) / outA;
    d.a = outA;
}

// Whether an edge from a to b is a top or left edge of a triangle wound clockwise on screen
// (y down): such edges own the pixel centres that lie exactly on them.
bool TopLeft(Vec2 a, Vec2 b) { return (a.y == b.y && b.x > a.x) || b.y < a.y; }

// Blends one triangle into `out`, a width by height window whose top-left pixel is (originX,
// originY) in list space. Coverage comes from three edge functions evaluated at pixel centres.
// Triangles must arrive in list order, since blending depends on it.
void RasterTriangle(const DrawVertex& v0, const DrawVertex& v1, const DrawVertex& v2, int originX,
                    int originY, int width, int height, std::vector<Pixel>& out) {
    Vec2 p0{v0.x - static_cast<float>(originX), v0.y - static_cast<float>(originY)};
    Vec2 p1{v1.x - static_cast<float>(originX), v1.y - static_cast<float>(originY)};
    Vec2 p2{v2.x - static_cast<float>(originX), v2.y - static_cast<float>(originY)};
    const DrawVertex* c0 = &v0;
    const DrawVertex* c1 = &v1;
    const DrawVertex* c2 = &v2;
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    // A triangle with no area covers nothing and would make the 1 / area below infinite; NaN or
    // infinite corners are dropped here too, before they are cast to int.
    if (area == 0.0f || !std::isfinite(area)) return;
    if (area < 0.0f) {  // make the winding one way round
        // Corners and their vertices swap together, so each weight still belongs to the right
        // colour. After this, inside means that all three edge values are positive or zero.
        std::swap(p1, p2);
        std::swap(c1, c2);
        area = -area;
    }
    // The bounding box is clamped to the window, so indices into `out` stay in range and a
    // triangle wholly outside leaves an empty box.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    if (x0 > x1 || y0 > y1) return;
    auto edge = [](Vec2 a, Vec2 b, float px, float py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    };
    // With positive area in y-down pixels the triangle runs clockwise on screen.
    const bool tl0 = TopLeft(p1, p2), tl1 = TopLeft(p2, p0), tl2 = TopLeft(p0, p1);
    const bool flat = c0->color == c1->color && c1->color == c2->color;
    const float inv = 1.0f / area;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            // Each weight is measured against the edge opposite its corner, so w0 belongs to p0.
            // The three add up to `area`, which is why multiplying by `inv` gives blend shares
            // that add up to 1.
            const float w0 = edge(p1, p2, px, py), w1 = edge(p2, p0, px, py), w2 = edge(p0, p1, px, py);
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            // Two triangles that share an edge run along it in opposite directions, so just one of
            // them owns a centre lying on it. Without this, a half-opaque shape would be blended
            // twice there and show a seam of alpha 0.75.
            if ((w0 == 0.0f && !tl0) || (w1 == 0.0f && !tl1) || (w2 == 0.0f && !tl2)) continue;
            Pixel& d = out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)];
            // One colour at all corners needs no interpolation, which saves work and avoids
            // rounding differences inside a flat shape.
            if (flat) {
                const Color c = c0->color;
                Over(d, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
                continue;
            }
            const float b0 = w0 * inv, b1 = w1 * inv, b2 = w2 * inv;
            auto mix = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c) {
                return (static_cast<float>(a) * b0 + static_cast<float>(b) * b1 +
                        static_cast<float>(c) * b2) /
                       255.0f;
            };
            Over(d, mix(c0->color.r, c1->color.r, c2->color.r), mix(c0->color.g, c1->color.g, c2->color.g),
                 mix(c0->color.b, c1->color.b, c2->color.b), mix(c0->color.a, c1->color.a, c2->color.a));
        }
    }
}

// Adding 0.5 before the cast rounds to nearest, so 0.5 becomes 128. The clamp keeps sums slightly
// outside 0 to 1 from wrapping around.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

}  // namespace

void RasterizeDrawList(const DrawList& list, int originX, int originY, int width, int height,
                       std::vector<std::uint8_t>& rgba) {
    // The buffer is resized and zeroed even for an empty window, so callers that reuse one vector
    // never see pixels of an earlier picture.
    rgba.assign(
        static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) * 4, 0);
    if (width <= 0 || height <= 0) return;
    std::vector<Pixel> acc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                           Pixel{0, 0, 0, 0});
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (const DrawBatch& b : list.batches()) {
        if (b.texture != 0 || b.blend != BlendMode::Alpha) continue;
        // The i + 2 test skips an incomplete triangle at the end of a batch: five indices yield
        // one triangle.
        for (std::uint32_t i = b.firstIndex; i + 2 < b.firstIndex + b.indexCount; i += 3)
            RasterTriangle(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], originX, originY, width, height, acc);
    }
    for (std::size_t i = 0; i < acc.size(); ++i) {
        const Pixel& p = acc[i];
        rgba[i * 4 + 0] = Byte(p.r);
        rgba[i * 4 + 1] = Byte(p.g);
        rgba[i * 4 + 2] = Byte(p.b);
        rgba[i * 4 + 3] = Byte(p.a);
    }
}

// Folds the key's fields in one after the other, with a multiply and shifts to spread small
// integers over the whole word. A field added to Key should be mixed in here too; equality would
// still tell the keys apart, but they would crowd the same buckets.
std::size_t ArtCache::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(k.entry) * 0x9E3779B97F4A7C15ull;
    auto mix = [&h](std::uint64_t v) {
        h = (h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2))) * 0xBF58476D1CE4E5B9ull;
    };
    mix(k.pose);
    mix(static_cast<std::uint32_t>(k.frame));
    mix(static_cast<std::uint32_t>(k.variant));
    mix(static_cast<std::uint32_t>(k.step));
    mix(k.tint);
    mix(static_cast<std::uint32_t>(k.fill));
    // The shift binds tighter than the bitwise or, so the fill method sits above the low eight
    // bits and the flips fill those bits.
    mix(static_cast<std::uint64_t>(k.fillMethod) << 8 | k.flips);
    mix(static_cast<std::uint32_t>(k.sizeX));
    mix(static_cast<std::uint32_t>(k.sizeY));
    mix(static_cast<std::uint32_t>(k.scaleX));
    mix(static_cast<std::uint32_t>(k.scaleY));
    mix(static_cast<std::uint32_t>(k.ppu));
    return static_cast<std::size_t>(h ^ (h >> 31));
}

ArtCache::ArtCache(TextureStore& store) : store_(store) { looks_.reserve(1024); }

// Unhooks the cache from the drawing code and the text renderer before its textures go. Both tests
// matter because another cache may have taken its place by now. Clear uses the store, so the store
// must outlive the cache.
ArtCache::~ArtCache() {
    if (active_ == this) active_ = nullptr;
    if (TextRenderer::Instance().atlas() == this) TextRenderer::Instance().SetAtlas(nullptr);
    Clear();
}

// Copies a text bitmap of width * height * 4 bytes onto a page and returns its texture and uv. On
// false the outputs are not set. The uv stays valid until Clear destroys the page.
bool ArtCache::Pack(int width, int height, const std::uint8_t* rgba, TextureId& texture, Rect& uv) {
    if (storeCannotUpdate_ || width <= 0 || height <= 0 || !rgba) return false;
    const int w = width + 2 * kPad, h = height + 2 * kPad;
    int page = -1, x = 0, y = 0;
    // Only the page of the last drawn look is tried at first, and only if it is of the current
    // kind, prepared or live. After Clear, lastDrawn_ is 0 and matches no page, since Place does
    // not keep a page without a texture.
    for (std::size_t i = 0; i < pages_.size() && page < 0; ++i)
        if (pages_[i].texture == lastDrawn_ && pages_[i].prepared == preparing_ &&
            PlaceOn(pages_[i], w, h, x, y))
            page = static_cast<int>(i);
    if (page < 0 && !Place(w, h, page, x, y)) return false;
    // The text inside a transparent border, as every look.
    pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    for (int row = 0; row < height; ++row)
        std::copy_n(rgba + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4,
                    static_cast<std::size_t>(width) * 4,
                    pixels_.begin() + (static_cast<std::ptrdiff_t>(row + kPad) * w + kPad) * 4);
    if (!store_.UpdateTexture(pages_[page].texture, x, y, w, h, pixels_.data())) return false;
    const float inv = 1.0f / static_cast<float>(kPageSize);
    texture = pages_[page].texture;
    // The uv leaves out the border, unlike a look's: text placed at x = 100 starts at 101 / 1024.
    uv = {static_cast<float>(x + kPad) * inv, static_cast<float>(y + kPad) * inv,
          static_cast<float>(width) * inv, static_cast<float>(height) * inv};
    return true;
}

// Looks, tiles, shared pixels and counts all refer to the pages or to each other, so they go
// together. Quads already recorded in a frame still name these textures, so don't call this
// between building and drawing one. Pose numbers and the running counters are kept.
void ArtCache::Clear() {
    TextRenderer::Instance().ForgetAtlas(this);
    lastDrawn_ = 0;
    for (const Page& p : pages_) store_.DestroyTexture(p.texture);
    pages_.clear();
    tiles_.clear();
    looks_.clear();
    byPixels_.clear();
    looksPerArt_.clear();
    full_ = false;
    ++stats_.clears;
    stats_.entries = 0;
    stats_.pages = 0;
}

void ArtCache::BeginFrame(int outputWidth, int outputHeight) {
    madeThisFrame_ = 0.0;
    deferring_ = false;
    FitOutput(outputWidth, outputHeight);
}

void ArtCache::FitOutput(int outputWidth, int outputHeight) {
    const std::uint64_t generation = ArtRegistry::Generation();
    // Looks are keyed by the addresses of registry entries, so none may be carried over once the
    // registry's generation changes. full_ is acted on here and not in Draw, because the current
    // frame's quads still use the pages.
    if (full_ || outputWidth != outputWidth_ || outputHeight != outputHeight_ || generation != generation_) {
        if (!looks_.empty() || !pages_.empty()) Clear();
        outputWidth_ = outputWidth;
        outputHeight_ = outputHeight;
        generation_ = generation;
    }
}

// A pose's number is its index in a list that only grows, so numbers held in keys keep their
// meaning. The search is linear and runs on each cached draw, which suits a small set of pose
// names.
std::uint32_t ArtCache::InternPose(std::string_view pose) {
    for (std::size_t i = 0; i < poses_.size(); ++i)
        if (poses_[i] == pose) return static_cast<std::uint32_t>(i);
    poses_.emplace_back(pose);
    return static_cast<std::uint32_t>(poses_.size() - 1);
}

// Fills a page in shelves from left to right, and a shelf is as tall as its tallest picture. With
// shelfX at 1000, a picture 34 wide would end at 1034, past 1024, so it starts the next shelf.
// Closed shelves are not revisited.
bool ArtCache::PlaceOn(Page& p, int w, int h, int& x, int& y) {
    int shelfX = p.shelfX, shelfY = p.shelfY, shelfHeight = p.shelfHeight;
    if (shelfX + w > kPageSize) {  // next shelf
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    // A look that fits nowhere leaves the shelves as they were, for the smaller looks after it.
    if (shelfY + h > kPageSize) return false;
    x = shelfX;
    y = shelfY;
    p.shelfX = shelfX + w;
    p.shelfY = shelfY;
    p.shelfHeight = std::max(shelfHeight, h);
    return true;
}

// Tries the pages of the current kind in order, then adds one. Both kinds count towards kMaxPages,
// so prepared pages leave fewer for live frames.
bool ArtCache::Place(int w, int h, int& page, int& x, int& y) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].prepared != preparing_ || !PlaceOn(pages_[i], w, h, x, y)) continue;
        page = static_cast<int>(i);
        return true;
    }
    if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
    // A new page is uploaded as transparent pixels, 4 MiB of them, so areas not yet packed hold
    // defined contents.
    std::vector<std::uint8_t> blank(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
    Page p;
    p.prepared = preparing_;
    p.texture = store_.CreateTexture(kPageSize, kPageSize, blank.data());
    if (!p.texture) return false;
    pages_.push_back(p);
    stats_.pages = static_cast<int>(pages_.size());
    // The second pass reaches the page just added. It is empty and of the right kind, so it has
    // room for any look Make sends, as larger ones were turned away there.
    return Place(w, h, page, x, y);
}

// Has three outcomes: a look with a texture, an `empty` one that draws nothing, or one with
// neither, which Draw shows as geometry. When the budget is the reason for the last, deferring_ is
// set so that Draw does not store the result.
ArtCache::Look ArtCache::Make(const ArtEntry& entry, const ArtContext& context, const Transform2D& linear) {
    Look look;
    scratch_.Clear();
    scratch_.SetTransform(linear);
    entry.draw(scratch_, context);
    const auto& vertices = scratch_.vertices();
    if (vertices.empty() || scratch_.indices().empty()) {
        look.empty = true;
        return look;
    }
    for (const DrawBatch& b : scratch_.batches())
        if (b.texture != 0 || b.blend != BlendMode::Alpha) return look;  // geometry it stays
    float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
    for (const DrawVertex& v : vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return look;
    // Rounding outwards keeps partly covered pixels: an extent from -3.2 to 5.1 gives x0 = -4 and
    // w = 10.
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    const int w = static_cast<int>(std::ceil(maxX)) - x0, h = static_cast<int>(std::ceil(maxY)) - y0;
    if (w <= 0 || h <= 0) {
        look.empty = true;
        return look;
    }
    if (w + 2 * kPad > kPageSize || h + 2 * kPad > kPageSize) return look;
    if (storeCannotUpdate_) return look;
    if (frameBudget_ > 0.0) {
        double fragments = 0.0;
        const auto& idx = scratch_.indices();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const DrawVertex &a = vertices[idx[i]], &b = vertices[idx[i + 1]], &c = vertices[idx[i + 2]];
            // Half the cross product is the triangle's area in pixels. Overlapping triangles count
            // each time, because each is blended.
            fragments += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
        }
        // Small looks (a unit's next step) are always made: only big ones wait for room.
        const double small = frameBudget_ / 8.0;
        // With a budget of 800, `small` is 100. After 750 fragments a look of 90 is still made,
        // while one of 120 waits. The first look of a frame passes whatever its size, so a picture
        // above the whole budget is not put off forever.
        if (madeThisFrame_ > 0.0 && fragments > small && madeThisFrame_ + fragments > frameBudget_) {
            deferring_ = true;
            return look;
        }
        madeThisFrame_ += fragments;
    }
    RasterizeDrawList(scratch_, x0 - kPad, y0 - kPad, w + 2 * kPad, h + 2 * kPad, pixels_);
    // Two looks of one picture with the same pixels share them: a breath too slight to move a
    // pixel leaves the frame as it was, so a still screen stays still.
    std::uint64_t hash = 1469598103934665603ull;
    for (std::uint8_t byte : pixels_) hash = (hash ^ byte) * 1099511628211ull;
    // Offset and size are part of the key because equal pixels at another offset would land
    // elsewhere on screen. A match returns before Place, so it takes no page space.
    const PixelsKey pixelsKey{&entry, hash, x0 - kPad, y0 - kPad, w + 2 * kPad, h + 2 * kPad};
    if (auto same = byPixels_.find(pixelsKey); same != byPixels_.end()) return same->second;
    int page = 0, px = 0, py = 0;
    if (!Place(w + 2 * kPad, h + 2 * kPad, page, px, py)) return look;
    const TextureId texture = pages_[static_cast<std::size_t>(page)].texture;
    if (!store_.UpdateTexture(texture, px, py, w + 2 * kPad, h + 2 * kPad, pixels_.data())) {
        Log::Warn("ArtCache: the texture store cannot update textures; pictures are drawn as shapes");
        // This stays set, even through Clear, so the warning is logged once and both Make and Pack
        // stop trying.
        storeCannotUpdate_ = true;
        return look;
    }
    // The runs of tiles, row by row, that hold a visible pixel: for still pictures only, so that
    // the looks of a cycling one (a unit's steps) are all one quad and a frame that changes
    // only its step draws over the last one in that place alone.
    const int lw = w + 2 * kPad, lh = h + 2 * kPad;
    if (entry.cache.kind == ArtCacheKind::Still && (lw > 2 * kTile || lh > 2 * kTile)) {
        const std::uint32_t first = static_cast<std::uint32_t>(tiles_.size());
        bool anyClear = false;
        for (int ty = 0; ty < lh; ty += kTile) {
            const int th = std::min(kTile, lh - ty);
            int runStart = -1;
            // The loop takes one step past the right edge, where `shows` stays false, to close a
            // run that reaches it. With lw = 70 the run from 64 is closed at tx = 96 and cut to 6
            // pixels wide.
            for (int tx = 0; tx < lw + kTile; tx += kTile) {
                bool shows = false;
                if (tx < lw) {
                    const int tw = std::min(kTile, lw - tx);
                    for (int y = ty; y < ty + th && !shows; ++y)
                        for (int x = tx; x < tx + tw; ++x)
                            if (pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(lw) +
                                         static_cast<std::size_t>(x)) *
                                            4 +
                                        3] != 0) {
                                shows = true;
                                break;
                            }
                }
                if (shows && runStart < 0) runStart = tx;
                if (!shows && tx < lw) anyClear = true;
                if (!shows && runStart >= 0) {
                    // Neighbouring visible tiles in a row merge into one rect: a 96 by 96 look
                    // whose only clear tile is the middle one needs four rects, not nine quads.
                    tiles_.push_back({runStart, ty, std::min(tx, lw) - runStart, th});
                    runStart = -1;
                }
            }
        }
        if (anyClear) {
            // Tiles pay off only if something can be skipped. Without a clear tile the list is cut
            // back to `first` and the look stays one quad.
            look.firstTile = first;
            look.tileCount = static_cast<std::uint32_t>(tiles_.size()) - first;
            if (look.tileCount == 0) look.empty = true;
        } else {
            tiles_.resize(first);
        }
    }
    const float inv = 1.0f / static_cast<float>(kPageSize);
    look.texture = texture;
    look.offsetX = x0 - kPad;
    look.offsetY = y0 - kPad;
    look.width = w + 2 * kPad;
    look.height = h + 2 * kPad;
    look.uv = {static_cast<float>(px) * inv, static_cast<float>(py) * inv,
               static_cast<float>(look.width) * inv, static_cast<float>(look.height) * inv};
    byPixels_.emplace(pixelsKey, look);
    return look;
}

// Looks are searched before pages, so a point on a page outside every look's rectangle is reported
// as text, even where nothing is packed.
std::string ArtCache::Describe(TextureId texture, float u, float v) const {
    for (const auto& [key, look] : looks_)
        if (look.texture == texture && u >= look.uv.x && u <= look.uv.x + look.uv.w && v >= look.uv.y &&
            v <= look.uv.y + look.uv.h)
            return ArtRegistry::IdOf(key.entry);
    for (const Page& p : pages_)
        if (p.texture == texture) return "text";
    return {};
}

// Draws from the cache when the transform and policy allow it, and otherwise calls entry.draw on
// the real list. Those direct calls pass the caller's `context` and not the adjusted `ctx`, so
// geometry shows the true time and not a cycle step.
void ArtCache::Draw(const ArtEntry& entry, DrawList& list, const ArtContext& context) {
    const Transform2D t = list.transform();
    const ArtCachePolicy& policy = entry.cache;
    // The linear part as a turn after a scale along the picture's own axes: an axis-aligned
    // picture is cached at its exact scale and lands on whole pixels; a turned one (a spinning
    // coin) at its scale rounded to about one per cent, and is drawn turned. A skewed one, or
    // one under a group fade, would not look the same from a texture.
    const bool axisAligned = t.b == 0.0f && t.c == 0.0f;
    float angle = 0.0f, scaleX = t.a, scaleY = t.d;
    bool usable = policy.kind != ArtCacheKind::None && list.alpha() >= 1.0f && std::isfinite(t.tx) &&
                  std::isfinite(t.ty) && std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) &&
                  std::isfinite(t.d);
    if (usable && !axisAligned) {
        // (a, b) is where the picture's x axis lands, so it gives the turn and the x scale;
        // turning (c, d) back gives the y scale and the skew. A quarter turn (0, 1, -1, 0) yields
        // scales 1 and 1 and skew 0. A mirrored picture shows up as a negative scaleY.
        angle = std::atan2(t.b, t.a);
        const float cs = std::cos(angle), sn = std::sin(angle);
        scaleX = std::hypot(t.a, t.b);
        scaleY = -t.c * sn + t.d * cs;
        const float skew = t.c * cs + t.d * sn;
        usable = scaleX > 0.0f && std::fabs(scaleY) > 0.0f && std::fabs(skew) <= 1e-3f * std::fabs(scaleY);
    }
    if (!usable) {
        if (policy.kind != ArtCacheKind::None) ++stats_.direct;
        entry.draw(list, context);
        return;
    }
    // The scale the look is made at.
    auto roundScale = [](float v) {
        // Steps are 1/64 of a doubling: 1.5 becomes 2^(37/64), about 1.493. A coin that turns with
        // slight float changes in scale thus keeps finding one look. The sign is put back because
        // mirroring belongs to the look.
        const float q = std::round(std::log2(std::fabs(v)) * 64.0f) / 64.0f;
        return std::copysign(std::exp2(q), v);
    };
    const float lookX = axisAligned ? scaleX : roundScale(scaleX);
    const float lookY = axisAligned ? scaleY : roundScale(scaleY);
    ArtContext ctx = context;
    int step = 0;
    const int steps = policy.StepsFor(context.pose);
    if (policy.kind == ArtCacheKind::Cycle && policy.period > 0.0f && steps > 0) {
        // With a period of 2, 8 steps and time 5.3, the phase is 1.3, the step 5 and the recorded
        // time 1.25. Negative times wrap, so -0.5 gives step 6. The min guards against a phase
        // that rounds up to the full period.
        float phase = std::fmod(context.time, policy.period);
        if (phase < 0.0f) phase += policy.period;
        step = std::min(steps - 1, static_cast<int>(phase / policy.period * static_cast<float>(steps)));
        ctx.time = static_cast<float>(step) * policy.period / static_cast<float>(steps);
    } else {
        // The key holds no time, so a picture that does not cycle must be recorded at a fixed one,
        // or its look would depend on when it was first drawn.
        ctx.time = 0.0f;
    }
    Key key;
    key.entry = &entry;
    key.pose = InternPose(context.pose);
    // Frame is cleared in both the context and the key when the pose ignores it, so a running
    // frame counter does not fill the cache with equal looks.
    if (!policy.ReadsFrameIn(context.pose)) ctx.frame = 0;
    key.frame = ctx.frame;
    key.variant = context.variant;
    key.step = step;
    key.tint = static_cast<std::uint32_t>(context.tint.r) | static_cast<std::uint32_t>(context.tint.g) << 8 |
               static_cast<std::uint32_t>(context.tint.b) << 16 |
               static_cast<std::uint32_t>(context.tint.a) << 24;
    key.fill = Fixed(context.fill, 4096.0f);
    key.fillMethod = static_cast<std::uint8_t>(context.fillMethod);
    key.flips = static_cast<std::uint8_t>((context.flipX ? 1 : 0) | (context.flipY ? 2 : 0));
    key.sizeX = Fixed(context.size.x, 1024.0f);
    key.sizeY = Fixed(context.size.y, 1024.0f);
    key.scaleX = Fixed(lookX, 1024.0f);
    key.scaleY = Fixed(lookY, 1024.0f);
    key.ppu = Fixed(context.pixelsPerUnit, 1024.0f);

    auto it = looks_.find(key);
    if (it == looks_.end()) {
        int& count = looksPerArt_[&entry];
        // The count drops back only with Clear, so an entry with ever-changing tints or sizes
        // can't fill the pages without end.
        if (count >= kMaxLooksPerArt) {
            ++stats_.direct;
            entry.draw(list, context);
            return;
        }
        ++count;
        ++stats_.misses;
        // The look is made without translation, so its pixels are relative to the picture's origin
        // and serve any position.
        const Transform2D linear{lookX, 0.0f, 0.0f, lookY, 0.0f, 0.0f};
        // Reset so that the flag read after Make speaks of this look and not of one deferred
        // earlier in the frame.
        deferring_ = false;
        Look look = Make(entry, ctx, linear);
        if (deferring_) {
            // Over this frame's budget: drawn as shapes now, made when a frame has room.
            --count;
            --stats_.misses;
            ++stats_.deferred;
            entry.draw(list, context);
            return;
        }
        if (!look.texture && !look.empty && !storeCannotUpdate_ &&
            static_cast<int>(pages_.size()) >= kMaxPages) {
            // Every page is full: this frame draws what is new as shapes, and the next frame
            // starts the cache again (this frame's quads still use the pages).
            full_ = true;
            --count;
            ++stats_.direct;
            entry.draw(list, context);
            return;
        }
        // Looks that are empty or must stay geometry are stored too, so the trial recording in
        // Make is not repeated for them on every draw.
        it = looks_.emplace(key, look).first;
        stats_.entries = looks_.size();
    } else {
        ++stats_.hits;
    }
    const Look& look = it->second;
    if (look.empty) return;
    if (!look.texture) {
        ++stats_.direct;
        entry.draw(list, context);
        return;
    }
    const Rect rect{static_cast<float>(look.offsetX), static_cast<float>(look.offsetY),
                    static_cast<float>(look.width), static_cast<float>(look.height)};
    list.PushTransform();
    if (axisAligned) {
        // The look was made at the exact scale, so at a whole-pixel origin each of its pixels
        // covers one screen pixel. With tx = 10.4 and offsetX = -4 the quad starts at 6.
        list.SetTransform(Transform2D::Translation({std::round(t.tx), std::round(t.ty)}));
    } else {
        // Look pixels -> the picture's local units at the look's scale -> the screen.
        const float cs = std::cos(angle), sn = std::sin(angle);
        // Makes up for the rounded scale: 1.5 over 1.493 stretches the look by about half a per
        // cent. Both scales have the same sign, so the factors are positive and the mirroring
        // already in the pixels is not applied twice.
        const float kx = scaleX / lookX, ky = scaleY / lookY;
        list.SetTransform({cs * kx, sn * kx, -sn * ky, cs * ky, t.tx, t.ty});
    }
    // Pack reads this to put a label on the same page as the picture beneath it.
    lastDrawn_ = look.texture;
    if (look.tileCount == 0) {
        // White leaves the texture as it is, since the tint went into the pixels when the look was
        // recorded.
        list.AddQuadTextured(look.texture, rect, Color{255, 255, 255, 255}, look.uv);
    } else {
        // Texture units per look pixel, used to cut each tile's uv out of the look's. Tiles use
        // the same offsets for position and uv, so together they show the same pixels as the
        // single quad would.
        const float sx = look.uv.w / static_cast<float>(look.width),
                    sy = look.uv.h / static_cast<float>(look.height);
        for (std::uint32_t i = look.firstTile; i < look.firstTile + look.tileCount; ++i) {
            const Tile& tile = tiles_[i];
            const float x = static_cast<float>(tile.x), y = static_cast<float>(tile.y);
            const float tw = static_cast<float>(tile.w), th = static_cast<float>(tile.h);
            list.AddQuadTextured(look.texture, {rect.x + x, rect.y + y, tw, th}, Color{255, 255, 255, 255},
                                 {look.uv.x + x * sx, look.uv.y + y * sy, tw * sx, th * sy});
        }
    }
    list.PopTransform();
}

}  // namespace engine
