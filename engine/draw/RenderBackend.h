#pragma once
// Where a finished DrawList goes. The Renderer owns nothing of the backend: the app makes one
// (the SDL backend with a window or the offscreen driver, or the headless one for tests and
// bots), hands it to the Renderer and keeps it alive longer than the Renderer. Each frame the
// Renderer calls BeginFrame, Submit once, then EndFrame (which presents); a frame that would
// look the same as the last presented one is not handed over at all. Textures made through
// the TextureStore side live until destroyed or until the backend dies.

#include <cstdint>
#include <string>

#include "engine/draw/DrawList.h"
#include "engine/draw/TextRenderer.h"

namespace engine {

// What the last frame cost.
struct RenderStats {
    int batches = 0;  // draw calls issued (one per DrawList batch)
    int triangles = 0;
    int vertices = 0;
    long long frames = 0;
    int liveTextures = 0;
};

class RenderBackend : public TextureStore {
public:
    ~RenderBackend() override = default;

    // Starts a frame: the whole output is filled with `clear`.
    virtual void BeginFrame(Color clear) = 0;
    // Whether the backend can keep the last presented frame's pixels, so that a frame that
    // differs from it in one place may be drawn over it there alone.
    virtual bool KeepsFrame() const { return false; }
    // Whether the next whole frame should be kept (drawn where it stays, at the cost of a copy to
    // the window) or drawn straight to the window; the Renderer stops keeping frames while every
    // frame changes as a whole.
    virtual void KeepNextFrame(bool keep) { (void)keep; }
    // Starts a frame drawn over the last one inside `damage` (whole pixels) only: that rect is
    // filled with `clear` and what is submitted is clipped to it. A backend that keeps no frame
    // starts a whole one.
    virtual void BeginPartialFrame(Color clear, const Rect& damage) {
        (void)damage;
        BeginFrame(clear);
    }
    // Draws every batch of the list, in order.
    virtual void Submit(const DrawList& list) = 0;
    // Ends the frame and shows it.
    virtual void EndFrame() = 0;
    // The output size in pixels (the window's drawable size).
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;
    // Draws `frame` (the list last presented, over `clear`) once more off screen and writes it
    // to a PNG, leaving the window as it is; false with `error` set when it cannot, or when no
    // frame has been presented yet.
    virtual bool SaveScreenshot(const DrawList& frame, Color clear, const std::string& path,
                                std::string* error) = 0;
    // Writes the output size into Screen; the Renderer calls it before building each frame.
    // The headless backend leaves Screen as the test or runner set it.
    virtual void SyncScreen() const {}
    // Whether frames become real pixels.
    virtual bool HasPixels() const = 0;

    const RenderStats& stats() const { return stats_; }
    // Changes whenever a texture is made, changed or freed: a frame whose draw list is the same
    // as the last one's may still look different when this has moved.
    std::uint64_t textureGeneration() const { return textureGeneration_; }

protected:
    RenderStats stats_;
    std::uint64_t textureGeneration_ = 0;
};

}  // namespace engine
