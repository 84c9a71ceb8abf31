#pragma once
// The system font lookup on Linux: asks fontconfig for a family and accepts the answer only
// when the matched font really is that family (fontconfig always answers with some fallback,
// which would draw the game's Chinese texts as empty boxes). Made by the SDL text rasteriser.

#include "engine/draw/FontLocator.h"

namespace engine {

class FontconfigLocator final : public FontLocator {
public:
    std::optional<FontFile> Find(std::string_view family) override;
    std::string Name() const override { return "fontconfig"; }
};

}  // namespace engine
