#pragma once
// WindowWatch: what the frame loop does with the window's own events (focus, minimising,
// exposure) in a live session. The game goes out of sight when the window loses focus, is
// minimised or is hidden: the window's input first lets go of every held key, controller button
// and finger (their releases would never reach us), then the game hears of the hide (a running
// battle pauses and the save is written with the time stamp for stamina). Focus regained, or the
// window restored or shown, brings it back; a paused battle waits for the player. Only changes
// count: losing focus and then being minimised is one hide, and a window shown at start-up is
// no news. The app owns one beside its window; a replay feeds the recorded hides and shows
// instead and never calls it. Main thread, between frames.

#include <SDL.h>

#include <functional>

namespace engine {
class SdlInput;
class World;
}  // namespace engine

namespace rg {

class WindowWatch {
public:
    // Answers one SDL_WINDOWEVENT; other events are left alone. `record` hears each hide (true)
    // and show (false) just before the game does, so a recording keeps them at their frame; it
    // may be empty.
    void Answer(const SDL_Event& event, engine::SdlInput& sdlInput, engine::World& world,
                const std::function<void(bool hidden)>& record);

    // True between a hide and the next show.
    bool hidden() const { return hidden_; }

    // True when a window event means what the window shows was lost or rescaled, so the next
    // frame must be presented even if it draws the same picture.
    static bool NeedsRepaint(const SDL_WindowEvent& event);

private:
    bool hidden_ = false;
};

}  // namespace rg
