#include "powerups/Solider_Amount.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string Solider_Amount::description() const { return fmt::format("生成的方块上可以站{0}个小兵", soldierAmount); }

void Solider_Amount::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(soldierAmount));
}

}  // namespace rg
