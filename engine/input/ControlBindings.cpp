/*
 * Translates control codes to names and back, and edits and queries the lists that tie controls to
 * actions. Both name lookups read the same tables, so a name from ControlName gives the same code
 * back through ControlCode for the same source. An empty name doubles as the test for an unknown
 * control: Bind refuses such a code and Problem reports it. Player bindings live in keys and pad,
 * indexed by action, while the screen controls sit in a constant table that only ActionsOf
 * consults.
 */
#include "engine/input/ControlBindings.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

namespace {

// A code without a row, such as 50 or 57, has no name and therefore cannot be bound.
struct Named {
    int code;
    const char* name;
};

// Keys beyond the letters (4..29) and the digits (30..39), which are named by themselves.
constexpr Named kKeyNames[] = {
    {40, "Return"},      {41, "Escape"},     {42, "Backspace"},   {43, "Tab"},          {44, "Space"},
    {45, "Minus"},       {46, "Equals"},     {47, "LeftBracket"}, {48, "RightBracket"}, {49, "Backslash"},
    {51, "Semicolon"},   {52, "Apostrophe"}, {53, "Grave"},       {54, "Comma"},        {55, "Period"},
    {56, "Slash"},       {58, "F1"},         {59, "F2"},          {60, "F3"},           {61, "F4"},
    {62, "F5"},          {63, "F6"},         {64, "F7"},          {65, "F8"},           {66, "F9"},
    {67, "F10"},         {68, "F11"},        {69, "F12"},         {73, "Insert"},       {74, "Home"},
    {75, "PageUp"},      {76, "Delete"},     {77, "End"},         {78, "PageDown"},     {79, "Right"},
    {80, "Left"},        {81, "Down"},       {82, "Up"},          {84, "KeypadSlash"},  {85, "KeypadStar"},
    {86, "KeypadMinus"}, {87, "KeypadPlus"}, {88, "KeypadEnter"}, {89, "Keypad1"},      {90, "Keypad2"},
    {91, "Keypad3"},     {92, "Keypad4"},    {93, "Keypad5"},     {94, "Keypad6"},      {95, "Keypad7"},
    {96, "Keypad8"},     {97, "Keypad9"},    {98, "Keypad0"},     {224, "LeftCtrl"},    {225, "LeftShift"},
    {226, "LeftAlt"},    {228, "RightCtrl"}, {229, "RightShift"}, {230, "RightAlt"},
};

// Indexed directly by PadButton value, so the order must match: PadUp stands at 11 because DpadUp
// is 11. A button added to PadButton needs its name here too, as an unfilled slot would be a null
// pointer that ControlName turns into a string.
constexpr const char* kPadNames[PadButton::Count] = {"PadA",
                                                     "PadB",
                                                     "PadX",
                                                     "PadY",
                                                     "PadBack",
                                                     "PadGuide",
                                                     "PadStart",
                                                     "PadLeftStick",
                                                     "PadRightStick",
                                                     "PadLeftShoulder",
                                                     "PadRightShoulder",
                                                     "PadUp",
                                                     "PadDown",
                                                     "PadLeft",
                                                     "PadRight"};

struct Fixed {
    InputSource source;
    int code;
    InputAction action;
};

// Searched in full by ActionsOf, so a control may have several rows and an action several
// controls. Bind never looks here, which is why a key such as Space can be bound by the player and
// still confirm.
constexpr Fixed kFixed[] = {
    {InputSource::Keyboard, Key::Up, InputAction::Up},
    {InputSource::Keyboard, Key::Down, InputAction::Down},
    {InputSource::Keyboard, Key::Left, InputAction::Left},
    {InputSource::Keyboard, Key::Right, InputAction::Right},
    {InputSource::Keyboard, Key::Return, InputAction::Confirm},
    {InputSource::Keyboard, Key::KeypadEnter, InputAction::Confirm},
    {InputSource::Keyboard, Key::Space, InputAction::Confirm},
    {InputSource::Keyboard, Key::Escape, InputAction::Back},
    {InputSource::Keyboard, Key::Backspace, InputAction::Back},
    {InputSource::Keyboard, Key::F11, InputAction::Fullscreen},
    {InputSource::Keyboard, Key::Num1, InputAction::Pick1},
    {InputSource::Keyboard, Key::Num2, InputAction::Pick2},
    {InputSource::Keyboard, Key::Num3, InputAction::Pick3},
    {InputSource::Keyboard, Key::Keypad1, InputAction::Pick1},
    {InputSource::Keyboard, Key::Keypad2, InputAction::Pick2},
    {InputSource::Keyboard, Key::Keypad3, InputAction::Pick3},
    {InputSource::Controller, PadButton::DpadUp, InputAction::Up},
    {InputSource::Controller, PadButton::DpadDown, InputAction::Down},
    {InputSource::Controller, PadButton::DpadLeft, InputAction::Left},
    {InputSource::Controller, PadButton::DpadRight, InputAction::Right},
    {InputSource::Controller, PadButton::A, InputAction::Confirm},
    {InputSource::Controller, PadButton::B, InputAction::Back},
};

// Relies on the bindable actions being the first values of InputAction; the same value then serves
// as the index into keys and pad.
bool Bindable(InputAction a) {
    const int i = static_cast<int>(a);
    return i >= 0 && i < kBindableActionCount;
}

}  // namespace

// Letters and digits are computed from their offset: 27 is 'A' + 23, "X", and 33 is '1' + 3, "4".
// Zero needs its own case because its code follows that of 9. Any source other than the controller
// is read as a keyboard.
std::string ControlName(InputSource source, int code) {
    if (source == InputSource::Controller) return code >= 0 && code < PadButton::Count ? kPadNames[code] : "";
    if (code >= 4 && code <= 29) return std::string(1, static_cast<char>('A' + code - 4));
    if (code >= 30 && code <= 38) return std::string(1, static_cast<char>('1' + code - 30));
    if (code == 39) return "0";
    for (const Named& n : kKeyNames)
        if (n.code == code) return n.name;
    return "";
}

// Matching is exact and case-sensitive, so "a" yields nothing while "A" yields 4. A single
// character that is neither a capital nor a digit falls through to the table, finds no match and
// ends as nullopt.
std::optional<int> ControlCode(InputSource source, std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (source == InputSource::Controller) {
        for (int i = 0; i < PadButton::Count; ++i)
            if (name == kPadNames[i]) return i;
        return std::nullopt;
    }
    if (name.size() == 1) {
        if (name[0] >= 'A' && name[0] <= 'Z') return 4 + (name[0] - 'A');
        if (name[0] >= '1' && name[0] <= '9') return 30 + (name[0] - '1');
        if (name[0] == '0') return 39;
    }
    for (const Named& n : kKeyNames)
        if (name == n.name) return n.code;
    return std::nullopt;
}

ControlBindings ControlBindings::Defaults() {
    ControlBindings b;
    // Rows follow InputAction order. The first one spells out its vector type because a bare inner
    // brace there would be taken for the array's own storage instead of its first element.
    b.keys = {std::vector<int>{Key::Left, Key::A},
              {Key::Right, Key::D},
              {Key::Up, Key::W, Key::X},
              {Key::Down, Key::S, Key::Space},
              {Key::Escape, Key::P}};
    b.pad = {std::vector<int>{PadButton::DpadLeft},
             {PadButton::DpadRight},
             {PadButton::A},
             {PadButton::B, PadButton::DpadDown},
             {PadButton::Start}};
    return b;
}

// The returned reference points into this object's own list, so a later Bind changes what it
// shows. Actions that cannot be bound share one static empty list.
const std::vector<int>& ControlBindings::Of(InputSource source, InputAction action) const {
    static const std::vector<int> none;
    if (!Bindable(action)) return none;
    const auto& table = source == InputSource::Controller ? pad : keys;
    return table[static_cast<std::size_t>(action)];
}

// With the defaults, binding Space to the third action, {Up, W, X}, finds Space in the fourth,
// {Down, S, Space}. That list becomes {Down, S, Up} and the third becomes {Space, W, X}. A code
// held by no other action simply replaces the front control, and the rest of the list stays as it
// was.
bool ControlBindings::Bind(InputAction action, InputSource source, int code) {
    if (!Bindable(action) || ControlName(source, code).empty()) return false;
    auto& table = source == InputSource::Controller ? pad : keys;
    auto& mine = table[static_cast<std::size_t>(action)];
    auto it = std::find(mine.begin(), mine.end(), code);
    if (it != mine.end()) {  // already its own: moved to the front
        // Rotating only up to the found element keeps the others in order: choosing X in {Up, W,
        // X} gives {X, Up, W}.
        std::rotate(mine.begin(), it, it + 1);
        return true;
    }
    const bool hadOne = !mine.empty();
    // Saved before the loop because the front is overwritten after it; -1 is never stored, as each
    // use of old is guarded by hadOne.
    const int old = hadOne ? mine.front() : -1;
    for (auto& other : table) {
        auto taken = std::find(other.begin(), other.end(), code);
        if (taken == other.end() || &other == &mine) continue;
        // The other action takes this one's old first control in its place, unless it has it.
        if (hadOne && std::find(other.begin(), other.end(), old) == other.end())
            *taken = old;
        else
            other.erase(taken);
    }
    if (hadOne)
        mine.front() = code;
    else
        mine.push_back(code);
    // An action that lost its only control (it had the old one already) keeps none: give it back.
    for (auto& other : table)
        if (other.empty() && hadOne) other.push_back(old);
    return true;
}

// The order is part of the result: with the default keys, Escape gives its bindable action first
// and Back second. Input::FeedPress feeds actions in this order.
std::vector<InputAction> ControlBindings::ActionsOf(InputSource source, int code) const {
    std::vector<InputAction> out;
    const auto& table = source == InputSource::Controller ? pad : keys;
    for (std::size_t a = 0; a < table.size(); ++a)
        if (std::find(table[a].begin(), table[a].end(), code) != table[a].end()) {
            out.push_back(static_cast<InputAction>(a));
            // One bindable action per control is enough, so the search stops at the first list
            // holding the code.
            break;
        }
    for (const Fixed& f : kFixed)
        if (f.source == source && f.code == code) out.push_back(f.action);
    return out;
}

// Reports the first problem met, keyboard before controller.
std::string ControlBindings::Problem() const {
    for (InputSource source : {InputSource::Keyboard, InputSource::Controller}) {
        const auto& table = source == InputSource::Controller ? pad : keys;
        // Starts empty for each source because the two number their controls separately: 4 is the
        // A key on a keyboard and Back on a pad. A code repeated within one action's list is
        // caught as well.
        std::vector<int> seen;
        for (std::size_t a = 0; a < table.size(); ++a) {
            const char* action = InputActionName(static_cast<InputAction>(a));
            if (table[a].empty()) return fmt::format("{} has no control", action);
            for (int code : table[a]) {
                if (ControlName(source, code).empty())
                    return fmt::format("{}: control {} is not known", action, code);
                if (std::find(seen.begin(), seen.end(), code) != seen.end())
                    return fmt::format("{}: {} is bound to another action too", action,
                                       ControlName(source, code));
                seen.push_back(code);
            }
        }
    }
    return {};
}

}  // namespace engine
