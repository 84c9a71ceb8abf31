/*
 * Feeds made-up pointer, action and SDL events into the input layer and compares what it raises
 * with an expected script. A case feeds events, then calls Frame() to step the world, and the
 * subscriptions made in SetUp append one line per event to a shared log. Whole logs are compared,
 * so order counts as much as content, and a case clears the log before a stretch it wants to read
 * alone. The first group of cases calls the Feed functions directly. The second sends SDL events
 * through SdlInput, which ends in the same fingers, actions and log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

using engine::Finger;
using engine::Input;
using engine::InputAction;
using engine::InputSource;
using engine::Vec2;
using engine::World;

// Records every finger and action event as a short line.
class InputTest : public ::testing::Test {
protected:
    // The cases read positions on the 720 x 1280 reference screen, whatever an earlier test in
    // the process left the screen at (a look test's window, a dense screen).
    InputTest() {
        // Screen is static state, so it outlives each fixture. The touch cases depend on these
        // exact sizes: a touch at 0.5, 0.25 lands on 0.5 * 720 = 360 and 0.25 * 1280 = 320.
        engine::Screen::width = 720;
        engine::Screen::height = 1280;
        engine::Screen::pixelRatio = 1.0f;
    }
    // Cases set the ratio to 2 and a failed ASSERT leaves the body early, so the ratio is put back
    // here rather than at the end of a case.
    ~InputTest() override { engine::Screen::pixelRatio = 1.0f; }
    World world;
    // Bound to the world's own input, so it must stay declared after world.
    Input& input = world.input();
    std::vector<std::string> log;
    // Copies of each finger as it was at its update. The log holds only indices, so positions and
    // deltas are read from here.
    std::vector<Finger> updates;
    // Declared last and therefore destroyed first, while the log, the updates and the world that
    // its callbacks refer to still exist.
    engine::SubscriptionBag subs;

    void SetUp() override {
        // Makes a callback that logs under a given word. The pointer is captured, not the text, so
        // pass only string literals, which live as long as the subscriptions.
        auto rec = [this](const char* what) {
            return [this, what](const Finger& f) {
                log.push_back(std::string(what) + ":" + std::to_string(f.index));
            };
        };
        subs += input.onFingerDown.Subscribe(rec("down"));
        subs += input.onFingerUpdate.Subscribe([this](const Finger& f) {
            log.push_back("update:" + std::to_string(f.index));
            updates.push_back(f);
        });
        subs += input.onFingerTap.Subscribe(rec("tap"));
        subs += input.onFingerUp.Subscribe(rec("up"));
        // Actions are logged by their number, so expected lines are built from int(InputAction)
        // and survive a reordering of the enum.
        subs += input.onActionPressed.Subscribe(
            [this](InputAction a) { log.push_back("press:" + std::to_string(int(a))); });
        subs += input.onActionReleased.Subscribe(
            [this](InputAction a) { log.push_back("release:" + std::to_string(int(a))); });
    }
    // A longer step is how a case lets time pass; a step of zero handles the fed events without
    // ageing a finger.
    void Frame(float seconds = 1.0f / 60.0f) { world.Step(seconds); }
};

TEST_F(InputTest, FingerEventsComeInOrderWithDeltas) {
    input.FeedPointerDown(0, {100, 200}, true);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down:0", "update:0"}));
    ASSERT_EQ(input.fingers().size(), 1u);
    EXPECT_TRUE(input.fingers()[0].isMouse);
    EXPECT_EQ(updates.back().ScreenDelta(), Vec2(0, 0)) << "the first update has no movement";

    input.FeedPointerMove(0, {110, 200});
    input.FeedPointerMove(0, {130, 195});
    Frame();
    // Measured from the position of the previous update to the newest one: 130 - 100 = 30 and 195
    // - 200 = -5. The stop at 110 leaves no trace.
    EXPECT_EQ(updates.back().ScreenDelta(), Vec2(30, -5)) << "moves between frames add up into one update";
    Frame();
    EXPECT_EQ(updates.back().ScreenDelta(), Vec2(0, 0)) << "a still finger is updated every frame";

    log.clear();
    input.FeedPointerUp(0, {140, 195});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"update:0", "up:0"})) << "a drag is no tap";
    // The lift moved from 130 to 140, and that movement arrives in an update before the up, so a
    // listener that only follows updates still sees the whole drag.
    EXPECT_EQ(updates.back().ScreenDelta(), Vec2(10, 0)) << "the up's last movement is reported";
    EXPECT_TRUE(input.fingers().empty());

    // Down and up between two frames still gives the whole sequence in one frame.
    log.clear();
    input.FeedPointerDown(0, {5, 5}, true);
    input.FeedPointerUp(0, {5, 5});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"down:0", "update:0", "tap:0", "up:0"}));

    // Moves and ups of fingers that are not down are dropped.
    log.clear();
    input.FeedPointerMove(9, {1, 1});
    input.FeedPointerUp(9, {1, 1});
    Frame();
    EXPECT_TRUE(log.empty());
}

// The cases bracket the limits without fixing them: a hold of 0.1 s taps and one of 0.5 s does
// not, a slide of 30 pixels spoils a tap at ratio 1, and 20 pixels at ratio 2 do not, being only
// 10 at ratio 1.
TEST_F(InputTest, TapNeedsShortAndStill) {
    struct Case {
        const char* name;
        float holdSeconds;
        // Must not be empty, because the lift reads its last element.
        std::vector<Vec2> path;  // moves after the down at (0, 0); the last is where it lifts
        float pixelRatio;
        bool tap;
    };
    const Case cases[] = {
        {"quick and still", 0.1f, {{2, 1}}, 1.0f, true},
        {"held too long", 0.5f, {{0, 0}}, 1.0f, false},
        {"slid away", 0.1f, {{30, 0}}, 1.0f, false},
        {"slid away and back", 0.1f, {{30, 0}, {0, 0}}, 1.0f, false},
        {"same slide on a dense screen", 0.1f, {{20, 0}}, 2.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so an earlier case's tap line would otherwise be found by
        // the search below.
        log.clear();
        engine::Screen::pixelRatio = c.pixelRatio;
        input.FeedPointerDown(3, {0, 0}, false);
        Frame();
        // All moves fall between two frames. For "slid away and back" they add up to no movement,
        // yet no tap is expected, so the distance has to be judged at each move and not from the
        // frame's delta.
        for (Vec2 p : c.path) input.FeedPointerMove(3, p);
        Frame(c.holdSeconds);
        input.FeedPointerUp(3, c.path.back());
        // No time is added here, so the hold under test is not stretched by the frame that reports
        // the lift.
        Frame(0.0f);
        bool tapped = std::find(log.begin(), log.end(), "tap:3") != log.end();
        EXPECT_EQ(tapped, c.tap);
        EXPECT_EQ(log.back(), "up:3");
    }
}

TEST_F(InputTest, GuiHookIsAskedOnceAtDownAndWorldHookMapsPositions) {
    int asked = 0;
    // This hook and the subscription below refer to locals of this body, so no frame may run after
    // it returns.
    input.isOverGui = [&](Vec2 p) {
        ++asked;
        return p.y < 100;
    };
    // Shrinks by ten and flips y, so a missing or doubled mapping shows at once: (70, 500) becomes
    // (7, -50).
    input.screenToWorld = [](Vec2 p) { return Vec2(p.x / 10, -p.y / 10); };
    std::vector<bool> overGui;
    subs += input.onFingerDown.Subscribe([&](const Finger& f) { overGui.push_back(f.startedOverGui); });

    input.FeedPointerDown(1, {50, 50}, false);   // on a panel
    input.FeedPointerDown(2, {50, 500}, false);  // on the board
    Frame();
    input.FeedPointerMove(1, {50, 600});
    input.FeedPointerMove(2, {70, 500});
    Frame();
    // One question for each of the two downs; the moves in the second frame ask nothing.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(overGui, (std::vector<bool>{true, false}));
    ASSERT_EQ(input.fingers().size(), 2u);
    EXPECT_TRUE(input.fingers()[0].startedOverGui) << "moving off the panel does not change where it started";

    // Finger 2 went down second and is updated second, so the newest record is its own. Its world
    // delta is the mapped difference, (7, -50) - (5, -50) = (2, 0).
    const Finger& last = updates.back();
    EXPECT_EQ(last.index, 2);
    EXPECT_EQ(last.worldPosition, Vec2(7, -50));
    EXPECT_EQ(last.WorldDelta(), Vec2(2, 0));
    EXPECT_EQ(input.ScreenToWorld({10, 10}), Vec2(1, -1));
}

TEST_F(InputTest, TwoFingersLiveApart) {
    input.FeedPointerDown(7, {0, 0}, false);
    input.FeedPointerDown(8, {300, 300}, false);
    Frame();
    // Makes both fingers too old for a tap, so finger 7, lifted where it landed, logs an up alone.
    Frame(0.5f);
    log.clear();
    input.FeedPointerMove(8, {300, 350});
    input.FeedPointerUp(7, {0, 0});
    Frame();
    // Events are grouped by finger, not by the order they were fed: the move of 8 came first, but
    // 7 finishes its update and up before 8 is updated.
    EXPECT_EQ(log, (std::vector<std::string>{"update:7", "up:7", "update:8"}));
    ASSERT_EQ(input.fingers().size(), 1u);
    EXPECT_EQ(input.fingers()[0].index, 8);
    // The three steps add up to 0.5 + 2/60, and the expected age is one short step less.
    EXPECT_NEAR(input.fingers()[0].age, 0.5f + 1.0f / 60.0f, 1e-5f);

    log.clear();
    // A cancelled finger still ends with a last update and an up in the next frame, so listeners
    // that track fingers can let go of it as usual.
    input.CancelAll();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"update:8", "up:8"})) << "a cancelled touch is never a tap";
    EXPECT_TRUE(input.fingers().empty());
}

TEST_F(InputTest, ActionsPressHoldAndRelease) {
    const std::string drop = std::to_string(int(InputAction::Drop));
    input.FeedAction(InputAction::Drop, true);
    Frame();
    EXPECT_TRUE(input.IsHeld(InputAction::Drop));
    EXPECT_FALSE(input.IsHeld(InputAction::Rotate));

    // A pad holding the same action and a repeated key add no press; the hold ends when both let go.
    input.FeedAction(InputAction::Drop, true, InputSource::Controller);
    // A source either holds an action or does not; presses are not counted. The single release
    // below therefore ends this source's share, and the pad alone keeps the action held.
    input.FeedAction(InputAction::Drop, true);
    Frame();
    input.FeedAction(InputAction::Drop, false);
    Frame();
    EXPECT_TRUE(input.IsHeld(InputAction::Drop));
    input.FeedAction(InputAction::Drop, false, InputSource::Controller);
    Frame();
    EXPECT_FALSE(input.IsHeld(InputAction::Drop));
    // Five frames and five feeds leave just two lines, because only the first hold and the last
    // release are events.
    EXPECT_EQ(log, (std::vector<std::string>{"press:" + drop, "release:" + drop}));

    // A press and release inside one frame still reads as a press; bad values are dropped.
    log.clear();
    input.FeedAction(InputAction::Rotate, true);
    input.FeedAction(InputAction::Rotate, false);
    // A number outside the enum must neither raise an event nor disturb the two lines of Rotate,
    // and asking for it below answers false.
    input.FeedAction(static_cast<InputAction>(42), true);
    Frame();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(input.IsHeld(InputAction::Rotate));
    EXPECT_FALSE(input.IsHeld(static_cast<InputAction>(42)));
}

}  // namespace

// ---- the SDL backend: events in, feeds out ----

#include <SDL.h>

#include "engine/sdl/SdlInput.h"

namespace {

// SDL_Event is a union, so each of these builders writes the type and then only the part that
// belongs to it. Keys are given as scancodes, which name a place on the keyboard and not a letter.
SDL_Event Key(Uint32 type, SDL_Scancode s, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = s;
    e.key.repeat = repeat;
    return e;
}
// Motion and button events keep their position in different parts of the union, hence the branch.
// Positions are in window points; button events are for the left button.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}
// SDL gives touch positions as fractions of the window, 0 to 1, unlike the mouse's points.
SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}
// The last argument is a button for button events and a left stick x value, -32768 to 32767, for
// axis motion.
SDL_Event Pad(Uint32 type, SDL_JoystickID which, int buttonOrValue) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_CONTROLLERAXISMOTION) {
        e.caxis.which = which, e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX,
        e.caxis.value = Sint16(buttonOrValue);
    } else {
        e.cbutton.which = which, e.cbutton.button = Uint8(buttonOrValue);
    }
    return e;
}

// Adds the SDL step in front of the inherited fixture, so the same log, updates and Frame() serve
// both groups.
class SdlInputTest : public InputTest {
protected:
    engine::SdlInput sdl;
    void Send(const SDL_Event& e) { sdl.HandleEvent(e, input); }
};

TEST_F(SdlInputTest, PointersBecomeFingersWithoutDoubles) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 99, 99, SDL_TOUCH_MOUSEID));  // made up from a touch
    Send(Touch(SDL_FINGERDOWN, 555, 0.5f, 0.25f));
    Send(Touch(SDL_FINGERDOWN, 777, 0.0f, 1.0f));
    Frame();
    // Four downs make three fingers: the mouse takes index 0, the touches 1 and 2 in order of
    // arrival, and SDL's large touch ids do not show.
    ASSERT_EQ(input.fingers().size(), 3u);
    EXPECT_EQ(input.fingers()[0].index, 0);
    EXPECT_EQ(input.fingers()[0].screenPosition, Vec2(10, 20));
    EXPECT_EQ(input.fingers()[1].index, 1);
    EXPECT_EQ(input.fingers()[1].screenPosition, Vec2(360, 320)) << "touches are scaled to the window";
    EXPECT_EQ(input.fingers()[2].index, 2);

    // A lifted touch frees its index for the next one; motion of the made-up mouse is dropped.
    Send(Touch(SDL_FINGERUP, 555, 0.5f, 0.25f));
    Send(Mouse(SDL_MOUSEMOTION, 300, 300, SDL_TOUCH_MOUSEID));
    Frame();
    Send(Touch(SDL_FINGERDOWN, 888, 0.1f, 0.1f));
    Frame();
    ASSERT_EQ(input.fingers().size(), 3u);
    EXPECT_EQ(input.fingers()[0].screenPosition, Vec2(10, 20));
    // The list keeps the order of arrival while indices are reused, so it now reads 0, 2, 1. Look
    // a finger up by its index, not by its place.
    EXPECT_EQ(input.fingers()[2].index, 1);

    // On a dense screen the mouse's window points become drawable pixels.
    engine::Screen::pixelRatio = 2.0f;
    Send(Mouse(SDL_MOUSEMOTION, 30, 40));
    Frame();
    EXPECT_EQ(input.fingers()[0].screenPosition, Vec2(60, 80));
}

TEST_F(SdlInputTest, KeysAndPadsMakeOneHoldPerAction) {
    const std::string left = "press:" + std::to_string(int(InputAction::MoveLeft));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, true));  // the system's repeat
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    // Both keys are bound to MoveLeft, so letting go of one must not end the hold while the other
    // is down.
    Send(Key(SDL_KEYUP, SDL_SCANCODE_LEFT));
    Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), left), 1);
    EXPECT_TRUE(input.IsHeld(InputAction::MoveLeft)) << "A still holds it";
    Send(Key(SDL_KEYUP, SDL_SCANCODE_A));
    Frame();
    EXPECT_FALSE(input.IsHeld(InputAction::MoveLeft));

    // Stick with hysteresis and the d-pad on one pad; removing the pad lets go of its holds.
    Send(Pad(SDL_CONTROLLERAXISMOTION, 4, -20000));
    Send(Pad(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    Send(Pad(SDL_CONTROLLERAXISMOTION, 4, -12000));  // inside the press line, outside the release line
    Send(Pad(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_B));
    Frame();
    EXPECT_TRUE(input.IsHeld(InputAction::MoveLeft));
    EXPECT_TRUE(input.IsHeld(InputAction::Drop));
    Send(Pad(SDL_CONTROLLERBUTTONUP, 4, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    Frame();
    EXPECT_TRUE(input.IsHeld(InputAction::MoveLeft)) << "the stick still holds it";
    // No button up or centred stick is sent for the B button and the stick, so this event alone
    // has to end both holds. For a removal, SDL puts the pad's instance id in which, the same id
    // its button events carry.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 4;
    Send(removed);
    Frame();
    EXPECT_FALSE(input.IsHeld(InputAction::MoveLeft));
    EXPECT_FALSE(input.IsHeld(InputAction::Drop));

    // Focus lost, or the window minimised or hidden, lets go of keys and fingers whose releases
    // will never come.
    for (SDL_WindowEventID gone :
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        SCOPED_TRACE(int(gone));
        // Pressed afresh in every round, since the round before let go of both. No key or button
        // up follows, so only the window event can end them.
        Send(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
        Send(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1));
        Frame();
        ASSERT_TRUE(input.IsHeld(InputAction::Drop));
        SDL_Event window{};
        window.type = SDL_WINDOWEVENT;
        window.window.event = Uint8(gone);
        Send(window);
        Frame();
        EXPECT_FALSE(input.IsHeld(InputAction::Drop));
        EXPECT_TRUE(input.fingers().empty());
    }
}

TEST_F(SdlInputTest, KeysRaiseWhatTheBindingsSayAndACaptureRaisesOnlyTheKey) {
    std::vector<std::pair<InputSource, int>> controls;
    subs +=
        input.onControlPressed.Subscribe([&](InputSource s, int code) { controls.emplace_back(s, code); });
    auto pressed = [](InputAction a) { return "press:" + std::to_string(int(a)); };

    // Space drops the piece and confirms the focused control.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Frame();
    // One key may serve several actions and raises them all in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{pressed(InputAction::Drop), pressed(InputAction::Confirm)}));
    Send(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    Frame();
    EXPECT_FALSE(input.IsHeld(InputAction::Drop));

    // Q given to Rotate turns the piece; the up arrow now only moves the focus.
    ASSERT_TRUE(input.bindings.Bind(InputAction::Rotate, InputSource::Keyboard, SDL_SCANCODE_Q));
    log.clear();
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_Q));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{pressed(InputAction::Rotate), pressed(InputAction::Up)}));
    Send(Key(SDL_KEYUP, SDL_SCANCODE_Q));
    Send(Key(SDL_KEYUP, SDL_SCANCODE_UP));
    Frame();

    // While the settings wait for a key, a press reaches them as a control and does nothing else.
    input.capturingControl = true;
    log.clear();
    controls.clear();
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    Send(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    Frame();
    EXPECT_TRUE(log.empty());
    // A down and an up give one entry, as only presses are reported as controls.
    EXPECT_EQ(controls,
              (std::vector<std::pair<InputSource, int>>{{InputSource::Keyboard, SDL_SCANCODE_ESCAPE}}));
}

}  // namespace
