#pragma once
// Puts the board of a battle into the scene being built: the board controller at the cell
// where new pieces appear, with the seven standard piece templates, and what a player sees of
// the board - the water under it (optional, for scenes that draw their own backdrop), the
// frame and cell lines of the well, the danger zone over the top five rows, and the clear and
// landing effects. The combo banner goes on the HUD canvas (`ComboUI::Build`). The scene owns
// everything made; the stage scene links the army spawner, the landing preview, the sounds and
// the guide into the returned controller.

#include "engine/base/Math.h"

namespace engine {
class World;
}

namespace rg {

class TetrisSpawner;

struct BoardSetupOptions {
    // Draw the well's water under the board ("bg_board_water": shaded, with the cell lines).
    bool water = true;
    // Where new pieces appear: their root's cell. Every standard piece fits there, in the two
    // top rows, and can turn.
    engine::Vec2 spawnCell{4.0f, 16.0f};
};

// Builds the board; returns its controller.
TetrisSpawner* BuildBoard(engine::World& world, const BoardSetupOptions& options = {});

}  // namespace rg
