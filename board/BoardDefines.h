#pragma once
// The board's constants as the board code names them: its size and the two wall-kick tables
// (both kept in Defines) and the danger row. Plain values, read by the board controller, the landing
// preview and the bosses that address cells; nothing here changes at run time.
//
// A kick table has one row per orientation a piece turns INTO (0 ... 3) and five offsets per
// row, tried in order: (columns to the right, rows up) from where the piece's root stood
// before the turn. The I piece has its own table; every other shape shares the second.

#include "common/Defines.h"

namespace rg {

struct BoardDefines {
    BoardDefines() = delete;

    // Rows counted from the bottom (row 0), columns from the left (column 0).
    static constexpr int RowCount = Defines::RowCount;
    static constexpr int ColCount = Defines::ColCount;

    // The first row of the danger zone: a block in this row or above puts the stack in danger.
    static constexpr int DangerRow = RowCount - 5;

    // [new rotation state][test][0 = dx, 1 = dy]; the tables live with the game's constants.
    static constexpr const auto& wallKickDataI = Defines::wallKickDataI;
    static constexpr const auto& wallKickData = Defines::wallKickData;
    static constexpr int KickTestCount = 5;
};

}  // namespace rg
