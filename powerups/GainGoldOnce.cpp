#include "powerups/GainGoldOnce.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string GainGoldOnce::description() const { return fmt::format("直接获得{0}袋金币", count); }

void GainGoldOnce::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(count));
}

}  // namespace rg
