#pragma once
// The ice boss: five frames into each attack it freezes a group of landed blocks (the 3 x 3
// around a random cell beside the stack, see TetrisSpawner::Freeze); each frozen block wears
// ice and survives the next clear of its row. Made and run like every boss (see Boss.h).

#include "enemies/Boss.h"

namespace rg {

class Ice_Boss : public Boss {
public:
    static constexpr int FreezeFrame = 5;

    const char* KindName() const override { return "Ice_Boss"; }
    void InsertSkillToAttackAnimClip() override;
    // Freezes a group of blocks; nothing on an empty board.
    bool Freeze();
};

}  // namespace rg
