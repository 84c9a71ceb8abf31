/*
 * Turns the board's state into a JSON snapshot and maps four command words onto the board's own
 * calls. The snapshot has two sources: landed blocks come from the grid, cell by cell, while the
 * falling piece is read from the transforms of its blocks. Nothing is kept between calls.
 */
#include "board/BoardConsole.h"

#include "board/Block.h"
#include "board/BoardDefines.h"
#include "board/TetrisSpawner.h"

namespace rg {

namespace {

// The order of the tests decides the letter: a frozen block shows 'f' even if it is a rock or
// carries a soldier, and a rock hides a soldier in the same way.
char CellChar(const Block* block) {
    if (!block) return '.';
    if (block->isFreezed()) return 'f';
    if (block->isRock) return 'r';
    return block->hasKnight() ? 'k' : '#';
}

}  // namespace

nlohmann::json DescribeBoard(const TetrisSpawner& board) {
    nlohmann::json rows = nlohmann::json::array();
    for (int y = BoardDefines::RowCount - 1; y >= 0; --y) {
        std::string row(BoardDefines::ColCount, '.');
        for (int x = 0; x < BoardDefines::ColCount; ++x)
            row[static_cast<std::size_t>(x)] = CellChar(board.GridAt(y, x));
        rows.push_back(row);
    }
    nlohmann::json piece = nullptr;
    if (const Tetris* t = board.CurrentTetris()) {
        nlohmann::json cells = nlohmann::json::array();
        for (const auto& handle : t->blocks)
            if (const Block* b = handle.Get()) {
                // Block positions are in cell units, so rounding gives the cell: (3.0, 15.9)
                // becomes [3, 16]. A handle that no longer resolves is skipped, so "cells" can
                // hold fewer than four entries.
                const engine::Vec2 p = b->transform().position();
                cells.push_back({engine::Mathf::RoundToInt(p.x), engine::Mathf::RoundToInt(p.y)});
            }
        piece = {{"type", std::string(TetrisTypeName(t->type))},
                 {"cells", cells},
                 {"rotationState", t->rotationState}};
    }
    // The columns the frozen water closes to falling pieces, while it is frozen.
    nlohmann::json frozenColumns = nullptr;
    if (board.IsWaterFrozen()) {
        frozenColumns = nlohmann::json::array();
        for (int x = 0; x < BoardDefines::ColCount; ++x)
            if (x < board.ColMin() || x >= board.ColMax()) frozenColumns.push_back(x);
    }
    return {{"rows", rows},
            {"piece", piece},
            {"dropInterval", board.DropInterval()},
            {"colMin", board.ColMin()},
            {"colMax", board.ColMax()},
            {"wind", board.WindSecondsLeft()},
            {"frozenColumns", frozenColumns}};
}

// Names must match exactly, case included. True means only that the name was known, not that the
// piece moved, and `error` is then left untouched.
bool RunPieceCommand(TetrisSpawner& board, std::string_view command, std::string& error) {
    if (command == "left") {
        board.MoveLeft();
    } else if (command == "right") {
        board.MoveRight();
    } else if (command == "rotate") {
        board.Rotate();
    } else if (command == "drop") {
        board.Drop();
    } else {
        error = "unknown piece command '" + std::string(command) + "' (left, right, rotate, drop)";
        return false;
    }
    return true;
}

}  // namespace rg
