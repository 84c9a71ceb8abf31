#include "enemies/Ice_Boss.h"

#include "board/TetrisSpawner.h"

namespace rg {

void Ice_Boss::InsertSkillToAttackAnimClip() {
    AddSkillEvent(FreezeFrame, [this] { return Freeze(); });
}

bool Ice_Boss::Freeze() {
    PlaySound(SoundName::BlockFreeze);
    TetrisSpawner* board = Board();
    if (!board) return false;
    // A cell beside the stack was found, so its group holds a block at least.
    return board->Freeze();
}

}  // namespace rg
