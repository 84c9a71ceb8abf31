/*
 * Builds a modal sign-in prompt from overlay widgets and reports the player's choice once. Both
 * buttons lead through Accept or Cancel into Answer, which drops the click subscriptions, destroys
 * the root object and then runs the handler. Build leaves onAnswered unset, so the caller assigns
 * it on the returned dialog.
 */
#include "platform/LoginDialog.h"

#include <fmt/format.h>

#include "config/Texts.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OverlayWidgets.h"

namespace rg {
namespace {
constexpr engine::Color kPanel{250, 246, 236, 255};
constexpr engine::Color kInk{60, 52, 40, 255};
constexpr engine::Color kConfirm{70, 160, 96, 255};
constexpr engine::Color kCancel{150, 140, 120, 255};
}  // namespace

LoginDialog* LoginDialog::Build(engine::GameObject& root, const std::string& nickName) {
    using namespace OverlayWidgets;
    MakeCanvas(root);
    auto* dialog = root.AddComponent<LoginDialog>();

    // The blocker fills the canvas and the panel is its child, so the modal component sits above
    // the whole dialog.
    engine::GameObject* blocker = engine::RectTransform::CreateObject(root.world(), "Blocker", &root);
    blocker->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* modal = blocker->AddComponent<engine::ModalPanel>();

    engine::Image* panel = MakePanel(*blocker, "LoginPanel", kPanel, 28);
    panel->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {580, 440});
    engine::Text* title = MakeLabel(panel->gameObject(), "Title", Tr("login.title"), 44, kInk);
    title->rectTransform()->Place({0.5f, 1}, {0, -50}, {500, 60});
    title->bold = true;
    engine::Text* who = MakeLabel(panel->gameObject(), "Name", Tr("login.as", nickName), 32, kInk);
    who->rectTransform()->Place({0.5f, 0.5f}, {0, 30}, {520, 90});

    engine::Button* confirm =
        MakeButton(panel->gameObject(), "LoginConfirmButton", Tr("login.confirm"), kConfirm, 34);
    // With centres at +120 and -120 and widths of 200, the buttons are 240 - 200 = 40 units apart.
    confirm->GetComponent<engine::RectTransform>()->Place({0.5f, 0}, {120, 80}, {200, 80});
    engine::Button* cancel =
        MakeButton(panel->gameObject(), "LoginCancelButton", Tr("common.cancel"), kCancel, 34);
    cancel->GetComponent<engine::RectTransform>()->Place({0.5f, 0}, {-120, 80}, {200, 80});

    modal->backControl = cancel;
    modal->firstFocus = confirm;
    // The lambdas hold a plain pointer to the dialog, whose own bag keeps their subscriptions.
    dialog->clicks += confirm->onClick.Subscribe([dialog] { dialog->Accept(); });
    dialog->clicks += cancel->onClick.Subscribe([dialog] { dialog->Cancel(); });
    return dialog;
}

void LoginDialog::Answer(bool accepted) {
    // The first answer wins: Cancel after Accept returns here.
    if (answered) return;
    answered = true;
    clicks.Clear();
    auto handler = std::move(onAnswered);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onAnswered = nullptr;
    world().Destroy(&gameObject());
    // Runs last and from a local, so no member is touched after the handler.
    if (handler) handler(accepted);
}

}  // namespace rg
