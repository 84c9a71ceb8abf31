#include "powerups/Remove_All.h"

#include "engine/NotificationCenter.h"

namespace rg {

std::string Remove_All::description() const { return std::string("清空场上所有已经放好的方块"); }

void Remove_All::Apply(engine::NotificationCenter& center) { center.PostNotification(applyEvent, this); }

}  // namespace rg
