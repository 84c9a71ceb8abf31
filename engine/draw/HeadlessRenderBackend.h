#pragma once
// A render backend with no GPU and no pixels, for tests, bots and benchmarks: every frame is
// accepted and counted (batches, triangles, vertices), textures are numbered and tracked but
// hold no pixels, and screenshots are refused with a clear error. Owned by whoever runs the
// headless game; it never fails, so the game keeps going exactly as with a window.

#include <unordered_map>

#include "engine/draw/RenderBackend.h"

namespace engine {

class HeadlessRenderBackend final : public RenderBackend {
public:
    HeadlessRenderBackend(int width = 720, int height = 1280) : width_(width), height_(height) {}
    ~HeadlessRenderBackend() override;

    void BeginFrame(Color clear) override;
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    int OutputWidth() const override { return width_; }
    int OutputHeight() const override { return height_; }
    bool SaveScreenshot(const DrawList& frame, Color clear, const std::string& path,
                        std::string* error) override;
    bool HasPixels() const override { return false; }

    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureId texture) override;
    // Accepted for a live texture (no pixels are kept).
    bool UpdateTexture(TextureId texture, int x, int y, int width, int height,
                       const std::uint8_t* rgba) override;

    void SetOutputSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    Color lastClearColor() const { return lastClear_; }
    // The size of a live texture, or (0, 0).
    Vec2 TextureSize(TextureId texture) const;
    long long texturesCreated() const { return texturesCreated_; }

private:
    int width_, height_;
    Color lastClear_;
    TextureId nextTexture_ = 1;
    std::unordered_map<TextureId, Vec2> textures_;
    long long texturesCreated_ = 0;
};

}  // namespace engine
