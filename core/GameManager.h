#pragma once
// The one long-lived controller of the game: a state machine on an object of the manager scene
// whose states are the game states. It cannot use `Singleton<T>` (it is a machine) and keeps its
// own single-instance rule: the first manager created becomes `Instance`; a later one, made
// while the first lives, removes its own scene object at creation. `Instance` is never cleared
// by hand: it reads null once the manager's object has been freed.
//
// The creation step runs in `Awake`; everything the manager does at start-up comes after it
// (see `Start`), and any work added to `Awake` goes after the creation step and only for the
// kept instance.

#include "core/StateMachine.h"
#include "engine/Object.h"

namespace rg {

class GameManager : public StateMachine {
public:
    // The live manager, or null.
    static GameManager* Instance() { return instance.Get(); }

protected:
    void Awake() override;

    // True when the creation step kept this manager (false for a second one being removed).
    bool IsInstance() const { return Instance() == this; }

private:
    static inline engine::Handle<GameManager> instance;
};

}  // namespace rg
