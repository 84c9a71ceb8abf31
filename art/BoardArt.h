#pragma once
// The board's own pictures: the frame and cell lines of the well ("board_frame"), the danger
// zone over the top rows ("board_danger", its glow drawn in proportion to the fill), the
// combo banner ("combo_banner"), the landing preview's cell ("ghost_cell"), the water and ice tiles
// ("water_tile", "ice_tile") and the ice crust of a frozen block ("ice_overlay"). The blocks
// themselves are in the block art.

namespace rg::art {

void RegisterBoardArt();

}  // namespace rg::art
