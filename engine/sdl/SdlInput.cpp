/*
 * Turns SDL events into pointer, control and action feeds for an Input. HandleEvent sorts the
 * events: mouse and touch go straight to the pointer feeds, keys and pad buttons go through
 * Control, and the left stick goes through OnStick. Control and OnStick both end in Press, which
 * records each held control in holds_ and feeds an action only when its first hold begins or its
 * last one ends. That list is also what lets a release, an unplugged pad or a lost focus undo just
 * what was raised.
 */
#include "engine/sdl/SdlInput.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"

namespace engine {

namespace {
// SDL numbers controller instances from 0 upwards, so -1 cannot clash with a pad in holds_.
constexpr int kKeyboard = -1;
// The stick counts as pushed past this, and as let go inside the smaller value (no chatter).
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 10000;

}  // namespace

SdlInput::~SdlInput() { Reset(); }

// Has no Input to feed, so it sends no releases; it only closes the pads and forgets what was
// held.
void SdlInput::Reset() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    controllers_.clear();
    holds_.clear();
    touches_.clear();
    mouseDown_ = false;
}

// Compares whether the action was held before and after the change, with the keyboard as one
// source and all controllers together as the other. If two keys are bound to one action, the first
// press feeds true, the second press and the first release feed nothing, and the last release
// feeds false. A repeated press adds no second hold, and a release without a hold changes nothing.
void SdlInput::Press(Input& input, int device, int control, InputAction action, bool pressed) {
    const bool keyboard = device == kKeyboard;
    auto sameSource = [&](const Hold& h) {
        return h.action == action && (h.device == kKeyboard) == keyboard;
    };
    const bool before = std::any_of(holds_.begin(), holds_.end(), sameSource);
    auto it = std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) {
        return h.device == device && h.control == control && h.action == action;
    });
    if (pressed && it == holds_.end()) holds_.push_back({device, control, action});
    if (!pressed && it != holds_.end()) holds_.erase(it);
    const bool after = std::any_of(holds_.begin(), holds_.end(), sameSource);
    if (before != after)
        input.FeedAction(action, after, keyboard ? InputSource::Keyboard : InputSource::Controller);
}

void SdlInput::ReleaseDevice(Input& input, int device) {
    // Press erases from holds_, which would break a loop running over it, so the holds are copied
    // first.
    std::vector<Hold> mine;
    for (const Hold& h : holds_)
        if (h.device == device) mine.push_back(h);
    for (const Hold& h : mine) Press(input, h.device, h.control, h.action, false);
}

// Gives -1 for an unknown finger unless `create` is set. With fingers 1 and 2 down, lifting the
// first frees its index, and the next new touch becomes 1 again; 0 is left to the mouse.
int SdlInput::TouchIndex(SDL_FingerID id, bool create) {
    if (auto it = touches_.find(id); it != touches_.end()) return it->second;
    if (!create) return -1;
    // The lowest index from 1 that no touch holds now.
    int index = 1;
    while (std::any_of(touches_.begin(), touches_.end(), [&](const auto& t) { return t.second == index; }))
        ++index;
    touches_[id] = index;
    return index;
}

// A touch at x = 0.25 on a screen 1280 wide lands at 320.
Vec2 SdlInput::TouchToScreen(const SDL_TouchFingerEvent& e) {
    return {e.x * static_cast<float>(Screen::width), e.y * static_cast<float>(Screen::height)};
}

// At a pixel ratio of 2, the window point (100, 50) becomes the pixel (200, 100).
Vec2 SdlInput::MouseToScreen(int x, int y) {
    return Vec2{static_cast<float>(x), static_cast<float>(y)} * Screen::pixelRatio;
}

// The capture check applies to presses only: a control held since before the choice began still
// releases its actions when it comes up.
void SdlInput::Control(Input& input, int device, int code, bool pressed) {
    const InputSource source = device == kKeyboard ? InputSource::Keyboard : InputSource::Controller;
    input.FeedControl(source, code, pressed);
    if (pressed) {
        if (input.capturingControl) return;  // the key being chosen does nothing else
        for (InputAction action : input.bindings.ActionsOf(source, code))
            Press(input, device, code, action, true);
        return;
    }
    // What this control raised when it went down, whatever it is bound to now.
    std::vector<Hold> mine;
    for (const Hold& h : holds_)
        if (h.device == device && h.control == code) mine.push_back(h);
    for (const Hold& h : mine) Press(input, device, code, h.action, false);
}

// The stick's actions are fixed here and do not pass through the bindings. Going right, 17000
// presses, a fall to 12000 keeps the hold and 9999 lets go; a rise back to 12000 then does
// nothing. A jump from -20000 to 20000 in one event releases left first and then presses right.
void SdlInput::OnStick(Input& input, int device, int negative, int positive, Sint16 value) {
    auto held = [&](int control) {
        return std::any_of(holds_.begin(), holds_.end(),
                           [&](const Hold& h) { return h.device == device && h.control == control; });
    };
    // Left and right move the piece and the focus; up and down move the focus only.
    auto actions = [](int control) -> std::vector<InputAction> {
        switch (control) {
            case kStickLeft:
                return {InputAction::MoveLeft, InputAction::Left};
            case kStickRight:
                return {InputAction::MoveRight, InputAction::Right};
            case kStickUp:
                return {InputAction::Up};
            default:
                return {InputAction::Down};
        }
    };
    auto press = [&](int control, bool on) {
        for (InputAction a : actions(control)) Press(input, device, control, a, on);
    };
    const bool low = held(negative), high = held(positive);
    if (!low && value < -kStickPress) press(negative, true);
    if (low && value > -kStickRelease) press(negative, false);
    if (!high && value > kStickPress) press(positive, true);
    if (high && value < kStickRelease) press(positive, false);
}

bool SdlInput::HandleEvent(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            const Vec2 p = MouseToScreen(e.button.x, e.button.y);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_) return false;  // a down or up we have seen already
            mouseDown_ = down;
            if (down)
                input.FeedPointerDown(0, p, true);
            else
                input.FeedPointerUp(0, p);
            return true;
        }
        case SDL_MOUSEMOTION:
            // Mouse movement counts only while the left button is down, as a drag.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            input.FeedPointerMove(0, MouseToScreen(e.motion.x, e.motion.y));
            return true;

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // Only a touch going down may claim an index. Moves and lifts of a finger forgotten
            // after a focus loss get -1 and are dropped.
            const int index = TouchIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (index < 0) return false;
            const Vec2 p = TouchToScreen(e.tfinger);
            if (e.type == SDL_FINGERDOWN) {
                input.FeedPointerDown(index, p, false);
            } else if (e.type == SDL_FINGERMOTION) {
                input.FeedPointerMove(index, p);
            } else {
                input.FeedPointerUp(index, p);
                touches_.erase(e.tfinger.fingerId);
            }
            return true;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return false;
            // Scancodes name the key's place on the keyboard, so holds do not depend on the
            // layout.
            Control(input, kKeyboard, e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            return true;
        }

        case SDL_CONTROLLERDEVICEADDED: {
            // In the added event `which` is a device index, good only for opening; the removed,
            // button and axis events carry the instance id, which is why the map is keyed by that.
            if (!SDL_IsGameController(e.cdevice.which)) return false;
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                Log::Warn("input: a game controller could not be opened: {}", SDL_GetError());
                return false;
            }
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (controllers_.count(id)) {
                SDL_GameControllerClose(pad);  // opened already; drop the extra reference
                return true;
            }
            controllers_[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            Log::Info("input: game controller \"{}\" connected", name ? name : "?");
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            // Done even for a pad that is not in the map. An action that another controller still
            // holds stays held.
            ReleaseDevice(input, e.cdevice.which);
            if (it == controllers_.end()) return false;
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Control(input, e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                OnStick(input, e.caxis.which, kStickLeft, kStickRight, e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                OnStick(input, e.caxis.which, kStickUp, kStickDown, e.caxis.value);  // y grows downwards
            else
                return false;
            return true;

        case SDL_WINDOWEVENT:
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST && e.window.event != SDL_WINDOWEVENT_MINIMIZED &&
                e.window.event != SDL_WINDOWEVENT_HIDDEN)
                return false;
            // Releases made while we are not focused never reach us: let go of everything now.
            input.CancelAll();
            // Cleared directly, without Press, because CancelAll has already told the Input. A
            // button or key let go later finds no hold and feeds no action release.
            holds_.clear();
            touches_.clear();
            mouseDown_ = false;
            return true;

        default:
            return false;
    }
}

}  // namespace engine
