#include "art/Art.h"

#include <numbers>
#include <string_view>

#include "art/BaseArt.h"
#include "art/BoardArt.h"
#include "art/EffectArt.h"
#include "art/EnemyArt.h"
#include "art/HudArt.h"
#include "art/LaneArt.h"
#include "art/ResultArt.h"
#include "art/ScreenArt.h"
#include "art/SoldierArt.h"
#include "art/TitleArt.h"
#include "engine/draw/ArtRegistry.h"

namespace rg::art {

namespace {

using engine::ArtCachePolicy;

// Seconds of one stride, from the radians per second a picture's walk swings at.
constexpr float Stride(float radiansPerSecond) { return 2.0f * std::numbers::pi_v<float> / radiansPerSecond; }

// A unit's cycle: `looks` a period in the lane, `cardLooks` in the default pose the screens'
// cards and icons use; the animator's frame matters only while it attacks or dies.
ArtCachePolicy UnitCycle(float period, int looks, int cardLooks) {
    return ArtCachePolicy::Cycle(period, looks)
        .WithPoseSteps("", cardLooks)
        .WithFrameOnlyIn({"attack", "die"});
}

// Which pictures the renderer may draw once into a texture and reuse, and how their look
// follows the clock. A picture not named here is drawn as shapes every frame: bosses and
// effects whose motions run on several clocks at once, pictures whose fill or glow moves
// every frame, and the animated water and ice.
struct CacheRule {
    std::string_view id;  // a whole id, or a prefix ending in '*'
    ArtCachePolicy policy;
};

const CacheRule kCacheRules[] = {
    // Exceptions first: these move every frame (a fill that counts down, a glow that pulses).
    {"ui_countdown_ring", {}},
    {"hud_danger_glow", {}},
    // The board, the lane and the tower.
    {"block_*", ArtCachePolicy::Still()},
    {"ghost_cell", ArtCachePolicy::Still()},
    {"board_frame", ArtCachePolicy::Still()},
    {"lane_path", ArtCachePolicy::Still()},
    {"bg_grass", ArtCachePolicy::Still()},
    {"arrow", ArtCachePolicy::Still()},
    {"arrow_broken", ArtCachePolicy::Still()},
    {"base_tower", ArtCachePolicy::Cycle(Stride(4.0f), 12)},  // the flag waves
    // Units: the walk's stride (and, for soldiers, the slower breath of standing still: four
    // strides long), twelve looks a stride. The cards and icons of the screens show units in
    // the default pose, walking on the spot: four looks a stride there, so that a menu with
    // nothing else happening presents a few times a second, not at every frame.
    {"unit_pawn", UnitCycle(4.0f * Stride(10.0f), 48, 16)},
    {"unit_sheep", UnitCycle(4.0f * Stride(10.0f), 48, 16)},
    {"unit_warrior", UnitCycle(4.0f * Stride(10.0f), 48, 16)},
    {"unit_knight", UnitCycle(Stride(10.0f), 12, 4)},
    {"unit_grunt", UnitCycle(Stride(10.0f), 12, 4)},
    {"base_guard", UnitCycle(Stride(10.0f), 12, 4)},
    {"base_archer", UnitCycle(Stride(10.0f), 12, 4)},
    {"enemy_goblin", UnitCycle(Stride(10.0f), 12, 4)},
    {"enemy_orc", UnitCycle(Stride(10.0f), 12, 4)},
    {"enemy_troll", UnitCycle(Stride(10.0f), 12, 4)},
    {"enemy_slime", UnitCycle(Stride(9.0f), 12, 4)},
    {"enemy_wolf", UnitCycle(Stride(9.0f), 12, 4)},
    {"enemy_golem", UnitCycle(Stride(9.0f), 12, 4)},
    // Screens, panels, cards and icons; the power-up icons' sparkles breathe.
    {"powerup_*", ArtCachePolicy::Cycle(Stride(3.0f), 24)},
    {"ui_*", ArtCachePolicy::Still()},
    {"icon_*", ArtCachePolicy::Still()},
    {"card_*", ArtCachePolicy::Still()},
    {"hud_*", ArtCachePolicy::Still()},
    {"skill_*", ArtCachePolicy::Still()},
    {"chest_*", ArtCachePolicy::Still()},
    {"reward_card", ArtCachePolicy::Still()},
    {"stage_card", ArtCachePolicy::Still()},
    {"guide_hand", ArtCachePolicy::Still()},
    {"guide_bubble", ArtCachePolicy::Still()},
};

bool Matches(std::string_view rule, std::string_view id) {
    if (!rule.empty() && rule.back() == '*') return id.starts_with(rule.substr(0, rule.size() - 1));
    return rule == id;
}

// Pictures that paint every pixel of their bounds opaque: a gradient of opaque colours with
// marks drawn over it.
constexpr const char* kOpaqueBackdrops[] = {"bg_water", "bg_board_water", "bg_grass"};

void SetCachePolicies() {
    for (const std::string& id : engine::ArtRegistry::Ids())
        for (const CacheRule& rule : kCacheRules)
            if (Matches(rule.id, id)) {
                engine::ArtRegistry::SetCachePolicy(id, rule.policy);
                break;
            }
}

}  // namespace

void RegisterAllArt() {
    RegisterBlockArt();
    RegisterUnitArt();
    RegisterUiArt();
    RegisterScreenArt();
    RegisterBoardArt();
    RegisterSoldierArt();
    RegisterEnemyArt();
    RegisterLaneArt();
    RegisterBaseArt();
    RegisterEffectArt();
    RegisterHudArt();
    RegisterPowerUpArt();
    RegisterGuideArt();
    RegisterBossArt();
    RegisterMenuArt();
    RegisterSkillArt();
    RegisterChestArt();
    RegisterIconArt();
    RegisterTitleArt();
    RegisterResultArt();
    RegisterSettingsArt();
    SetCachePolicies();
    // The backdrops that fill their whole rect: the cameras draw no background under them.
    for (const char* id : kOpaqueBackdrops) engine::ArtRegistry::SetOpaque(id, true);
}

}  // namespace rg::art
