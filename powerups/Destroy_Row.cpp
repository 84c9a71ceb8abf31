/*
 * Puts rowCount into the offer text and posts it as an int in std::any, so observers must any_cast
 * to int.
 */
#include "powerups/Destroy_Row.h"

#include <fmt/format.h>

#include <any>

#include "config/Texts.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

std::string Destroy_Row::description() const { return Tr("offer.kind.Destroy_Row", rowCount); }

void Destroy_Row::Apply(engine::NotificationCenter& center) {
    center.PostNotification(applyEvent, this, std::any(rowCount));
}

}  // namespace rg
