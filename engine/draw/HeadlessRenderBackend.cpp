/*
 * Stands in for a real renderer with a few counters and a table of texture sizes keyed by id.
 * BeginFrame zeroes the batch, triangle and vertex counts, Submit adds to them and EndFrame raises
 * the frame total, so the counts describe the last frame until the next begins. The texture calls
 * check ids and regions against the table.
 */
#include "engine/draw/HeadlessRenderBackend.h"

#include "engine/base/Log.h"

namespace engine {

HeadlessRenderBackend::~HeadlessRenderBackend() {
    // Detaches only while this backend is the store in use, so a store set by another one stays.
    if (TextRenderer::Instance().textureStore() == this) TextRenderer::Instance().SetTextureStore(nullptr);
}

void HeadlessRenderBackend::BeginFrame(Color clear) {
    lastClear_ = clear;
    stats_.batches = stats_.triangles = stats_.vertices = 0;
}

void HeadlessRenderBackend::Submit(const DrawList& list) {
    // A batch without indices draws nothing, so it is not counted.
    for (const DrawBatch& b : list.batches())
        if (b.indexCount > 0) ++stats_.batches;
    stats_.triangles += static_cast<int>(list.triangleCount());
    stats_.vertices += static_cast<int>(list.vertices().size());
}

void HeadlessRenderBackend::EndFrame() { ++stats_.frames; }

bool HeadlessRenderBackend::SaveScreenshot(const DrawList&, Color, const std::string& path,
                                           std::string* error) {
    std::string why =
        "the headless renderer keeps no pixels; run with the SDL renderer "
        "(SDL_VIDEODRIVER=offscreen works without a display) to save " +
        path;
    if (error) *error = why;
    Log::Warn("Screenshot: {}", why);
    return false;
}

TextureId HeadlessRenderBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    // Id 0 means failure; real ids count up from 1 and a freed one is not handed out again.
    if (width <= 0 || height <= 0 || !rgba) return 0;
    TextureId id = nextTexture_++;
    textures_[id] = {static_cast<float>(width), static_cast<float>(height)};
    ++texturesCreated_;
    ++textureGeneration_;
    stats_.liveTextures = static_cast<int>(textures_.size());
    return id;
}

void HeadlessRenderBackend::DestroyTexture(TextureId texture) {
    // Destroying an unknown id, or the same id twice, leaves the generation alone.
    if (textures_.erase(texture) > 0) ++textureGeneration_;
    stats_.liveTextures = static_cast<int>(textures_.size());
}

bool HeadlessRenderBackend::UpdateTexture(TextureId texture, int x, int y, int width, int height,
                                          const std::uint8_t* rgba) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || !rgba || x < 0 || y < 0 || width <= 0 || height <= 0) return false;
    ++textureGeneration_;
    // The region must fit whole: in a texture 64 wide, x 60 with width 4 passes and width 5 fails.
    return static_cast<float>(x + width) <= it->second.x && static_cast<float>(y + height) <= it->second.y;
}

Vec2 HeadlessRenderBackend::TextureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? Vec2{} : it->second;
}

}  // namespace engine
