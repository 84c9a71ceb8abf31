#pragma once
// Calls given functions once every frame, from its `Update`. Plain objects that need a per-frame
// step but are not components (a display that walks toward a value, say) register a function
// here and keep the returned subscription: dropping it stops the calls, and a runner that dies
// first simply stops calling. The runner is a component on any long-lived scene object; its
// owner's scene decides how long it runs. Functions may register or drop others while they run:
// a new one is first called next frame, a dropped one is not called again. Main thread only.

#include <functional>

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace engine {

class FunctionRunner : public Component {
public:
    // Registers `step` to be called every frame while the subscription is held.
    [[nodiscard]] Subscription Add(std::function<void()> step);

    // Calls every registered function once; the component's own Update does this each frame.
    void RunAll() { steps.Invoke(); }

protected:
    void Update() override { RunAll(); }

private:
    Event<> steps;
};

}  // namespace engine
