#pragma once
// The sign-in dialog of the desktop login service: a modal panel over everything with the
// name the player will sign in under and two buttons, "登录" ("LoginConfirmButton") and "取消"
// ("LoginCancelButton"). Made by LocalLoginService on a root object of its own (with a canvas
// above the game's) when an interactive login starts; the dialog destroys that object once
// answered. `onAnswered` runs exactly once, true for a sign-in and false for a cancel; a
// dialog destroyed without an answer never calls it.

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace rg {

class LoginDialog : public engine::Component {
public:
    std::function<void(bool accepted)> onAnswered;

    // Builds the dialog's visuals on `root` (a root object) and returns it.
    static LoginDialog* Build(engine::GameObject& root, const std::string& nickName);

    // The two buttons.
    void Accept() { Answer(true); }
    void Cancel() { Answer(false); }
    bool IsAnswered() const { return answered; }

private:
    void Answer(bool accepted);

    bool answered = false;
    engine::SubscriptionBag clicks;
};

}  // namespace rg
