/*
 * Shows the stamina count and the countdown to the next point, both driven by the stamina
 * manager's events. Start fills in the saved count, and from then on OnTiLiRefresh and OnCountDown
 * change the texts. The subscriptions live from OnEnable to OnDisable, so events raised while the
 * display is off do not reach it.
 */
#include "progression/screens/TiLiUI.h"

#include <fmt/format.h>

#include "common/Defines.h"
#include "common/GameSaveData.h"
#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/TiLiManager.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

std::string TiLiUI::FormatCount(int tiLi) { return fmt::format("{}/{}", tiLi, Defines::MaxTiLi); }

std::string TiLiUI::FormatCountDown(int seconds) {
    // Splits whole seconds into minutes and seconds: 179 gives 2 and 59.
    return Tr("stamina.countdown", seconds / 60, seconds % 60);
}

void TiLiUI::Start() {
    // Without a save record the text keeps the full count that Build put there.
    if (const GameSaveData* save = ScreenServices::Get().SaveData())
        if (engine::Text* t = tiliText.Get()) t->SetText(FormatCount(save->currrentTiLi));
}

void TiLiUI::OnEnable() {
    listeners += TiLiManager::OnTiLiRefresh.Subscribe([this](int tiLi) { OnTiLiRefresh(tiLi); });
    listeners += TiLiManager::OnCountDown.Subscribe([this](int seconds) { OnCountDown(seconds); });
}

// Dropping both subscriptions here keeps a later OnEnable from handling each event twice.
void TiLiUI::OnDisable() { listeners.Clear(); }

void TiLiUI::OnTiLiRefresh(int tiLi) {
    if (engine::Text* t = tiliText.Get()) t->SetText(FormatCount(tiLi));
    // At the cap there is no next point to wait for. A non-zero countdown arriving afterwards
    // would show the text again.
    if (tiLi >= Defines::MaxTiLi)
        if (engine::Text* r = reviveText.Get()) r->gameObject().SetActive(false);
}

void TiLiUI::OnCountDown(int seconds) {
    engine::Text* r = reviveText.Get();
    if (!r) return;
    // Zero means the wait is over, so the text is hidden and no zero time is drawn.
    if (seconds == 0) {
        r->gameObject().SetActive(false);
        return;
    }
    reviveString = FormatCountDown(seconds);
    r->SetText(reviveString);
    r->gameObject().SetActive(true);
}

TiLiUI* TiLiUI::Build(engine::GameObject* parent) {
    using namespace ui;
    engine::GameObject* root = AddStretchNode(parent, "TiLiUI");
    if (!root) return nullptr;
    AddImage(root, "Back", "ui_slot", Box{{0.5f, 0.5f}, {0, 12}, {190, 64}})->raycastTarget = false;
    AddImage(root, "Icon", "icon_stamina", Box{{0.5f, 0.5f}, {-74, 12}, {60, 60}})->raycastTarget = false;
    engine::Text* count = AddLabel(root, "tiliText", FormatCount(Defines::MaxTiLi), kBodyFont,
                                   Box{{0.5f, 0.5f}, {20, 12}, {130, 50}}, false);
    engine::Text* countdown =
        AddLabel(root, "reviveText", "", kSmallFont - 4.0f, Box{{0.5f, 0.5f}, {0, -38}, {200, 32}}, false);
    // Stays hidden until the first non-zero countdown arrives.
    countdown->gameObject().SetActive(false);

    auto* view = root->AddComponent<TiLiUI>();
    view->tiliText = count;
    view->reviveText = countdown;
    return view;
}

}  // namespace rg
