// The eight bosses, drawn by code. They share the units' posing (a walk cycle, three attack
// frames, three die frames) and a few boss traits: a big silhouette that fills the box, a gold
// crown with a red gem, and an attack whose first frame gathers power (a glow that throbs with
// the clock, raised arms, a drawn bow, a lit fuse) before the second lets it go.

#include "art/BossArt.h"

#include <algorithm>
#include <cstdint>

#include "art/BossKit.h"
#include "engine/draw/ArtRegistry.h"

namespace rg::art {

namespace {

using namespace bosskit;

// Draws `draw` only for a box it can fill. A dying boss fades by darkening as it falls: a fade
// by alpha would show its overlapping shapes through each other at this size.
template <void (*Draw)(DrawList&, const ArtContext&)>
void Boxed(DrawList& d, const ArtContext& c) {
    if (!(c.size.x > 0.0f && c.size.y > 0.0f)) return;
    if (!c.IsPose("die")) return Draw(d, c);
    ArtContext dim = c;
    const float k = 1.0f - 0.15f * static_cast<float>(std::clamp(c.frame, 0, 2) + 1);
    const auto scaled = [](std::uint8_t v, float f) {
        return static_cast<std::uint8_t>(std::min(255.0f, v * f));
    };
    dim.tint = {scaled(c.tint.r, k), scaled(c.tint.g, k), scaled(c.tint.b, k + 0.08f), c.tint.a};
    Draw(d, dim);
}

}  // namespace

void RegisterBossArt() {
    engine::ArtRegistry::Register("enemy_archer_boss", Boxed<DrawArcherBoss>);
    engine::ArtRegistry::Register("enemy_cloud_boss", Boxed<DrawCloudBoss>);
    engine::ArtRegistry::Register("enemy_frozenwater_boss", Boxed<DrawFrozenWaterBoss>);
    engine::ArtRegistry::Register("enemy_ice_boss", Boxed<DrawIceBoss>);
    engine::ArtRegistry::Register("enemy_lazer_boss", Boxed<DrawLazerBoss>);
    engine::ArtRegistry::Register("enemy_rocker_boss", Boxed<DrawRockerBoss>);
    engine::ArtRegistry::Register("enemy_tnt_boss", Boxed<DrawTntBoss>);
    engine::ArtRegistry::Register("enemy_wind_boss", Boxed<DrawWindBoss>);
    RegisterBossSkillArt();
}

}  // namespace rg::art
