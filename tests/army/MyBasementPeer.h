#pragma once
// The tests' window into the base tower's live parts: its sprite and trigger, the archer it
// called, its fires and the level-up heal share. Game code goes through the tower's operations.

#include <vector>

#include "army/MyBasement.h"

namespace rg {

struct MyBasementTestPeer {
    const MyBasement& tower;

    engine::SpriteRenderer* spriteRenderer() const { return tower.spriteRenderer; }
    engine::BoxCollider2D* col() const { return tower.col; }
    Archer* archerHero() const { return tower.archerHero.Get(); }
    const std::vector<engine::Handle<engine::GameObject>>& fireFxList() const { return tower.fireFxList; }
    float RevivePercentByBattleLevelUp() const { return tower.RevivePercentByBattleLevelUp; }
};

inline MyBasementTestPeer Peer(const MyBasement* tower) { return {*tower}; }

}  // namespace rg
