#include "powerups/PowerUp.h"

#include <fmt/format.h>

#include <cmath>

#include "config/Texts.h"

namespace rg {

std::string PowerUp::Name() const { return TrData("powerup." + id + ".name", nameString); }

std::string PowerUp::LevelLabel() const {
    return levelText.empty() ? levelText : TrData("powerup." + id + ".level", levelText);
}

void PowerUp::ApplyAndNotify(engine::NotificationCenter& center) { Apply(center); }

std::string PowerUp::Percent(float fraction) {
    // Round away float noise (0.1f * 100 is 10.0000001) before printing the shortest form.
    const double percent = std::round(static_cast<double>(fraction) * 100000.0) / 1000.0;
    return fmt::format("{}", percent);
}

}  // namespace rg
