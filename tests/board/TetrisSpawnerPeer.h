#pragma once
// The tests' window into the board controller's live state: its gravity timer and step, the
// grid of landed blocks and the counters the power-ups drive. A test builds one over a running
// board (`Peer(board).timer() = 1000.0f` holds gravity off while it looks) and reads or sets
// what no player command reaches. Game code talks to the board through its public operations.

#include <vector>

#include "board/TetrisSpawner.h"

namespace rg {

struct TetrisSpawnerTestPeer {
    TetrisSpawner& board;

    float& timer() const { return board.timer; }
    float& dropInterval() const { return board.dropInterval; }
    float& currentDropInterval() const { return board.currentDropInterval; }
    bool& isDropping() const { return board.isDropping; }
    bool isSoftLand() const { return board.isSoftLand; }
    bool& isGridFullOrBaseDown() const { return board.isGridFullOrBaseDown; }
    Multiplier& dropIntervalMultiPlier() const { return board.dropIntervalMultiPlier; }
    int& destroyedRowCount_Once() const { return board.destroyedRowCount_Once; }
    int topGridY() const { return board.topGridY; }
    int I_tetrisCount_Interval() const { return board.I_tetrisCount_Interval; }
    int count_Interval() const { return board.count_Interval; }
    int count_DestoryedRow_Interval() const { return board.count_DestoryedRow_Interval; }
    const std::vector<int>& indexListSoliderAmountUp() const { return board.indexListSoliderAmountUp; }
    // Puts `block` into row y, column x of the grid as a landing would (no checks).
    void SetGrid(int y, int x, Block* block) const {
        board.grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = block;
    }
};

inline TetrisSpawnerTestPeer Peer(TetrisSpawner* board) { return {*board}; }
inline TetrisSpawnerTestPeer Peer(TetrisSpawner& board) { return {board}; }

}  // namespace rg
