#pragma once
// SdlInput: the window's input backend. It turns SDL events (mouse, touch, keyboard and game
// controller) into the feeds of the world's `Input`. The app owns one, next to its window, and
// calls `HandleEvent` for every event it polls, between frames; the input is dispatched to the
// game at the next `World::Step`.
//
// What it maps: the left mouse button is finger 0; each touch gets the lowest free finger index
// from 1 while it is down. Positions come out in the window's drawable pixels, as
// `Screen::width x height`: mouse points times `Screen::pixelRatio`, touches (which SDL gives as
// 0..1 of the window) times the screen size. Mouse
// events that SDL makes up from touches, and touches made up from the mouse, are dropped so
// that nothing is reported twice. Keys and pad buttons raise the actions the world's
// `Input::bindings` give them (see ControlBindings: by default arrows and WASD move, rotate and
// drop, X rotates, Space drops, Escape or P pauses; arrows also move the focus, Return and Space
// confirm, Escape and Backspace go back, 1 to 3 pick, F11 is full screen), each press fed as a
// control first; key repeats are dropped. Game controllers are opened when SDL reports them
// added: by default the d-pad or left stick left/right move, A rotates, B or d-pad down drops,
// Start pauses; the d-pad and the stick also move the focus, A confirms and B goes back.
// Several keys or controls held for one action make one hold. Losing window focus, or the
// window being minimised or hidden, lifts every finger and releases every action, since the
// matching releases would never arrive.

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Feeds one event into `input`; true if it was an input event that was used.
    bool HandleEvent(const SDL_Event& event, Input& input);
    // Closes every controller and forgets every hold (also done on destruction).
    void Reset();

    int openControllerCount() const { return static_cast<int>(controllers_.size()); }

private:
    // One physical control that maps to an action: a key, a pad button or a stick direction.
    struct Hold {
        int device;   // -1 the keyboard, else a controller instance id
        int control;  // scancode, button, or kStickLeft/kStickRight
        InputAction action;
    };
    static constexpr int kStickLeft = 1000;
    static constexpr int kStickRight = 1001;
    static constexpr int kStickUp = 1002;
    static constexpr int kStickDown = 1003;

    void Press(Input& input, int device, int control, InputAction action, bool pressed);
    void ReleaseDevice(Input& input, int device);
    int TouchIndex(SDL_FingerID id, bool create);
    static Vec2 TouchToScreen(const SDL_TouchFingerEvent& e);
    static Vec2 MouseToScreen(int x, int y);
    // A key or button going down or up: fed as a control, then as the actions it is bound to.
    void Control(Input& input, int device, int code, bool pressed);
    // One stick axis: `negative` and `positive` are its two directions' controls.
    void OnStick(Input& input, int device, int negative, int positive, Sint16 value);

    std::vector<Hold> holds_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> touches_;
    bool mouseDown_ = false;
};

}  // namespace engine
