/*
 * Looks its text up under a key made from the record's `id`, and posts `tetrisIndex` as an int
 * argument.
 */
#include "powerups/TetrisSoldierAmountUp.h"

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string TetrisSoldierAmountUp::description() const {
    return TrData("powerup." + id + ".desc", _description);
}

void TetrisSoldierAmountUp::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(tetrisIndex));
}

}  // namespace rg
