// Pictures of the settings: the gear that opens the settings panel. Drawn centred on the
// origin, y up, filling the context's size.

#include <algorithm>
#include <cmath>

#include "art/Art.h"
#include "art/Palette.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace rg::art {
namespace {

using engine::ArtContext;
using engine::ArtRegistry;
using engine::DrawList;
using engine::Vec2;

constexpr Color kSlate = Color::Hex(0x5B6B8C);
constexpr int kTeeth = 8;

// A round slate badge with a white cog: eight square teeth around a ring with a hole.
void Gear(DrawList& d, const ArtContext& c) {
    const float r = std::min(c.size.x, c.size.y) * 0.5f;
    d.AddCircle({r * 0.06f, -r * 0.1f}, r, kShadow);
    d.AddCircle({0, 0}, r, c.Tinted(kOutline));
    d.AddCircle({0, 0}, r * 0.86f, c.Tinted(kSlate.Shaded(0.8f)));
    const Color face = c.Tinted(kSlate);
    d.AddCircle({0, r * 0.05f}, r * 0.8f, face);

    const Color white = c.Tinted(kWhite);
    const float body = r * 0.42f;
    const float tip = r * 0.64f;
    const float half = r * 0.13f;
    for (int i = 0; i < kTeeth; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / kTeeth;
        const Vec2 out{std::cos(a), std::sin(a)};
        const Vec2 side{-out.y, out.x};
        auto at = [&](float along, float across) {
            return Vec2{out.x * along + side.x * across, out.y * along + side.y * across};
        };
        d.AddPolygon(
            {at(body * 0.8f, -half), at(tip, -half * 0.8f), at(tip, half * 0.8f), at(body * 0.8f, half)},
            white);
    }
    d.AddCircle({0, 0}, body, white);
    d.AddCircle({0, 0}, r * 0.18f, face);
}

}  // namespace

void RegisterSettingsArt() { ArtRegistry::Register("icon_gear", Gear); }

}  // namespace rg::art
