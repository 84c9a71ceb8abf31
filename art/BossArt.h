#pragma once
// The eight bosses, drawn by code under the art ids their kinds name: a hooded archer with a
// great bow, a storm shaman under a floating cloud, a frost witch with a staff of frozen water,
// an ice giant with crystal shoulders, a robed mage whose floating lens fires the laser, a
// stone-armoured rock giant, a goblin bomber with a dynamite bandolier and a wind spirit in a
// swirling scarf. Each wears a small gold crown, faces right, stands on the enemies' feet line
// (0.46 of its box below the centre) and has poses for walking, attacking (a wind-up that gathers
// power, the cast, a recovery) and dying. A boss fills its box about as an enemy fills its own,
// so its template's scale sets how big it stands: about 2.2 reads twice an ordinary enemy.

#include <array>
#include <string_view>

namespace rg::art {

inline constexpr std::array<std::string_view, 8> BossArtIds = {
    "enemy_archer_boss", "enemy_cloud_boss",  "enemy_frozenwater_boss", "enemy_ice_boss",
    "enemy_lazer_boss",  "enemy_rocker_boss", "enemy_tnt_boss",         "enemy_wind_boss"};

// Registers the eight boss pictures and the pictures of their skills (see BossSkillArt.h).
void RegisterBossArt();

}  // namespace rg::art
