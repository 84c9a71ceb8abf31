/*
 * Drives the main menu through its widgets: the stage pages with their arrows and start button,
 * the gold counter, the fading tip and the pictures that freeze when nobody plays. Each test first
 * calls Open, which seeds the save, builds the menu, attaches the record and start handlers and
 * runs one frame. It then alternates taps or direct calls with stepped time. Outcomes are read
 * from the widgets, from the lists the handlers fill, and from the calls counted by the fixture's
 * services.
 */
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/GoldUI.h"
#include "ui/IdleCalm.h"
#include "ui/LevelSelectionScrollPage.h"
#include "ui/MenuUI.h"
#include "ui/TipsUI.h"

namespace {

using rg::IdleCalm;
using rg::LevelSelectionScrollPage;
using rg::MenuUI;

// Keeps what the handlers report next to the built menu. The menu and page pointers stay null
// until Open has run, so a test calls it before anything else.
class StageSelectionTest : public screentest::ScreenTest {
protected:
    // Opens a menu with six stage pages for a player who has unlocked `unlocked`.
    void Open(int unlocked) {
        services.save.currentStageIndex = unlocked;
        menu = MenuUI::Build(canvasObject, 6);
        page = menu->StageSelectionUI.Get();
        // Both handlers are attached before the first Frame because the opening page reports its
        // record then; records already holds one entry when Open returns.
        page->waverRecordUI = [this](int stage) { records.push_back(stage); };
        started = LevelSelectionScrollPage::OnStartGameEvent.Subscribe(
            [this](int stage) { starts.push_back(stage); });
        Frame();
    }
    int ActivePages() const {
        int n = 0;
        // activeSelf adds 1 or 0, so the sum counts the pages switched on, out of the six that
        // Open asks for.
        for (engine::GameObject* p : page->contents->children()) n += p->activeSelf();
        return n;
    }
    float Position() const { return page->scrollrect->horizontalNormalizedPosition(); }
    bool ArrowShown(const engine::Handle<engine::Button>& b) const { return Shown(&b->gameObject()); }

    MenuUI* menu = nullptr;
    LevelSelectionScrollPage* page = nullptr;
    std::vector<int> records, starts;
    engine::Subscription started;
};

TEST_F(StageSelectionTest, NewPlayerGetsOnePageOfStageOne) {
    Open(0);
    // An index of 0 is raised to 1 in the save itself, so a new player still has a stage to start.
    EXPECT_EQ(services.save.currentStageIndex, 1);
    EXPECT_EQ(ActivePages(), 1);
    EXPECT_EQ(page->contentsAllcount, 1);
    EXPECT_FLOAT_EQ(Position(), 0.0f);
    EXPECT_FALSE(ArrowShown(page->prevBtn));
    EXPECT_FALSE(ArrowShown(page->nextBtn));
    EXPECT_EQ(records, std::vector<int>{1});
    EXPECT_EQ(services.Count("registerMenuUI"), 1);

    ASSERT_TRUE(Tap("startGameBtn")) << lastTapError;
    EXPECT_EQ(starts, std::vector<int>{1});
    EXPECT_EQ(services.Count("click"), 1);
}

TEST_F(StageSelectionTest, OpensOnTheHighestStageAndArrowsRollPageByPage) {
    Open(4);
    EXPECT_EQ(ActivePages(), 4);
    // Page indexes start at 0 and stages at 1, so page 3 is stage 4. The scroll position is the
    // index over the last index, here 3 / 3 = 1.
    EXPECT_EQ(page->currentPageIndex, 3);
    EXPECT_FLOAT_EQ(Position(), 1.0f);
    EXPECT_FALSE(ArrowShown(page->nextBtn));
    EXPECT_TRUE(ArrowShown(page->prevBtn));
    EXPECT_EQ(records, std::vector<int>{4});

    // Next on the last page moves nothing but still redraws the record and clicks.
    ASSERT_TRUE(Tap("prevBtn"));
    Seconds(2.0f);
    ASSERT_TRUE(Tap("nextBtn"));
    Seconds(2.0f);
    EXPECT_EQ(page->currentPageIndex, 3);
    // Called directly because the next arrow is hidden on the last page. The records then read 4
    // on opening, 3 after prev, 4 after next and 4 again from this call.
    page->OnClickNextBtn();
    EXPECT_EQ(page->currentPageIndex, 3);
    EXPECT_FLOAT_EQ(page->targePoint, 1.0f);
    EXPECT_EQ(records, (std::vector<int>{4, 3, 4, 4}));
    EXPECT_EQ(services.Count("click"), 3);

    // Three times back: a third of the way each time, the view rolling after the target.
    const float targets[] = {2.0f / 3.0f, 1.0f / 3.0f, 0.0f};
    for (float target : targets) {
        ASSERT_TRUE(Tap("prevBtn")) << lastTapError;
        EXPECT_NEAR(page->targePoint, target, 1e-4f);
        EXPECT_TRUE(page->isRoll);
        // A single frame has to leave the view short of the target; a jump straight to the page
        // would fail here.
        Frame();
        EXPECT_GT(Position(), target + 0.01f);  // on its way, not there yet
        Seconds(2.0f);
        EXPECT_FALSE(page->isRoll);
        EXPECT_NEAR(Position(), target, 1e-4f);
    }
    EXPECT_EQ(page->currentPageIndex, 0);
    EXPECT_EQ((std::vector<int>(records.end() - 3, records.end())), (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(ArrowShown(page->prevBtn));
    EXPECT_TRUE(ArrowShown(page->nextBtn));

    ASSERT_TRUE(Tap("startGameBtn"));
    // Start follows the page in view, not the highest unlocked stage: page 0 sends 1 although four
    // stages are open.
    EXPECT_EQ(starts, std::vector<int>{1});
}

TEST_F(StageSelectionTest, GoldAndTipsOfTheMenu) {
    Open(1);
    rg::GoldUI* gold = menu->goldUI.Get();
    gold->RefreshGoldText(12345);
    // 12345 / 1000 = 12.345, shown with one decimal.
    EXPECT_EQ(gold->goldText->text, "12.3K");

    // A tip fades in over two seconds and is gone when the fade ends.
    rg::TipsUI* tips = menu->tipsUI.Get();
    menu->ShowTips("金币不足，无法升级");
    EXPECT_TRUE(tips->IsShown());
    EXPECT_EQ(tips->tipsText->text, "金币不足，无法升级");
    // Read before any frame has run: the tip already counts as shown while it is still fully
    // transparent.
    EXPECT_FLOAT_EQ(tips->canvasGroup->alpha, 0.0f);
    Seconds(1.0f);
    EXPECT_GT(tips->canvasGroup->alpha, 0.1f);
    EXPECT_LT(tips->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(tips->IsShown());
    // 1.0 + 1.05 s ends just past the two-second fade.
    Seconds(1.05f);
    EXPECT_FALSE(tips->IsShown());
}

// A menu left alone calms down: its pictures hold still after a while, and the first touch or
// key moves them again.
TEST_F(StageSelectionTest, AMenuNobodyTouchesHoldsItsPicturesStillUntilTheNextTouchOrKey) {
    Open(3);
    const IdleCalm* calm = menu->GetComponent<IdleCalm>();
    ASSERT_NE(calm, nullptr);
    auto held = [this] {
        std::vector<engine::Image*> images;
        menu->gameObject().GetComponentsInChildren<engine::Image>(images, true);
        int n = 0;
        for (const engine::Image* image : images) n += image->motionHeld();
        return std::pair{n, static_cast<int>(images.size())};
    };
    // The limit is turned into frames at 60 a second. Open has already run one frame, so this
    // stops 9 frames short, and the 20 that follow go 11 beyond it.
    Frame(static_cast<int>(calm->calmSeconds * 60.0f) - 10);
    EXPECT_EQ(held().first, 0);
    Frame(20);
    EXPECT_TRUE(calm->calm());
    EXPECT_EQ(held().first, held().second);

    // Press and release both arrive before the next frame, so even a touch that short has to wake
    // the menu.
    world.input().FeedPointerDown(0, {10, 10}, true);
    world.input().FeedPointerUp(0, {10, 10});
    Frame();
    EXPECT_FALSE(calm->calm());
    EXPECT_EQ(held().first, 0);

    // The touch restarted the wait, so a full calm period must pass again before the key can be
    // tried.
    Frame(static_cast<int>(calm->calmSeconds * 60.0f) + 5);
    EXPECT_TRUE(calm->calm());
    world.input().FeedAction(engine::InputAction::MoveLeft, true);
    Frame();
    EXPECT_FALSE(calm->calm());
}

}  // namespace
