/*
 * Previews a chest's items in a bubble that closes on a tap or after a timed wait. ShowInfo only
 * fills the slots and Show opens the bubble and starts the timer, so a caller needs both.
 * `closing_` holds that timer, and Show and Hide each stop it first.
 */
#include "progression/screens/RecordRewardsUI.h"

#include "config/StageRecordRewardDataSO.h"
#include "config/Texts.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/screens/WaveRecordUI.h"
#include "ui/UiBuilders.h"

namespace rg {

void RecordRewardsUI::Awake() {
    // Tapping the bubble closes it.
    if (auto* b = gameObject().GetComponent<engine::Button>())
        tap_ = b->onClick.Subscribe([this] { Hide(); });
}

void RecordRewardsUI::Show() {
    View::Show();
    StopSequence(closing_);
    // The lambda captures nothing and takes the bubble as a parameter: a coroutine copies its
    // parameters into its frame, whereas captures would die with this temporary lambda at the
    // first wait. Showing the bubble again restarts the full three seconds.
    closing_ = StartSequence([](RecordRewardsUI* self) -> engine::Sequence {
        co_await engine::WaitRealSeconds(kShowSeconds);
        self->Hide();
    }(this));
}

void RecordRewardsUI::Hide() {
    // Stops the timer on an early close, so it cannot cut a later showing short.
    StopSequence(closing_);
    View::Hide();
}

void RecordRewardsUI::ShowInfo(bool isHalf, int stageIndex) {
    // Looked up on first use and then kept, so a table set directly on the bubble takes precedence
    // over the wave record's.
    if (!dataSO)
        if (const WaveRecordUI* record = waveRecordUI.Get()) dataSO = record->tuning.dataSO;
    const StageRewardItem* item = dataSO ? dataSO->Find(stageIndex) : nullptr;
    if (!item) {
        engine::Log::Warn("chest preview: stage {} has no record rewards", stageIndex);
        return;
    }
    const std::vector<Coord>& list = isHalf ? item->halfRecordRewardList : item->finishRecordRewardList;
    // Lists are checked at load to hold two items; a short one leaves its slot empty.
    const engine::Handle<RewardSlot>* slots[] = {&slot1, &slot2};
    shown_.clear();
    for (std::size_t i = 0; i < 2; ++i) {
        RewardSlot* slot = slots[i]->Get();
        if (!slot) continue;
        // A slot without an item is switched off rather than left showing the previous chest's
        // item. With a one-item list slot2 goes dark and `shown_` holds one entry.
        slot->gameObject().SetActive(i < list.size());
        if (i >= list.size()) continue;
        shown_.push_back({static_cast<int>(list[i].x), static_cast<int>(list[i].y)});
        slot->SetInfo(shown_.back().x, shown_.back().y);
    }
}

RecordRewardsUI* RecordRewardsUI::Build(engine::GameObject* parent, const RewardArtLookup& art) {
    using namespace ui;
    // Placed by its anchored position (top middle of the bubble) at the chest's point.
    engine::Image* bubble = AddImage(parent, "RecordRewardsUI", "ui_panel",
                                     Box{{0.0f, 0.5f}, {}, {kWidth, kHeight}, {0.5f, 1.0f}});
    if (!bubble) return nullptr;
    engine::GameObject* root = &bubble->gameObject();
    auto* button = root->AddComponent<engine::Button>();
    button->targetGraphic = bubble;
    AddLabel(root, "Title", Tr("chest.title"), kSmallFont - 4,
             Box{{0.5f, 1.0f}, {0, -26}, {kWidth - 40, 34}});

    auto* ui = root->AddComponent<RecordRewardsUI>();
    for (int i = 0; i < 2; ++i) {
        RewardSlot* slot = RewardSlot::Build(root, i == 0 ? "slot1" : "slot2");
        if (!slot) continue;
        slot->spriteData = art;
        // The two slots sit 68 units either side of the middle, shrunk to 85 percent.
        auto* rect = slot->gameObject().GetComponent<engine::RectTransform>();
        rect->anchoredPosition = {i == 0 ? -68.0f : 68.0f, -16.0f};
        slot->gameObject().transform().localScale = {0.85f, 0.85f};
        (i == 0 ? ui->slot1 : ui->slot2) = slot;
    }
    root->SetActive(false);
    return ui;
}

}  // namespace rg
