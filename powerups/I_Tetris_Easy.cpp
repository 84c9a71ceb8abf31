/*
 * Puts tetrisCount into the offer text unscaled and posts it as an int, the exact type observers
 * must any_cast to.
 */
#include "powerups/I_Tetris_Easy.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string I_Tetris_Easy::description() const { return Tr("offer.kind.I_Tetris_Easy", tetrisCount); }

void I_Tetris_Easy::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(tetrisCount));
}

}  // namespace rg
