#include "powerups/TetrisSoldierAmountUp.h"

#include <any>

#include "engine/NotificationCenter.h"
#include "config/Texts.h"

namespace rg {

std::string TetrisSoldierAmountUp::description() const { return TrData("powerup." + id + ".desc", _description); }

void TetrisSoldierAmountUp::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(tetrisIndex));
}

}  // namespace rg
