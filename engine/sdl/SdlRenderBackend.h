#pragma once
// The render backend on SDL_Renderer. It draws each DrawList batch with one
// SDL_RenderGeometryRaw call straight from the list's vertex buffer (no copy), sets the batch's
// blend mode (SDL_SetRenderDrawBlendMode for flat colour, the texture's mode otherwise), and
// keeps textures made from RGBA pixels (text, digit atlases) by id.
//
// Frames are drawn into an off-screen target texture the size of the output, which keeps them,
// and copied to the window on EndFrame: a frame that differs from the last one in one place is
// drawn there alone (BeginPartialFrame) and the whole frame still reaches the window. While the
// Renderer asks for no kept frames (every frame changes as a whole), frames go straight to the
// window and the copy is saved; the next partial frame is then drawn whole, and kept. A
// screenshot draws the last presented frame's list once more into that target, reads it back
// with SDL_RenderReadPixels and saves it as a PNG (engine/sdl/PngCodec.h), with a window or under the
// offscreen video driver (SDL_VIDEODRIVER=offscreen: no display needed).
//
// The app owns it: `Create` opens a window of its own, `ForWindow` draws into the app's window
// (not owned). It must outlive the Renderer; on destruction it frees its textures and, if it is
// the text renderer's texture store, removes itself from it.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/draw/RenderBackend.h"

namespace engine {

struct SdlRenderOptions {
    std::string title = "Rowguard";
    int width = 720;  // window size in points
    int height = 1280;
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;    // no window shown (screenshots, bots)
    bool software = false;  // force the software renderer
};

class SdlRenderBackend final : public RenderBackend {
public:
    // Opens a window and a renderer; null with `error` set when SDL cannot.
    static std::unique_ptr<SdlRenderBackend> Create(const SdlRenderOptions& options, std::string* error);
    // A renderer for a window the app owns; null with `error` set when SDL cannot.
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window, bool vsync, std::string* error);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    void BeginFrame(Color clear) override;
    bool KeepsFrame() const override { return true; }
    void KeepNextFrame(bool keep) override { keepNext_ = keep; }
    void BeginPartialFrame(Color clear, const Rect& damage) override;
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    int OutputWidth() const override;
    int OutputHeight() const override;
    bool SaveScreenshot(const DrawList& frame, Color clear, const std::string& path,
                        std::string* error) override;
    bool HasPixels() const override { return true; }

    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureId texture) override;
    bool UpdateTexture(TextureId texture, int x, int y, int width, int height,
                       const std::uint8_t* rgba) override;

    // The kept frame's pixels as RGBA rows, top to bottom (what the window shows); false before
    // the first frame or when they cannot be read.
    bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Writes the output size and pixel ratio into Screen.
    void SyncScreen() const override;
    // Draws `picture` (window pixels, origin top-left) on a clear `size` x `size` square and
    // makes it the window's icon. False, with `error` set, when the picture cannot be read back.
    bool SetWindowIcon(const DrawList& picture, int size, std::string* error = nullptr);
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The SDL texture behind an id, or null.
    SDL_Texture* Texture(TextureId id) const;

private:
    SdlRenderBackend() = default;
    bool Open(SDL_Window* window, bool ownsWindow, bool vsync, bool software, std::string* error);
    bool EnsureTarget(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    bool ownsWindow_ = false;
    bool videoStarted_ = false;
    bool hasFrame_ = false;
    bool keepNext_ = true;
    bool drawingToTarget_ = false;
    bool kept_ = false;                   // the target holds the last presented frame
    std::vector<SDL_Texture*> textures_;  // index = id - 1; null for free slots
    std::vector<TextureId> freeIds_;
};

}  // namespace engine
