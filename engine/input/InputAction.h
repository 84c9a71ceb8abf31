#pragma once
// The game's commands as keyboard and game controller give them, and the devices they come from.

namespace engine {

// The board's commands (MoveLeft..Pause, the ones a player can give other keys), then the
// screens' commands: Confirm presses the focused control, Back the open panel's close or back
// control, Up..Right move the focus, Pick1..Pick3 take an offer's card directly. One key can
// raise a board command and a screen command at once (the up arrow turns the piece and moves
// the focus up); whoever listens decides which one means something now.
enum class InputAction {
    MoveLeft,
    MoveRight,
    Rotate,
    Drop,
    Pause,
    Confirm,
    Back,
    Fullscreen,
    Up,
    Down,
    Left,
    Right,
    Pick1,
    Pick2,
    Pick3
};
inline constexpr int kInputActionCount = 15;
// The actions a player can bind keys to (the first kBindableActionCount of the enum).
inline constexpr int kBindableActionCount = 5;

// The action's name as the console, recordings and settings.json write it ("MoveLeft").
const char* InputActionName(InputAction a);

// Which device an action press came from; holds are counted per source.
enum class InputSource { Keyboard, Controller };
inline constexpr int kInputSourceCount = 2;

}  // namespace engine
