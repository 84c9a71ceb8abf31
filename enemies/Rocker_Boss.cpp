/*
 * Builds a row with one slot per column, shuffles it and hands it to the board to push in. Without
 * a board or a rock maker the cast returns false before any block is made.
 */
#include "enemies/Rocker_Boss.h"

#include "board/Block.h"
#include "board/BoardDefines.h"
#include "board/TetrisSpawner.h"
#include "enemies/Rock.h"
#include "engine/base/Shuffle.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace rg {

Block* Rocker_Boss::CreateRock(engine::World& world) {
    Block* block = Block::CreateRock(world);
    block->gameObject().AddComponent<Rock>();
    return block;
}

void Rocker_Boss::InsertSkillToAttackAnimClip() {
    rocks.reserve(BoardDefines::ColCount);
    AddSkillEvent(RockFrame, [this] { return SpawnRock(); });
}

bool Rocker_Boss::SpawnRock() {
    TetrisSpawner* board = Board();
    if (!board || !rock) return false;
    // Drops only the pointers of the previous cast; its blocks are not destroyed here.
    rocks.clear();
    for (int x = 0; x < BoardDefines::ColCount - 1; ++x) rocks.push_back(rock(world()));
    rocks.push_back(nullptr);
    // The null moves with the rocks; from here on, slot k stands for column k.
    engine::ShuffleList(rocks, world().random());
    // Each rock waits just under its column until the push takes it in, a frame from now.
    for (std::size_t k = 0; k < rocks.size(); ++k)
        if (Block* block = rocks[k]) block->transform().SetPosition({static_cast<float>(k), -1.0f});
    board->IncreaseRow_RockBoss(rocks);
    return true;
}

}  // namespace rg
