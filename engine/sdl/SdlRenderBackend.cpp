/*
 * Draws the game's draw lists through an SDL renderer, into the window or into a texture of the
 * same size. Create and ForWindow both finish in Open; after that a frame runs from BeginFrame or
 * BeginPartialFrame through Submit to EndFrame, which presents it. Submit draws into whichever
 * render target is set, so screenshots and the window icon use it too. When a frame went through
 * target_, kept_ is set, and partial frames and ReadFrame depend on those kept pixels. Textures
 * are known outside by ids that index textures_.
 */
#include "engine/sdl/SdlRenderBackend.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/sdl/PngCodec.h"

namespace engine {

static_assert(sizeof(Color) == sizeof(SDL_Color), "DrawVertex colours are handed to SDL as they are");
// Submit points SDL at the colour inside each vertex; it must follow two floats, at byte 8.
static_assert(offsetof(DrawVertex, color) == 2 * sizeof(float));

namespace {

SDL_BlendMode ToSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// The log gets the text even when the caller passes no `error`, and it must get it before the
// string is moved away.
void SetError(std::string* error, std::string text) {
    Log::Error("Renderer: {}", text);
    if (error) *error = std::move(text);
}

}  // namespace

// The backend object exists before anything is opened, so each early return lets its destructor
// undo what was done so far. SDL counts subsystem starts, so every backend can pair its own start
// with its own stop.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(const SdlRenderOptions& options,
                                                           std::string* error) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SetError(error, std::string("SDL video could not start: ") + SDL_GetError());
        return nullptr;
    }
    backend->videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), flags);
    if (!window) {
        SetError(error, std::string("the window could not be opened: ") + SDL_GetError());
        return nullptr;
    }
    if (!backend->Open(window, true, options.vsync, options.software, error)) return nullptr;
    return backend;
}

// The window stays the caller's: the destructor does not close it, and it has to outlive the
// backend, whose renderer is tied to it.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window, bool vsync,
                                                              std::string* error) {
    if (!window) {
        SetError(error, "no window to draw into");
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SetError(error, std::string("SDL video could not start: ") + SDL_GetError());
        return nullptr;
    }
    backend->videoStarted_ = true;
    if (!backend->Open(window, false, vsync, false, error)) return nullptr;
    return backend;
}

// Window and ownership are stored before anything can fail, so the destructor closes an owned
// window even when no renderer can be made.
bool SdlRenderBackend::Open(SDL_Window* window, bool ownsWindow, bool vsync, bool software,
                            std::string* error) {
    window_ = window;
    ownsWindow_ = ownsWindow;
    // SDL reads the batching hint when a renderer is created and the scale quality when a texture
    // is, so both are set ahead of them.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : 0;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    // Second try, without vsync, for machines where no accelerated renderer starts. It is skipped
    // when software was asked for, since that has just failed.
    if (!renderer_ && !software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        SetError(error, std::string("no SDL renderer for the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        Log::Info("Renderer: SDL '{}' on video driver '{}'", info.name ? info.name : "?",
                  SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
    return true;
}

// The order matters: textures belong to the renderer and the renderer to the window, so they go in
// that order, with the video subsystem last. The text renderer is unhooked first, and only if it
// still uses this backend, so that a store set by another one stays in place.
SdlRenderBackend::~SdlRenderBackend() {
    if (TextRenderer::Instance().textureStore() == this) TextRenderer::Instance().SetTextureStore(nullptr);
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    textures_.clear();
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (ownsWindow_ && window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Counted in pixels, which on a high-DPI display can exceed the window's size in points. Without a
// renderer the result is 0, so the drawing methods raise it to at least 1.
int SdlRenderBackend::OutputWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::OutputHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// An output of 2560 pixels in a window 1280 points wide gives a ratio of 2, which the mouse input
// multiplies by. If the output size is zero, the last known screen size stays and the ratio falls
// back to 1.
void SdlRenderBackend::SyncScreen() const {
    int w = 0, h = 0, ww = 0, wh = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (w > 0 && h > 0) {
        Screen::width = w;
        Screen::height = h;
    }
    Screen::pixelRatio = ww > 0 && w > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
}

// Keeps the texture while the size is unchanged, and its pixels with it. A new texture has
// undefined contents, so whoever asks for one must clear it before drawing.
bool SdlRenderBackend::EnsureTarget(int width, int height) {
    if (target_ && targetW_ == width && targetH_ == height) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target_) {
        Log::Error("Renderer: no {} x {} frame texture: {}", width, height, SDL_GetError());
        targetW_ = targetH_ = 0;
        return false;
    }
    // Without blending, EndFrame's copy replaces the window's pixels whatever alpha the frame
    // holds.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    targetW_ = width;
    targetH_ = height;
    return true;
}

void SdlRenderBackend::BeginFrame(Color clear) {
    // Only the per-frame counts start again; the frame total and the number of live textures run
    // on.
    stats_.batches = stats_.triangles = stats_.vertices = 0;
    const int w = std::max(1, OutputWidth()), h = std::max(1, OutputHeight());
    // If the target cannot be made, the frame goes straight to the window; EndFrame then leaves
    // kept_ false.
    drawingToTarget_ = keepNext_ && EnsureTarget(w, h);
    SDL_SetRenderTarget(renderer_, drawingToTarget_ ? target_ : nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

// Every batch is drawn from the one shared vertex array, its indices counting from the start of
// that array. A batch with firstIndex 6 and indexCount 6 draws the third and fourth triangles.
// Batches go out in list order, so later ones cover earlier ones. One that SDL refuses is logged
// and skipped without stopping the rest.
void SdlRenderBackend::Submit(const DrawList& list) {
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    if (vertices.empty() || indices.empty()) return;
    const DrawVertex* v = vertices.data();
    const int stride = static_cast<int>(sizeof(DrawVertex));
    const int vertexCount = static_cast<int>(vertices.size());
    for (const DrawBatch& b : list.batches()) {
        if (b.indexCount == 0) continue;
        SDL_Texture* texture = b.texture ? Texture(b.texture) : nullptr;
        if (b.texture && !texture) continue;  // freed or never made: draw nothing rather than a flat box
        // SDL takes the blend mode from the texture for textured geometry and from the renderer's
        // draw state for plain geometry, so it is set where it will be read.
        if (texture)
            SDL_SetTextureBlendMode(texture, ToSdl(b.blend));
        else
            SDL_SetRenderDrawBlendMode(renderer_, ToSdl(b.blend));
        int rc = SDL_RenderGeometryRaw(renderer_, texture, &v->x, stride,
                                       reinterpret_cast<const SDL_Color*>(&v->color), stride,
                                       texture ? &v->u : nullptr, stride, vertexCount,
                                       indices.data() + b.firstIndex, static_cast<int>(b.indexCount), 4);
        if (rc != 0) {
            Log::Warn("Renderer: a batch of {} triangles was refused: {}", b.indexCount / 3, SDL_GetError());
            continue;
        }
        ++stats_.batches;
        stats_.triangles += static_cast<int>(b.indexCount / 3);
    }
    // The whole list is counted once, however many batches share its vertices.
    stats_.vertices += vertexCount;
}

// Redraws only `damage` on top of the last frame, which works only if target_ still holds that
// frame at the present output size. Otherwise, as on the first frame or after a resize, it becomes
// a full frame drawn into the target, so that the next call has pixels to build on. The caller
// must therefore submit a list that can fill the whole picture.
void SdlRenderBackend::BeginPartialFrame(Color clear, const Rect& damage) {
    const int w = std::max(1, OutputWidth()), h = std::max(1, OutputHeight());
    if (!hasFrame_ || !kept_ || !target_ || targetW_ != w || targetH_ != h) {
        keepNext_ = true;
        BeginFrame(clear);
        return;
    }
    stats_.batches = stats_.triangles = stats_.vertices = 0;
    drawingToTarget_ = true;
    SDL_SetRenderTarget(renderer_, target_);
    const SDL_Rect r{static_cast<int>(damage.x), static_cast<int>(damage.y), static_cast<int>(damage.w),
                     static_cast<int>(damage.h)};
    // The clip stays set until EndFrame, so whatever Submit draws outside the damaged area leaves
    // the kept pixels alone.
    SDL_RenderSetClipRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    // SDL_RenderClear ignores the clip rectangle and would wipe the whole kept frame, so the area
    // is filled instead.
    SDL_RenderFillRect(renderer_, &r);
}

// Lifts the clip before copying, since the whole target has to reach the window: after a present,
// the back buffer cannot be relied on to hold the previous picture.
void SdlRenderBackend::EndFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (drawingToTarget_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    }
    // Remembers whether this frame's pixels are still in target_; a frame drawn straight to the
    // window cannot be read or built on later.
    kept_ = drawingToTarget_;
    drawingToTarget_ = false;
    SDL_RenderPresent(renderer_);
    hasFrame_ = true;
    ++stats_.frames;
}

// Works only between frames, and only when the last one was kept in the target; otherwise it
// returns false and leaves the outputs untouched. Rows are packed at width * 4 bytes, so 1280 x
// 720 gives 3,686,400 bytes.
bool SdlRenderBackend::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!hasFrame_ || !kept_ || !target_) return false;
    rgba.assign(static_cast<std::size_t>(targetW_) * static_cast<std::size_t>(targetH_) * 4, 0);
    SDL_SetRenderTarget(renderer_, target_);
    const int rc =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), targetW_ * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    width = targetW_;
    height = targetH_;
    return rc == 0;
}

// Does not read the window but draws `frame` again, so the caller passes the list and clear colour
// of the frame on show. Call it between frames, because it changes the render target and the clip.
bool SdlRenderBackend::SaveScreenshot(const DrawList& frame, Color clear, const std::string& path,
                                      std::string* error) {
    if (path.empty()) {
        SetError(error, "a screenshot needs a file name");
        return false;
    }
    if (!hasFrame_) {
        SetError(error, "no frame has been drawn yet to save to " + path);
        return false;
    }
    const int w = std::max(1, OutputWidth()), h = std::max(1, OutputHeight());
    if (!EnsureTarget(w, h)) {
        SetError(error, std::string("no frame texture for a screenshot: ") + SDL_GetError());
        return false;
    }
    // The frame once more, into the target; the window keeps what it shows.
    const RenderStats shown = stats_;
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    Submit(frame);
    stats_ = shown;
    kept_ = true;  // the target holds the shown frame now
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name such as shot.png has an empty parent, and then there is no folder to make.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            SetError(error, "the folder of " + path + " cannot be made: " + ec.message());
            return false;
        }
    }

    // Widened before multiplying, so that the product is not computed in int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(targetW_) * static_cast<std::size_t>(targetH_) *
                                     4);
    const int rc =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), targetW_ * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (rc != 0) {
        SetError(error, std::string("the frame could not be read back: ") + SDL_GetError());
        return false;
    }
    // Encoded in memory, then written through a temporary file and renamed into place, every
    // step checked: a full disk must not leave a cut picture reported as written.
    std::string png, encodeError;
    if (!EncodePng(targetW_, targetH_, pixels.data(), png, &encodeError)) {
        SetError(error, "the screenshot could not be encoded for " + path + ": " + encodeError);
        return false;
    }
    std::string why;
    if (!AtomicFile::Write(path, png, &why)) {
        SetError(error, "the screenshot could not be written: " + why);
        return false;
    }
    return true;
}

// An id is the slot's index plus one, which leaves 0 to mean no texture. Freed slots are used
// first: with ids 1 to 3 made and 2 destroyed, the next texture is 2 again, so an id kept past its
// DestroyTexture may come to name another picture. SDL copies the pixels, so `rgba` need not
// outlive the call.
TextureId SdlRenderBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba || !renderer_) return 0;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Log::Warn("Renderer: no {} x {} texture: {}", width, height, SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The generation rises whenever a texture is made, changed or destroyed, so comparing two
    // readings shows whether any picture may differ.
    ++textureGeneration_;
    TextureId id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
        textures_[id - 1] = t;
    } else {
        textures_.push_back(t);
        id = static_cast<TextureId>(textures_.size());
    }
    ++stats_.liveTextures;
    return id;
}

// Zero, unknown and already freed ids are ignored. That keeps an id from entering freeIds_ twice,
// which would hand one slot to two textures.
void SdlRenderBackend::DestroyTexture(TextureId texture) {
    if (texture == 0 || texture > textures_.size() || !textures_[texture - 1]) return;
    SDL_DestroyTexture(textures_[texture - 1]);
    ++textureGeneration_;
    // The slot is emptied but not removed, since erasing it would shift the ids of the textures
    // after it.
    textures_[texture - 1] = nullptr;
    freeIds_.push_back(texture);
    --stats_.liveTextures;
}

// Replaces one rectangle. `rgba` holds only that rectangle's pixels, packed, so a row is width * 4
// bytes and not the full texture's width.
bool SdlRenderBackend::UpdateTexture(TextureId texture, int x, int y, int width, int height,
                                     const std::uint8_t* rgba) {
    SDL_Texture* t = Texture(texture);
    if (!t || !rgba || width <= 0 || height <= 0) return false;
    const SDL_Rect rect{x, y, width, height};
    if (SDL_UpdateTexture(t, &rect, rgba, width * 4) != 0) {
        Log::Warn("Renderer: a texture could not be updated: {}", SDL_GetError());
        return false;
    }
    ++textureGeneration_;
    return true;
}

// Null for 0, for ids past the end and for freed slots; callers use that to skip the texture.
SDL_Texture* SdlRenderBackend::Texture(TextureId id) const {
    return id == 0 || id > textures_.size() ? nullptr : textures_[id - 1];
}

// Draws `picture` into a square texture of its own, reads that back into a surface and gives it to
// the window. The list's coordinates are therefore pixels within size x size. Both temporaries are
// freed at the end whether or not it worked.
bool SdlRenderBackend::SetWindowIcon(const DrawList& picture, int size, std::string* error) {
    if (!window_ || !renderer_ || size <= 0) {
        SetError(error, "no window to give an icon");
        return false;
    }
    SDL_Texture* square =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size, size);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    bool done = false;
    if (square && icon) {
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, square);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // Cleared to fully transparent, so parts the picture does not cover stay see-through in
        // the icon.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        Submit(picture);
        done =
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, icon->pixels, icon->pitch) == 0;
        // The target that was set before the call is put back, whichever it was.
        SDL_SetRenderTarget(renderer_, previous);
        if (done) SDL_SetWindowIcon(window_, icon);
    }
    if (!done) SetError(error, std::string("the window icon could not be drawn: ") + SDL_GetError());
    if (icon) SDL_FreeSurface(icon);
    if (square) SDL_DestroyTexture(square);
    return done;
}

}  // namespace engine
