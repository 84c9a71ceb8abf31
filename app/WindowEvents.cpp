/*
 * Sorts window events into those that hide the game and those that show it, and lets one flag turn
 * them into single transitions. Only a change of that flag reaches the recorder and then the game,
 * while the input is released on each hiding event. The repaint test keeps no state and is asked
 * separately.
 */
#include "app/WindowEvents.h"

#include "engine/core/World.h"
#include "engine/sdl/SdlInput.h"
#include "scenes/GameSetup.h"

namespace rg {

namespace {

bool HidesTheGame(Uint8 event) {
    return event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_MINIMIZED ||
           event == SDL_WINDOWEVENT_HIDDEN;
}

bool ShowsTheGame(Uint8 event) {
    return event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_RESTORED ||
           event == SDL_WINDOWEVENT_SHOWN;
}

}  // namespace

void WindowWatch::Answer(const SDL_Event& event, engine::SdlInput& sdlInput, engine::World& world,
                         const std::function<void(bool hidden)>& record) {
    if (event.type != SDL_WINDOWEVENT) return;
    const Uint8 what = event.window.event;
    if (HidesTheGame(what)) {
        // Every such event lets go of the input: a key may have gone down between two of them.
        sdlInput.HandleEvent(event, world.input());
        if (hidden_) return;
        // Set before the callbacks run, so `hidden()` already answers true inside `record` and
        // `OnAppHidden`.
        hidden_ = true;
        if (record) record(true);
        OnAppHidden(world);
    } else if (ShowsTheGame(what) && hidden_) {
        hidden_ = false;
        if (record) record(false);
        OnAppShown(world);
    }
}

// Focus gained is left out: it can show the game again without the picture having been lost.
bool WindowWatch::NeedsRepaint(const SDL_WindowEvent& event) {
    return event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
           event.event == SDL_WINDOWEVENT_SHOWN || event.event == SDL_WINDOWEVENT_RESTORED;
}

}  // namespace rg
