#pragma once
// The level-up offer's pictures: one round icon per power-up ("powerup_*", each showing what its
// bonus does: a tower with a heart, a bow, flames, a snowflake and a sword, a coin stack, an
// I piece, an hourglass, a slowed boot, a row being swept...), the face of an offer card
// ("ui_powerup_card"), the frame behind a card's icon ("ui_powerup_icon_frame") and the share
// mark of the take-all button ("icon_share").

#include <array>
#include <string_view>

namespace rg::art {

// Every power-up icon id this file draws; the authored power-ups name their icon by one of these.
inline constexpr std::array<std::string_view, 16> PowerUpIconIds{
    "powerup_heal_wave",     "powerup_heal_level",  "powerup_tower_hp",      "powerup_burn_stack",
    "powerup_archer",        "powerup_burn_damage", "powerup_frozen_damage", "powerup_destroy_row",
    "powerup_slow_drop",     "powerup_enemy_slow",  "powerup_exp",           "powerup_gold",
    "powerup_soldier_power", "powerup_i_piece",     "powerup_remove_all",    "powerup_piece_soldier",
};

// Registers the icons, the card face, the icon frame and the share mark; calling it again
// replaces them.
void RegisterPowerUpArt();

}  // namespace rg::art
