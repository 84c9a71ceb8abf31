#pragma once
// The archer boss: five frames into each attack it looses one glowing arrow from its bow
// (`ShootPoint`) straight up through the board (`Arrow_Boss`, from the pool under `arrowTag`,
// which it registers on its first frame: 3 arrows, more as needed). The arrow kills every
// soldier it touches. An attack waits until the bow is over the board's columns, so that no
// arrow flies up beside the board (a boss walking in from the lane's end shoots once it is
// over the board). Made and run like every boss (see Boss.h).

#include <string>

#include "enemies/Arrow_Boss.h"
#include "enemies/Boss.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPool.h"

namespace rg {

class Archer_Boss : public Boss {
public:
    static constexpr int ShootFrame = 5;

    // Makes one inactive arrow (the pool's template).
    engine::PoolTemplate arrow = Arrow_Boss::Create;
    // Where the arrow leaves the bow; a child of the boss, set when the boss is made.
    engine::Handle<engine::GameObject> ShootPoint;
    std::string arrowTag = Arrow_Boss::PoolTag;
    engine::ObjectPool* op = nullptr;

    const char* KindName() const override { return "Archer_Boss"; }
    void InsertSkillToAttackAnimClip() override;
    // Looses one arrow up from the bow.
    bool Shoot();
    // The bow is over the board's columns (their outer edges included).
    bool CanCastHere() const override;
};

}  // namespace rg
