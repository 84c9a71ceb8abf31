#include "powerups/MultiClear_Award.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string MultiClear_Award::description() const { return fmt::format("一次性消除多行方块时，生成的小兵攻击力增加{0}", healthAmount); }

void MultiClear_Award::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(healthAmount));
}

}  // namespace rg
