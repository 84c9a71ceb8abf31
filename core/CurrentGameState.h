#pragma once
// Which game state is current. Each game state writes it into the game manager on entry; the
// numbers are fixed (the automation console and reports read them).

#include <string_view>

namespace rg {

enum class CurrentGameState : int {
    None = 0,
    Battle = 1,
    Menu = 2,
    Pause = 3,
    Success = 4,
    Revive = 5,
    PowerUp = 6,
    Fail = 7
};

// The enumerator's name ("Battle", "Menu", ...), or "None" for a number outside the list.
constexpr std::string_view ToString(CurrentGameState state) {
    switch (state) {
        case CurrentGameState::None:
            return "None";
        case CurrentGameState::Battle:
            return "Battle";
        case CurrentGameState::Menu:
            return "Menu";
        case CurrentGameState::Pause:
            return "Pause";
        case CurrentGameState::Success:
            return "Success";
        case CurrentGameState::Revive:
            return "Revive";
        case CurrentGameState::PowerUp:
            return "PowerUp";
        case CurrentGameState::Fail:
            return "Fail";
    }
    return "None";
}

}  // namespace rg
