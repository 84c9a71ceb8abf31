/*
 * Previews the landing spot of the falling piece. Each frame LateUpdate lays the root and its
 * cells over the piece, then Drop lowers the root row by row until Fits fails and takes the last
 * step back. The cells are children of the root, so moving it carries them along, and Fits reads
 * the positions that result.
 */
#include "board/GhostTetris.h"

#include <string>

#include "board/Block.h"
#include "board/BoardDefines.h"
#include "board/TetrisSpawner.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"

namespace rg {

GhostTetris* GhostTetris::Build(engine::World& world) {
    engine::GameObject* root = world.CreateObject("GhostTetris");
    auto* ghost = root->AddComponent<GhostTetris>();
    for (std::size_t i = 0; i < ghost->blocks.size(); ++i) {
        engine::GameObject* cell = world.CreateObject("GhostCell" + std::to_string(i), root);
        cell->AddComponent<engine::SpriteRenderer>(kCellArt)->sortingOrder = kSortingOrder;
        cell->SetActive(false);
        ghost->blocks[i] = cell;
    }
    return ghost;
}

void GhostTetris::ShowCells(bool shown) {
    for (const auto& cell : blocks)
        if (engine::GameObject* o = cell.Get()) o->SetActive(shown);
}

bool GhostTetris::Fits(const TetrisSpawner& board) const {
    for (const auto& cell : blocks) {
        const engine::GameObject* o = cell.Get();
        if (!o) continue;
        const engine::Vec2 p = o->transform().position();
        const int x = engine::Mathf::RoundToInt(p.x);
        const int y = engine::Mathf::RoundToInt(p.y);
        // The bounds are tested first, so GridAt is asked only about cells on the board; it takes
        // the row before the column.
        if (x < 0 || y < 0 || x >= BoardDefines::ColCount || y >= BoardDefines::RowCount) return false;
        if (board.GridAt(y, x)) return false;
    }
    return true;
}

void GhostTetris::Drop(const TetrisSpawner& board) {
    engine::Transform& root = transform();
    const int n = static_cast<int>(root.position().y);  // truncated toward zero
    if (n < 0) return;
    // With the root in row 4 there are up to five steps, enough to push a cell of that row to -1;
    // that step fails and is undone, leaving it in row 0.
    for (int i = 0; i <= n; ++i) {
        if (Fits(board)) root.Translate({0.0f, -1.0f});
        if (!Fits(board)) {
            root.Translate({0.0f, 1.0f});
            return;
        }
    }
}

void GhostTetris::LateUpdate() {
    const TetrisSpawner* board = TetrisSpawner::Instance();
    Tetris* piece = board ? board->CurrentTetris() : nullptr;
    engine::GameObject* first = blocks[0].Get();
    if (!piece) {
        // Cell 0 stands for all four, so they are switched only when the state changes.
        if (first && first->activeSelf()) ShowCells(false);
        return;
    }
    if (first && !first->activeSelf()) ShowCells(true);
    // The root goes first: moving it after the cells were placed would drag them off the piece.
    transform().SetPosition(piece->transform().position());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        engine::GameObject* cell = blocks[i].Get();
        const Block* block = piece->blocks[i].Get();
        if (!cell || !block) continue;
        cell->transform().SetPosition(block->transform().position());
        if (auto* sprite = cell->GetComponent<engine::SpriteRenderer>())
            sprite->variant = static_cast<int>(piece->type);
    }
    Drop(*board);
}

}  // namespace rg
