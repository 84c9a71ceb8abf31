// The window's own events in a live session, as the frame loop hands them on: a loss of focus
// in a running battle lets go of what the player held, pauses the battle and writes the save;
// only real changes reach the game and the recording.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/WindowEvents.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlInput.h"
#include "tests/core/GameFlowFixture.h"

namespace {

SDL_Event WindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    return e;
}

SDL_Event KeyDown(SDL_Scancode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = key;
    return e;
}

class WindowWatchTest : public flowtest::GameFlowTest {
protected:
    void Answer(SDL_WindowEventID what) {
        watch.Answer(WindowEvent(what), sdl, *world, [this](bool hidden) { recorded.push_back(hidden); });
    }
    engine::SdlInput sdl;
    rg::WindowWatch watch;
    std::vector<bool> recorded;
};

TEST_F(WindowWatchTest, FocusLossInABattleReleasesHeldKeysPausesAndSaves) {
    Launch();
    ASSERT_EQ(State(), rg::CurrentGameState::Battle);
    Answer(SDL_WINDOWEVENT_SHOWN);  // the window appearing at start-up is no news
    EXPECT_TRUE(recorded.empty());

    sdl.HandleEvent(KeyDown(SDL_SCANCODE_LEFT), world->input());
    Frames(1);
    ASSERT_TRUE(world->input().IsHeld(engine::InputAction::MoveLeft));

    clock.Set(1'700'000'321);
    Answer(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(State(), rg::CurrentGameState::Pause);
    Frames(1);
    EXPECT_FALSE(world->input().IsHeld(engine::InputAction::MoveLeft)) << "its key-up never comes";
    std::unique_ptr<rg::GameSaveData> written = ReadSave();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->TimeStamp, 1'700'000'321);
    EXPECT_TRUE(watch.hidden());

    // Minimised next: still the one hide. Back in front: shown, and the battle stays paused.
    Answer(SDL_WINDOWEVENT_MINIMIZED);
    Answer(SDL_WINDOWEVENT_RESTORED);
    Answer(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(recorded, (std::vector<bool>{true, false}));
    EXPECT_FALSE(watch.hidden());
    Frames(30);
    EXPECT_EQ(State(), rg::CurrentGameState::Pause);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
}

}  // namespace
