/*
 * Drives the power-up panel through taps, first on its own and then inside a running battle. In
 * the panel tests Open() fills the cards by hand, and the outcome is read from the cards, the
 * generator's pool, the saved record and the posted events. Fake services stand in for sharing and
 * advertisements, so a test decides when an advertisement ends and whether it was watched. The
 * battle test replaces the hand-filled cards with a real level-up and follows the game state out
 * of the battle and back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <string>
#include <vector>

#include "core/BattleState.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "powerups/ExpUp.h"
#include "powerups/GainGoldOnce.h"
#include "powerups/HealthUp.h"
#include "powerups/PowerUpGenerator.h"
#include "powerups/PowerUpMenu.h"
#include "powerups/PowerUpSelection.h"
#include "powerups/Remove_All.h"
#include "progression/Clock.h"
#include "scenes/ManagerScene.h"
#include "tests/core/GameFlowFixture.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/GameUI.h"

namespace {

using rg::PowerUp;
using rg::PowerUpMenu;

// Four records of kinds whose notifications the tests count: two non-repeatable (the second
// unlocked by the first), two repeatable.
struct Records {
    rg::ExpUp exp1;
    rg::ExpUp exp2;
    rg::GainGoldOnce gold;
    rg::HealthUp health;
    // The records point at each other: exp1 names exp2 as its next level and exp2 names exp1 as
    // its prerequisite. A copy of this struct would still point into the original, so it is used
    // in place as a fixture member.
    Records() {
        exp1.nameString = "勤学";
        exp1.levelText = "1级";
        exp1.expBonus = 0.1f;
        exp1.nextLevelPower = &exp2;
        exp2.nameString = "勤学";
        exp2.levelText = "2级";
        exp2.expBonus = 0.2f;
        exp2.prereqs = {&exp1};
        gold.isRepeatable = true;
        gold.count = 2;
        health.isRepeatable = true;
        health.healthBonus = 0.1f;
    }
    // The profile holds addresses of these members and must not outlive them. Its order, exp1,
    // exp2, gold, health, is the order in which the tests expect the pool.
    rg::PowerUpPoolProfile Profile() { return {{&exp1, &exp2, &gold, &health}}; }
};

// Counts the notifications the power-ups post.
struct Applied {
    std::vector<std::string> names;
    int key = 0;
    // The callbacks capture this and are registered under the address of key, so the object must
    // stay in place for as long as events can be posted. Names are kept in order of arrival, which
    // lets a test check the order as well as the number of applications.
    explicit Applied(engine::NotificationCenter& center) {
        for (const char* name :
             {rg::ExpUp::applyEvent, rg::GainGoldOnce::applyEvent, rg::HealthUp::applyEvent})
            center.AddObserver(name, &key,
                               [this, name](engine::Object*, const std::any&) { names.push_back(name); });
    }
};

class PowerUpMenuTest : public screentest::ScreenTest {
protected:
    PowerUpMenuTest() {
        generator = world.CreateObject("PowerUpGenerator")->AddComponent<rg::PowerUpGenerator>();
        // Set before the first Frame(), since no test on this fixture calls SetUpPool() itself and
        // yet they expect the pool to hold these records.
        generator->profile = records.Profile();
        menu = PowerUpMenu::Build(canvasObject);
        Frame();
    }
    // Opens the panel with the cards `offer` and waits out the tap guard.
    void Open(const std::vector<PowerUp*>& offer) {
        menu->Show();
        for (std::size_t i = 0; i < offer.size(); ++i) menu->SetData(static_cast<int>(i), offer[i]);
        // Longer than the guard: the tap test below finds taps refused after one frame and
        // accepted 0.3 seconds later.
        Seconds(0.35f);
    }
    // Reads only the cards that are showing, in slot order. A hidden card is skipped whatever its
    // data still points to.
    std::vector<PowerUp*> Cards() const {
        std::vector<PowerUp*> out;
        for (const auto& e : menu->entries)
            if (e->gameObject().activeSelf()) out.push_back(e->data);
        return out;
    }

    Records records;
    rg::PowerUpGenerator* generator = nullptr;
    PowerUpMenu* menu = nullptr;
    // The day is fixed, so two openings in one test fall on the same day and the saved share date
    // can be compared exactly.
    rg::TestClock clock{1'700'000'000, "2026/12/23"};
};

TEST_F(PowerUpMenuTest, CardsShowTheirPowerUpAndHideWhenEmpty) {
    Open({&records.exp1, &records.gold});
    ASSERT_EQ(Cards(), (std::vector<PowerUp*>{&records.exp1, &records.gold}));
    const rg::PowerUpSelection& first = *menu->entries[0];
    EXPECT_EQ(first.titleText->text, "勤学");
    EXPECT_EQ(first.levelText->text, "1级");
    EXPECT_EQ(first.descriptionText->text, records.exp1.description());
    // exp1 has a nextLevelPower, so its card previews the text of exp2. The gold record below has
    // none, so its label is hidden and its preview text is empty.
    EXPECT_TRUE(first.nextLevelText->gameObject().activeSelf());
    EXPECT_EQ(first.nextLevelDescriptionText->text, records.exp2.description());
    const rg::PowerUpSelection& second = *menu->entries[1];
    EXPECT_FALSE(second.nextLevelText->gameObject().activeSelf());
    EXPECT_EQ(second.nextLevelDescriptionText->text, "");
    EXPECT_EQ(menu->ConsoleState()["cards"].size(), 2u);
}

TEST_F(PowerUpMenuTest, TapsAreIgnoredForTheFirstMomentThenACardConfirmsItsPowerUp) {
    // Each entry pairs the sender, which is the tapped card and not the menu, with the PowerUp*
    // carried in the argument.
    std::vector<std::pair<engine::Object*, PowerUp*>> confirmed;
    int key = 0;
    world.notifications().AddObserver(rg::PowerUpSelection::confirmSelectionEvent, &key,
                                      [&](engine::Object* sender, const std::any& a) {
                                          confirmed.emplace_back(sender, *engine::ArgumentAs<PowerUp*>(a));
                                      });
    menu->Show();
    menu->SetData(0, &records.gold);
    menu->SetData(1, &records.health);
    // One frame is far shorter than the guard, so both the card and the re-roll button must refuse
    // the tap.
    Frame();
    EXPECT_FALSE(Tap("PowerUpSlot1"));
    EXPECT_FALSE(Tap("reRollBtn"));
    EXPECT_TRUE(confirmed.empty());
    Seconds(0.3f);
    ASSERT_TRUE(Tap("PowerUpSlot1")) << lastTapError;
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0].first, menu->entries[1].Get());
    EXPECT_EQ(confirmed[0].second, &records.health);
    // One click sound for three attempts: the two refused taps made none.
    EXPECT_EQ(services.Count("click"), 1);

    // The next offer starts with every card off again and the guard back on.
    menu->Hide();
    Open({&records.gold, &records.health});
    // The card confirmed in the last round must come back switched off, so that the same slot can
    // be tapped and confirmed again.
    EXPECT_FALSE(menu->entries[1]->confirm_Toggle->isOn());
    ASSERT_TRUE(Tap("PowerUpSlot1")) << lastTapError;
    EXPECT_EQ(confirmed.size(), 2u);
}

TEST_F(PowerUpMenuTest, ReRollOncePerOpeningAndOnlyForAWatchedAdvertisement) {
    Open({&records.gold, &records.health});
    ASSERT_TRUE(Tap("reRollBtn")) << lastTapError;
    EXPECT_EQ(services.Count("ad:ReRollPower"), 1);
    EXPECT_EQ(services.Count("click"), 1);
    // The button goes at the tap, before the advertisement has ended, and the checks below find it
    // still hidden after the result. An advertisement closed early therefore uses up this
    // opening's re-roll too.
    EXPECT_FALSE(menu->reRollBtn->gameObject().activeSelf());

    services.FinishAd(rg::AdType::ReRollPower, false);  // closed early: nothing changes
    EXPECT_EQ(Cards(), (std::vector<PowerUp*>{&records.gold, &records.health}));
    services.FinishAd(rg::AdType::Revive, true);  // not this panel's request
    EXPECT_EQ(Cards(), (std::vector<PowerUp*>{&records.gold, &records.health}));

    services.FinishAd(rg::AdType::ReRollPower, true);
    // exp2 waits for exp1, so the pool has three eligible power-ups: the new draw is all of them.
    const std::vector<PowerUp*> cards = Cards();
    // generator->list is the latest draw, so this compares the cards with it slot by slot without
    // knowing the random order. Two cards were showing before, so the new draw also has to bring
    // up a third.
    EXPECT_EQ(cards, generator->list);
    EXPECT_EQ(cards.size(), 3u);
    EXPECT_FALSE(menu->reRollBtn->gameObject().activeSelf());

    menu->Hide();
    Open({&records.gold});
    // Opening the panel again brings the button back.
    EXPECT_TRUE(menu->reRollBtn->gameObject().activeSelf());
}

TEST_F(PowerUpMenuTest, TakeAllSharesOnceADayThenCostsAnAdvertisement) {
    Applied applied(world.notifications());
    Open({&records.exp1, &records.gold, &records.health});
    // The picture on the button tells which price applies: the share sprite while today's share is
    // unused, the advertisement sprite once it is spent.
    EXPECT_EQ(menu->AdImage->artId, menu->ShareSprite);
    ASSERT_TRUE(Tap("getAllBtn")) << lastTapError;
    // The share needs no result to be reported, so the cards are applied as soon as the tap
    // returns.
    EXPECT_EQ(services.Count("share"), 1);
    EXPECT_EQ(services.Count("ad:GetAllPower"), 0);
    EXPECT_TRUE(services.save.isPowerUpSharedToday);
    EXPECT_EQ(services.save.currentShareDate, std::optional<std::string>("2026/12/23"));
    // Applied in card order; only the non-repeatable one leaves the pool.
    EXPECT_EQ(applied.names, (std::vector<std::string>{"ApplyExpUp", "applyGainGoldOnce", "applyHealthup"}));
    EXPECT_EQ(generator->takenPowerUps, std::vector<PowerUp*>{&records.exp1});
    EXPECT_EQ(generator->PowerUpPool, (std::vector<PowerUp*>{&records.exp2, &records.gold, &records.health}));

    // Cleared so that the second list holds only what the second opening applies.
    applied.names.clear();
    menu->Hide();
    Open({&records.exp2, &records.gold});
    EXPECT_EQ(menu->AdImage->artId, menu->AdSprite);
    ASSERT_TRUE(Tap("getAllBtn")) << lastTapError;
    EXPECT_EQ(services.Count("ad:GetAllPower"), 1);
    EXPECT_EQ(services.Count("share"), 1);
    // Starting the advertisement applies nothing; the cards wait for FinishAd() to report that it
    // was watched.
    EXPECT_TRUE(applied.names.empty());
    services.FinishAd(rg::AdType::GetAllPower, true);
    EXPECT_EQ(applied.names, (std::vector<std::string>{"ApplyExpUp", "applyGainGoldOnce"}));
    // exp2 is not repeatable and leaves the pool, as exp1 did before, while gold and health stay.
    EXPECT_EQ(generator->PowerUpPool, (std::vector<PowerUp*>{&records.gold, &records.health}));
}

// The offer in a real battle: a level-up opens it, a tapped card is applied and the battle goes
// on; take-all resumes the battle too.
class PowerUpOfferFlowTest : public flowtest::GameFlowTest {
protected:
    // The settings carry the address of the profile, so it is a fixture member and not a local
    // that would be gone when this returns. A failed ASSERT here leaves only this function, not
    // the test that called it.
    void StartBattle() {
        profile = records.Profile();
        rg::ManagerSceneSettings settings;
        settings.powerUpPool = &profile;
        Launch(settings);
        ASSERT_EQ(State(), rg::CurrentGameState::Battle);
    }
    // Dereferences without a check, so it may only be called once StartBattle() has built the game
    // UI.
    PowerUpMenu& Menu() const {
        return *dynamic_cast<PowerUpMenu*>(Manager()->GameUI()->tuning.powerUpMenu.Get());
    }
    bool TapNamed(const std::string& name) {
        std::string error;
        const bool ok = engine::EventSystem::Ensure(*world)->Click(name, &error);
        if (!ok) ADD_FAILURE() << error;
        return ok;
    }

    Records records;
    rg::PowerUpPoolProfile profile;
};

TEST_F(PowerUpOfferFlowTest, ALevelUpOffersPicksAndTakesAll) {
    StartBattle();
    Applied applied(world->notifications());
    rg::StageManager& stage = *rg::StageManager::Instance();
    rg::PowerUpGenerator& generator = *rg::PowerUpGenerator::Instance();
    // The state is checked with no frame in between, so the level-up has to open the offer within
    // this call.
    stage.levelSystem.AddExp(1000);
    ASSERT_EQ(State(), rg::CurrentGameState::PowerUp);
    ASSERT_TRUE(Menu().IsShown());
    // exp2 waits for exp1, so the three eligible power-ups are all on offer, in a random order.
    ASSERT_EQ(Menu().ConsoleState()["cards"].size(), 3u);
    Seconds(0.4f);
    // The non-repeatable card, wherever the draw put it: taking it must take it out of the pool.
    std::size_t slot = Menu().entries.size();
    for (std::size_t i = 0; i < Menu().entries.size(); ++i)
        if (Menu().entries[i]->data == &records.exp1) slot = i;
    ASSERT_LT(slot, 3u) << "exp1 is not on offer";
    ASSERT_TRUE(TapNamed("PowerUpSlot" + std::to_string(slot)));
    EXPECT_EQ(State(), rg::CurrentGameState::Battle);
    EXPECT_FALSE(Menu().IsShown());
    EXPECT_EQ(applied.names, std::vector<std::string>{"ApplyExpUp"});
    EXPECT_EQ(generator.takenPowerUps, std::vector<PowerUp*>{&records.exp1});
    EXPECT_EQ(std::count(generator.PowerUpPool.begin(), generator.PowerUpPool.end(), &records.exp1), 0);

    // The next offer: exp2 is unlocked now, so again three cards, and take-all applies each.
    stage.levelSystem.AddExp(1000);
    ASSERT_EQ(State(), rg::CurrentGameState::PowerUp);
    Seconds(0.4f);
    EXPECT_EQ(Menu().ConsoleState()["cards"].size(), 3u);
    ASSERT_TRUE(TapNamed("getAllBtn"));
    EXPECT_EQ(State(), rg::CurrentGameState::Battle);
    EXPECT_EQ(applied.names.size(), 4u);  // the pick, then exp2, gold and health
    EXPECT_EQ(generator.takenPowerUps, (std::vector<PowerUp*>{&records.exp1, &records.exp2}));
    EXPECT_TRUE(Save().isPowerUpSharedToday);
    // The battle has to run at normal speed again after the offer closes. timeScale is static, so
    // a wrong value would not go away with this world.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

}  // namespace
