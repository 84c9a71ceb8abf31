/*
 * Runs a pager whose scroll view is moved by code alone. Build makes the pages and controls and
 * fills the handles; Start wires the buttons, shows the unlocked pages and sets the opening
 * position. An arrow click changes currentPageIndex at once and moves targePoint, and Update rolls
 * the view after it over the next frames. The index therefore names the chosen stage even while
 * the view is still on its way. Every page change passes through ShowWaveRecord, which also
 * refreshes the badges.
 */
#include "ui/LevelSelectionScrollPage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/GameSaveData.h"
#include "config/Texts.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

namespace {
void SetShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}
}  // namespace

void LevelSelectionScrollPage::Start() {
    if (engine::Button* b = nextBtn.Get()) buttons_ += b->onClick.Subscribe([this] { OnClickNextBtn(); });
    if (engine::Button* b = prevBtn.Get()) buttons_ += b->onClick.Subscribe([this] { OnClickPrevBtn(); });
    if (engine::Button* b = startGameBtn.Get())
        buttons_ += b->onClick.Subscribe([this] { OnClickStartGame(); });

    // A player who never won stays on stage 1.
    GameSaveData* save = ScreenServices::Get().SaveData();
    int unlocked = save ? save->currentStageIndex : 1;
    if (unlocked < 1) {
        unlocked = 1;
        if (save) save->currentStageIndex = 1;
    }
    currentPageIndex = unlocked - 1;

    // Pages of the stages unlocked so far.
    contentsAllcount = 0;
    if (engine::GameObject* pages = contents.Get()) {
        const auto& children = pages->children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Child order is stage order: with unlocked 3, children 0 to 2 show. contentsAllcount
            // ends up as the smaller of the pages built and the stages unlocked.
            children[i]->SetActive(static_cast<int>(i) < unlocked);
            contentsAllcount += children[i]->activeSelf() ? 1 : 0;
        }
    }
    if (contentsAllcount > 0 && currentPageIndex > contentsAllcount - 1) {
        engine::Log::Warn("stage selection: stage {} is unlocked but only {} pages exist", unlocked,
                          contentsAllcount);
        currentPageIndex = contentsAllcount - 1;
    }

    // After the clamp above, the index is the last shown page, so the integer quotient is 1 with
    // two or more pages. With one page the view stays at 0, which also avoids dividing by zero.
    float position = 0.0f;
    if (contentsAllcount >= 2)
        // NOLINTNEXTLINE(bugprone-integer-division): whole pages: the view opens on the first or the last
        position = std::clamp(static_cast<float>(currentPageIndex / (contentsAllcount - 1)), 0.0f, 1.0f);
    targePoint = position;
    if (engine::ScrollView* view = scrollrect.Get()) {
        // Layout comes after the pages are switched on or off and before the position is set, as a
        // normalized position is a share of the content's width.
        view->LayoutPages();
        view->SetHorizontalNormalizedPosition(position);
    }

    if (currentPageIndex == 0) SetShown(prevBtn, false);
    // The opening page is the last one shown, so there is nothing to go on to.
    SetShown(nextBtn, false);
    ShowWaveRecord();
}

void LevelSelectionScrollPage::Update() {
    if (!isRoll) return;
    engine::ScrollView* view = scrollrect.Get();
    if (!view) {
        isRoll = false;
        return;
    }
    const float now = view->horizontalNormalizedPosition();
    // Easing covers a share of what is left and would only creep up to the target, so it snaps
    // when closer than 0.01 and ends the roll.
    if (std::fabs(now - targePoint) < 0.01f) {
        view->SetHorizontalNormalizedPosition(targePoint);
        isRoll = false;
        return;
    }
    // At rollSpeed 5 a frame of 0.02 seconds covers a tenth of the remaining way; the clamp keeps
    // a long frame from overshooting.
    const float step = engine::Mathf::Clamp01(rollSpeed * engine::Time::deltaTime);
    view->SetHorizontalNormalizedPosition(now + (targePoint - now) * step);
}

void LevelSelectionScrollPage::OnClickNextBtn() {
    if (currentPageIndex < contentsAllcount - 1) {
        ++currentPageIndex;
        isRoll = true;
        // Moves on from the old target, not from the current position, so quick clicks add up to
        // whole pages. With 3 pages a step is 0.5; the branch needs at least two pages, so the
        // divisor is not zero.
        targePoint = std::min(targePoint + 1.0f / static_cast<float>(contentsAllcount - 1), 1.0f);
    }
    AfterPageChange();
}

void LevelSelectionScrollPage::OnClickPrevBtn() {
    if (currentPageIndex > 0) {
        --currentPageIndex;
        isRoll = true;
        const float target = targePoint - 1.0f / static_cast<float>(contentsAllcount - 1);
        targePoint = target > 0.0f ? target : 0.0f;
    }
    AfterPageChange();
}

void LevelSelectionScrollPage::AfterPageChange() {
    // Runs even when the click changed no page, and sets both arrows afresh from the index, which
    // brings back one that Start hid.
    ShowWaveRecord();
    SetShown(prevBtn, currentPageIndex > 0);
    SetShown(nextBtn, currentPageIndex < contentsAllcount - 1);
    ScreenServices::Get().PlayBtnClick();
}

void LevelSelectionScrollPage::RefreshArrowBadges() {
    // Both stay false when stageHasNews is unset, which hides both badges. The current page is
    // left out: on page 1, news on stage 1 marks the previous arrow and news on stage 3 the next.
    bool before = false, after = false;
    // Page k shows stage k + 1.
    for (int k = 0; stageHasNews && k < contentsAllcount; ++k)
        if (k != currentPageIndex && stageHasNews(k + 1)) (k < currentPageIndex ? before : after) = true;
    if (engine::GameObject* badge = prevBadge.Get()) badge->SetActive(before);
    if (engine::GameObject* badge = nextBadge.Get()) badge->SetActive(after);
}

void LevelSelectionScrollPage::SetStaminaCost(int cost) {
    if (engine::Text* text = staminaCostText.Get()) text->SetText(std::to_string(cost));
}

void LevelSelectionScrollPage::OnClickStartGame() {
    ScreenServices::Get().PlayBtnClick();
    // Sends the stage number, not the page: page 0 starts stage 1. The event is static, so
    // listeners need no pointer to this object.
    OnStartGameEvent.Invoke(currentPageIndex + 1);
}

void LevelSelectionScrollPage::ShowWaveRecord() {
    if (waverRecordUI) waverRecordUI(currentPageIndex + 1);
    RefreshArrowBadges();
}

LevelSelectionScrollPage* LevelSelectionScrollPage::Build(engine::GameObject* parent, int pageCount) {
    using namespace ui;
    engine::GameObject* root = AddStretchNode(parent, "LevelSelectionScrollPage");
    if (!root) return nullptr;
    if (pageCount < 1) {
        engine::Log::Error("stage selection: {} stage pages asked for, at least 1 is needed", pageCount);
        pageCount = 1;
    }

    // The view: pages roll under a clipping viewport; fingers do not drag it (the arrows do).
    engine::GameObject* viewObject = AddNode(root, "scrollrect", Box{{0.5f, 0.5f}, {0, 175}, {560, 560}});
    auto* view = viewObject->AddComponent<engine::ScrollView>();
    view->horizontal = false;
    view->vertical = false;
    view->inertia = false;
    view->movementType = engine::ScrollMovement::Clamped;
    engine::GameObject* viewPortObject = AddStretchNode(viewObject, "viewPort");
    engine::GameObject* pages =
        AddNode(viewPortObject, "contents", Box{{0.0f, 0.5f}, {}, {560, 560}, {0.0f, 0.5f}});
    for (int k = 0; k < pageCount; ++k) {
        engine::GameObject* page = AddNode(pages, fmt::format("Stage{}", k + 1), Centered({560, 560}));
        engine::Image* picture = AddImage(page, "Picture", "stage_card", Centered({480, 320}, {0, 6}));
        picture->variant = k + 1;
        picture->raycastTarget = false;
        engine::Image* plate = AddImage(page, "Plate", "ui_ribbon", Box{{0.5f, 0.0f}, {0, 70}, {360, 90}});
        plate->raycastTarget = false;
        engine::Text* name = AddLabel(&plate->gameObject(), "StageName", Tr("menu.stage", k + 1), kTitleFont,
                                      Centered({320, 70}, {0, 8}), /*onPanel=*/false);
        name->bold = true;
    }
    view->Setup(viewPortObject->GetComponent<engine::RectTransform>(),
                pages->GetComponent<engine::RectTransform>());

    engine::Button* prev =
        AddIconButton(root, "prevBtn", "icon_arrow_left", Box{{0.5f, 0.5f}, {-300, 195}, {84, 84}});
    engine::Button* next =
        AddIconButton(root, "nextBtn", "icon_arrow_right", Box{{0.5f, 0.5f}, {300, 195}, {84, 84}});
    // The badges are children of the arrows, so hiding an arrow hides its badge too.
    engine::GameObject* prevMark =
        AddBadge(&prev->gameObject(), "Badge", Box{{1.0f, 1.0f}, {-8, -8}, {40, 40}});
    engine::GameObject* nextMark =
        AddBadge(&next->gameObject(), "Badge", Box{{1.0f, 1.0f}, {-8, -8}, {40, 40}});
    engine::Button* start = AddButton(root, "startGameBtn", Tr("menu.start"), ButtonColor::Green,
                                      Box{{0.5f, 0.5f}, {0, -150}, {380, 116}}, kTitleFont - 4);
    // The label moves left to make room for the stamina icon and the battle's cost beside it.
    if (engine::Text* label = ButtonLabel(*start))
        label->GetComponent<engine::RectTransform>()->anchoredPosition.x -= 34.0f;
    AddImage(&start->gameObject(), "StaminaIcon", "icon_stamina", Box{{1.0f, 0.5f}, {-96, 6}, {56, 56}})
        ->raycastTarget = false;
    // Stays blank until SetStaminaCost is called.
    engine::Text* cost = AddLabel(&start->gameObject(), "StaminaCost", "", kButtonFont,
                                  Box{{1.0f, 0.5f}, {-46, 4}, {48, 56}}, /*onPanel=*/false);
    cost->bold = true;
    cost->wrap = false;

    auto* ui = root->AddComponent<LevelSelectionScrollPage>();
    // Start reads these handles, so they must be set before it runs.
    ui->nextBtn = next;
    ui->prevBtn = prev;
    ui->prevBadge = prevMark;
    ui->nextBadge = nextMark;
    ui->startGameBtn = start;
    ui->staminaCostText = cost;
    ui->viewPort = viewPortObject->GetComponent<engine::RectTransform>();
    ui->contents = pages;
    ui->scrollrect = view;
    return ui;
}

}  // namespace rg
