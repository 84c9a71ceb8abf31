#pragma once
// A text rasteriser for tests: one opaque white pixel column per byte of text, as tall as the
// font size, so sizes are predictable; it counts its rasterisations and can play a missing font.

#include <string>
#include <string_view>

#include "engine/draw/TextRenderer.h"

namespace enginetest {

class BoxFont : public engine::TextRasterizer {
public:
    bool ready = true;
    int calls = 0;
    bool Ready() const override { return ready; }
    std::string Error() const override { return ready ? "" : "test font missing"; }
    engine::Vec2 Measure(std::string_view text, const engine::TextStyle& s) override {
        return {static_cast<float>(text.size()), s.fontSize};
    }
    bool Rasterize(std::string_view text, const engine::TextStyle& s, engine::TextImage& out) override {
        ++calls;
        out.width = static_cast<int>(text.size());
        out.height = static_cast<int>(s.fontSize);
        out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 255);
        return true;
    }
    float LineHeight(float fontSize) override { return fontSize; }
};

}  // namespace enginetest
