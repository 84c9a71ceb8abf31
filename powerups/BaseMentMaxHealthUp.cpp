#include "powerups/BaseMentMaxHealthUp.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string BaseMentMaxHealthUp::description() const { return fmt::format("基地塔最大生命值提升{0}", addAmount); }

void BaseMentMaxHealthUp::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(addAmount));
}

}  // namespace rg
