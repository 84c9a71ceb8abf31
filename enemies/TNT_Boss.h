#pragma once
// The dynamite boss: three frames into each attack it throws a stick of dynamite (`TNT`) from
// its hand (`dynamite_spawn_transform`) at an empty cell beside the stack, in the lowest row
// that has one; the stick blinks and blows the 3 x 3 cells around it. With no such cell (an
// empty board, or nothing beside the stack) the attack casts nothing. The boss makes its sticks
// as it needs them and throws the ones that are done again. Made and run like every boss (see
// Boss.h).

#include <functional>
#include <vector>

#include "enemies/Boss.h"
#include "enemies/TNT.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace rg {

class TNT_Boss : public Boss {
public:
    static constexpr int ThrowFrame = 3;

    // Makes one inactive stick (the template).
    std::function<engine::GameObject*(engine::World&)> dynamite = TNT::Create;
    // Where a stick leaves the boss's hand; a child of the boss, set when the boss is made.
    engine::Handle<engine::GameObject> dynamite_spawn_transform;

    const char* KindName() const override { return "TNT_Boss"; }
    void InsertSkillToAttackAnimClip() override;
    // Throws a stick at the stack; nothing without an empty cell beside it.
    bool ThrowTNT();
    // The sticks made so far (in flight, blinking or done).
    const std::vector<engine::Handle<TNT>>& Sticks() const { return sticks_; }

private:
    std::vector<engine::Handle<TNT>> sticks_;
};

}  // namespace rg
