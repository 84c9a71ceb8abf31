#pragma once
// Which keys and pad buttons raise which actions. A key is named by its USB usage code (the
// number keyboards send, the same on every layout), a pad button by its place on a standard
// controller; both have fixed short names for files ("Left", "Space", "F", "PadA").
//
// Two kinds of binding. The board's commands and pause (the bindable actions) have a list of
// controls each that the player may change: Bind gives an action a control as its first one,
// and a control another action had moves over to it, the action's old first control going the
// other way (a swap), so no control ever raises two bindable actions and no action is left with
// none. The screens' commands are fixed: arrows and d-pad move the focus, Return, Space and pad
// A confirm, Escape, Backspace and pad B go back, 1 to 3 pick, F11 is full screen; they raise
// their action whatever the player bound to the same control. Plain data: the settings keep a
// copy, the SDL backend reads the one on the world's Input.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

namespace Key {
inline constexpr int A = 4, D = 7, P = 19, S = 22, W = 26, X = 27;
inline constexpr int Num1 = 30, Num2 = 31, Num3 = 32;
inline constexpr int Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44;
inline constexpr int F11 = 68;
inline constexpr int Right = 79, Left = 80, Down = 81, Up = 82;
inline constexpr int KeypadEnter = 88, Keypad1 = 89, Keypad2 = 90, Keypad3 = 91;
}  // namespace Key

namespace PadButton {
inline constexpr int A = 0, B = 1, X = 2, Y = 3, Back = 4, Guide = 5, Start = 6;
inline constexpr int LeftStick = 7, RightStick = 8, LeftShoulder = 9, RightShoulder = 10;
inline constexpr int DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14;
inline constexpr int Count = 15;
}  // namespace PadButton

// A control's file name ("Space", "PadA"), or empty for a code that has none.
std::string ControlName(InputSource source, int code);
// The code of a control name, if it is one.
std::optional<int> ControlCode(InputSource source, std::string_view name);

struct ControlBindings {
    // Per bindable action (InputAction order): its keys and its pad buttons, the first one the
    // player's own choice.
    std::array<std::vector<int>, kBindableActionCount> keys;
    std::array<std::vector<int>, kBindableActionCount> pad;

    bool operator==(const ControlBindings&) const = default;

    static ControlBindings Defaults();

    const std::vector<int>& Of(InputSource source, InputAction action) const;
    // Makes `code` the first control of `action` (a bindable action; false otherwise), swapping
    // with the action that had it. The fixed screen controls are left as they are.
    bool Bind(InputAction action, InputSource source, int code);
    // Every action a control raises: its bindable action, if any, then its fixed ones.
    std::vector<InputAction> ActionsOf(InputSource source, int code) const;
    // Why the lists cannot be used (a control on two actions, an action with none), or empty.
    std::string Problem() const;
};

}  // namespace engine
