#pragma once
// The board's own pictures: the frame and cell lines of the well ("board_frame"), the danger
// zone over the top rows ("board_danger", its glow drawn in proportion to the fill), and the
// combo banner ("combo_banner"). The blocks themselves are in the block art.

namespace rg::art {

void RegisterBoardArt();

}  // namespace rg::art
