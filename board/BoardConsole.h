#pragma once
// What the automation console asks of the board: a description of it as JSON, and the four
// piece commands by name. Read-only apart from the commands, which go through the same entry
// points as the player's input. Main thread only.
//
// The description:
//   rows          18 strings, the top row first, one character per cell: "." empty, "#" a
//                 block, "k" a block carrying a soldier, "f" a frozen block, "r" a rock
//   piece         the falling piece, or null: "type" (its letter), "cells" ([x, y] per block,
//                 column and row) and "rotationState"
//   dropInterval  the gravity step before the multiplier, in seconds
//   colMin, colMax  the columns a falling piece may use (colMin <= x < colMax)
//   wind          seconds of the wind's fast drop left, 0 when none blows
//   frozenColumns the columns the frozen water closes ([7, 8, 9] or [0, 1, 2]), null when the
//                 water is open
// (The scene adds what the bosses put over the board: `cloud` and `laser`.)

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace rg {

class TetrisSpawner;

nlohmann::json DescribeBoard(const TetrisSpawner& board);

// Runs "left", "right", "rotate" or "drop" on the board; false with `error` set for any other
// name.
bool RunPieceCommand(TetrisSpawner& board, std::string_view command, std::string& error);

}  // namespace rg
