#include "powerups/TetrisSoldierAmountUp.h"

#include <any>

#include "engine/NotificationCenter.h"

namespace rg {

std::string TetrisSoldierAmountUp::description() const { return _description; }

void TetrisSoldierAmountUp::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(tetrisIndex));
}

}  // namespace rg
