#include "powerups/Destroy_Row.h"

#include <any>
#include <fmt/format.h>

#include "engine/NotificationCenter.h"

namespace rg {

std::string Destroy_Row::description() const { return fmt::format("每消除{0}行就消除第一行", rowCount); }

void Destroy_Row::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(rowCount));
}

}  // namespace rg
