#pragma once
// The rock boss: five frames into each attack it pushes the whole stack up one row and fills
// the new bottom row with rocks - nine rock blocks and one gap, in a random column - which
// clear like any full row. Made and run like every boss (see Boss.h).

#include <functional>
#include <vector>

#include "enemies/Boss.h"

namespace engine {
class World;
}

namespace rg {

class Block;

class Rocker_Boss : public Boss {
public:
    static constexpr int RockFrame = 5;

    // Makes one rock block, loose at the world origin (the template).
    std::function<Block*(engine::World&)> rock = CreateRock;
    // The row being pushed in: a rock per column and one gap (null), in a random order.
    std::vector<Block*> rocks;

    const char* KindName() const override { return "Rocker_Boss"; }
    void InsertSkillToAttackAnimClip() override;
    // Pushes a row of rocks in under the stack.
    bool SpawnRock();

    // A rock block with its `Rock` mark.
    static Block* CreateRock(engine::World& world);
};

}  // namespace rg
