#pragma once
// A push button: `onClick` fires when a finger that went down on the button comes up over the
// same button while it is usable (see Selectable). A finger that turns into a scroll view drag,
// a press while a modal panel or a non-interactable group covers it, or a release elsewhere
// does not click. Listeners subscribe with onClick.Subscribe and keep the token.

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;

protected:
    void OnClicked() override;
};

}  // namespace engine
