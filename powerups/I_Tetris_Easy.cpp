#include "powerups/I_Tetris_Easy.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string I_Tetris_Easy::description() const { return fmt::format("每生成{0}个方块，必出现1个长条方块", tetrisCount); }

void I_Tetris_Easy::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(tetrisCount));
}

}  // namespace rg
