#pragma once
// The base of every screen and panel of the game. A view is a component on the root object of
// its screen; `Show` activates that object (and so the whole screen under it) and `Hide`
// deactivates it. Screens that need more on showing (an advertisement first, a countdown reset)
// override them and call the base. The view is owned by its object, which the scene that built
// the screen owns; game states and other screens call Show and Hide at any time.

#include "engine/core/Component.h"

namespace rg {

class View : public engine::Component {
public:
    virtual void Show();
    virtual void Hide();
    // Whether the screen is on display (its object active in the hierarchy).
    bool IsShown() const;
};

}  // namespace rg
