/*
 * Runs the game's start-up, skill, hide, quit and login paths in a headless world and reads the
 * outcome from the live manager and from the save on disk. A test usually writes a save and sets
 * the clock first, since start-up decides from them whether to enter stage 0 or the menu, and then
 * launches and steps frames until the transitions end. The hide and quit tests compare the time
 * stamp in the written file with the test clock. The login tests put a scripted service into the
 * manager before it starts and judge the run by its log lines as well as its state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "config/GameData.h"
#include "core/GameManager.h"
#include "core/MenuState.h"
#include "core/StageManager.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "platform/LoginService.h"
#include "platform/PlatformType.h"
#include "scenes/GameSetup.h"
#include "scenes/MenuScene.h"
#include "scenes/StageScene.h"
#include "tests/core/GameFlowFixture.h"
#include "ui/GameUI.h"
#include "ui/LevelSelectionScrollPage.h"
#include "ui/MenuUI.h"
#include "ui/PausePanelUI.h"

namespace {

using rg::CurrentGameState;
using rg::GameSaveData;

// Adds nothing to the fixture; it gives these tests their suite name and serves as the base of
// DailyShareTest.
class GameManagerStartUpTest : public flowtest::GameFlowTest {};

// No save is written beforehand, so the game has to make a new record itself: card 1001 at level
// 1, alone on stage, with the input guide still to be played.
TEST_F(GameManagerStartUpTest, FirstLaunchGoesStraightIntoStageZeroWithTheStarterArmy) {
    Launch();
    EXPECT_EQ(State(), CurrentGameState::Battle);
    EXPECT_EQ(Manager()->stageIndexLoaded, 0);
    EXPECT_TRUE(SceneLoaded(rg::kStageSceneName));
    EXPECT_FALSE(SceneLoaded(rg::kMenuSceneName));
    EXPECT_FALSE(SceneLoaded(rg::kSplashSceneName));
    EXPECT_EQ(Save().armyOnStageIDList, std::vector<int>{1001});
    ASSERT_TRUE(Save().armyLevelDict.count(1001));
    EXPECT_EQ(Save().armyLevelDict.at(1001)->GetCurrentLevel(), 1);
    EXPECT_FALSE(Save().isStageHandleInputGuideFinished);
    EXPECT_TRUE(Manager()->isGuidingTetrisInput);
    // Compares addresses: the manager must hand out the system inside the save record, because
    // experience added to a copy would never be saved.
    EXPECT_EQ(Manager()->CurrentPlayerLevelSystem(), &Save().PlayerLevelSystem);
    EXPECT_NE(Manager()->GameUI(), nullptr);
}

// A saved stage index of 0 counts as not yet past the first stage. Card 1001 falls from level 4 to
// 1, the stage list shrinks to it alone and the input guide is due again, while 1002 keeps its
// level 2 though it leaves the stage.
TEST_F(GameManagerStartUpTest, RelaunchBeforeWinningStageZeroResetsTheStarterCard) {
    WriteSave([](GameSaveData& d) {
        d.currentStageIndex = 0;
        d.isStageHandleInputGuideFinished = true;
        d.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(4);
        d.armyLevelDict[1002] = std::make_shared<rg::ArmyLevelSystem>(2);
        d.armyOnStageIDList = {1002, 1001};
    });
    Launch();
    EXPECT_EQ(State(), CurrentGameState::Battle);
    EXPECT_EQ(Save().armyLevelDict.at(1001)->GetCurrentLevel(), 1);
    EXPECT_EQ(Save().armyLevelDict.at(1002)->GetCurrentLevel(), 2);
    EXPECT_EQ(Save().armyOnStageIDList, std::vector<int>{1001});
    EXPECT_FALSE(Save().isStageHandleInputGuideFinished);
}

// The counterpart of the reset above: with stage index 1 the same card keeps its level 3 and the
// menu opens. The finished flag in the save is what keeps the menu guide from starting.
TEST_F(GameManagerStartUpTest, PlayerWhoHasWonStageZeroLandsInTheMenu) {
    WriteSave([](GameSaveData& d) {
        d.currentStageIndex = 1;
        d.isMenuUIGuideFinished = true;
        d.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(3);
        d.armyOnStageIDList = {1001};
    });
    Launch();
    EXPECT_EQ(State(), CurrentGameState::Menu);
    EXPECT_TRUE(SceneLoaded(rg::kMenuSceneName));
    EXPECT_FALSE(SceneLoaded(rg::kStageSceneName));
    EXPECT_NE(Manager()->MenuUI(), nullptr);
    EXPECT_EQ(Save().armyLevelDict.at(1001)->GetCurrentLevel(), 3);
    EXPECT_FALSE(Manager()->isGuidingMenuUI);
}

// The case's name as the test's name.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    // GoogleTest accepts letters, digits and underscores here and needs each name to be unique
    // within its suite, so the case names are written without spaces.
    return info.param.name;
}

struct DailyShareCase {
    const char* name;
    // Empty stands for a record that has no share date at all.
    std::optional<std::string> savedDate;
    bool expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failure would print the parameter as raw bytes.
void PrintTo(const DailyShareCase& c, std::ostream* os) { *os << c.name; }

class DailyShareTest : public GameManagerStartUpTest, public testing::WithParamInterface<DailyShareCase> {};

TEST_P(DailyShareTest, ComesBackOnANewDayOnly) {
    const DailyShareCase& c = GetParam();
    // Set before the launch, because start-up is where the saved date is compared with today's.
    clock.SetDate("2023/11/14");
    WriteSave([&](GameSaveData& d) {
        d.currentStageIndex = 1;
        // True in every case, so a false result afterwards can only come from the reset at
        // start-up.
        d.isPowerUpSharedToday = true;
        d.currentShareDate = c.savedDate;
    });
    Launch();
    EXPECT_EQ(Save().isPowerUpSharedToday, c.expected);
}

INSTANTIATE_TEST_SUITE_P(GameManager, DailyShareTest,
                         testing::Values(DailyShareCase{"SharedToday", "2023/11/14", true},
                                         DailyShareCase{"SharedYesterday", "2023/11/13", false},
                                         DailyShareCase{"NoShareDate", std::nullopt, false}),
                         CaseName<DailyShareCase>);

// A plain test without the fixture, so no test clock is installed and the date is the real one.
// Parsing and formatting it again exposes any padding: 2024/03/07 would be read as 2024, 3 and 7
// and come back as 2024/3/7, which differs.
TEST(ClockTest, RealShortDateHasTheStoredForm) {
    // The share feature stores the same text, so the form must not drift.
    const std::string today = rg::Clock::Current().ShortDate();
    int y = 0, m = 0, d = 0;
    ASSERT_EQ(std::sscanf(today.c_str(), "%d/%d/%d", &y, &m, &d), 3) << today;
    EXPECT_EQ(rg::Clock::FormatShortDate(y, m, d), today);
    EXPECT_EQ(rg::Clock::FormatShortDate(2024, 3, 7), "2024/3/7");
}

class ApplySkillTest : public flowtest::GameFlowTest {
protected:
    // The base set-up comes first because WriteSave needs its folder and Launch its world. The
    // skill list is filled before the launch, with ids 1 to 7 in list order, so skills[0] is the
    // entry with id 1.
    void SetUp() override {
        GameFlowTest::SetUp();
        using rg::SkillType;
        auto skill = [](int id, SkillType type) {
            rg::Skill s;
            s.ID = id;
            s.skillType = type;
            return s;
        };
        data.skillTreeDataSO.skills = {
            skill(1, SkillType::AddFarmerHealth), skill(2, SkillType::AddTowerHealth),
            skill(3, SkillType::SoldierCount),    skill(4, SkillType::reviveTowerHealth),
            skill(5, SkillType::BattleExpBonus),  skill(6, SkillType::SoldierCount),
            skill(7, static_cast<SkillType>(9))};
        data.skillTreeDataSO.skills[0].farmerHealth = 5;
        data.skillTreeDataSO.skills[1].towerHealth = 100;
        data.skillTreeDataSO.skills[2].SoldierCount = 2;
        data.skillTreeDataSO.skills[3].reviveTowerHealth = 0.1f;
        data.skillTreeDataSO.skills[4].battleExpBonus = 0.3f;
        data.skillTreeDataSO.skills[5].SoldierCount = 3;
        data.skillTreeDataSO.skills[6].farmerHealth = 50;  // an unknown type: its amounts are never read
        data.skillTreeDataSO.skills[6].towerHealth = 50;
        // A stage index past 0 brings the game up in the menu and leaves the record clear of the
        // stage 0 reset.
        WriteSave([](GameSaveData& d) { d.currentStageIndex = 1; });
        rg::ManagerSceneSettings settings;
        // The game gets a pointer to the fixture's own data, which stays alive until the world has
        // been torn down in TearDown.
        settings.gameData = &data;
        Launch(settings);
    }
    rg::GameData data;
};

// Applies the ids in rising order, since each one must lie above the highest applied so far to
// have an effect. Amounts differ in how they land: base health grows from 500 to 600, while the
// soldier count goes from 2 to 3 and not to 5.
TEST_F(ApplySkillTest, EachSkillAddsToItsOwnFieldOnce) {
    GameSaveData& d = Save();
    rg::GameManager& gm = *Manager();
    gm.ApplySkill(1);
    gm.ApplySkill(1);  // already applied
    EXPECT_EQ(d.skillAddedHealth, 5);
    gm.ApplySkill(2);
    EXPECT_EQ(d.basementHealth, 600);
    gm.ApplySkill(3);
    EXPECT_EQ(d.soldierCount, 2);
    gm.ApplySkill(4);
    EXPECT_FLOAT_EQ(d.baseMentReviveHealthPercentage, 0.1f);
    gm.ApplySkill(5);
    EXPECT_FLOAT_EQ(d.battleExpBonus, 0.3f);
    gm.ApplySkill(6);  // a second soldier-count skill replaces the count
    EXPECT_EQ(d.soldierCount, 3);
    gm.ApplySkill(7);  // a type the game does not know changes nothing but counts as applied
    EXPECT_EQ(d.maxAppliedSkillID, 7);
    EXPECT_EQ(d.skillAddedHealth, 5);
    EXPECT_EQ(d.basementHealth, 600);
}

// One highest id stands for everything applied, so gaps are never filled: after 1 and 3, skill 2
// is ignored and base health stays at 500. An id past the seven entries must not raise the maximum
// either, or later skills would be shut out.
TEST_F(ApplySkillTest, SkillsAtOrBelowTheMaximumAndUnknownIdsChangeNothing) {
    GameSaveData& d = Save();
    rg::GameManager& gm = *Manager();
    gm.ApplySkill(1);
    gm.ApplySkill(3);
    EXPECT_EQ(d.maxAppliedSkillID, 3);
    gm.ApplySkill(2);  // below the maximum: skipped for good
    EXPECT_EQ(d.basementHealth, 500);
    gm.ApplySkill(0);
    gm.ApplySkill(-4);
    gm.ApplySkill(8);  // beyond the list: refused, and the maximum stays where it was
    EXPECT_EQ(d.maxAppliedSkillID, 3);
    EXPECT_EQ(d.skillAddedHealth, 5);
    EXPECT_EQ(d.soldierCount, 2);
}

class AppHiddenTest : public flowtest::GameFlowTest {
protected:
    // A first launch on the mini-game platform: no save, so straight into stage 0.
    void LaunchMiniGame() {
        rg::ManagerSceneSettings settings;
        settings.platformType = rg::PlatformType::WX;
        Launch(settings);
    }
    // The mini-game platform keeps its save in a file of its own, so the fixture's ReadSave
    // doesn't see it.
    std::string MiniGameSavePath() const { return dir + "wx/data.txt"; }
};

TEST_F(AppHiddenTest, HidingInAnInterruptedMenuGuideFinishesItAndSaves) {
    LaunchMiniGame();
    // Win stage 0 on paper and go to the menu, whose guide starts for a new player.
    Save().currentStageIndex = 1;
    // Entering the menu with the guide flag still unset in the record is what starts the guide.
    Loader()->LoadMenu();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(State(), CurrentGameState::Menu);
    ASSERT_TRUE(Manager()->isGuidingMenuUI);
    rg::NotifyAppHidden(*world, "blur");
    EXPECT_EQ(State(), CurrentGameState::Menu);
    EXPECT_FALSE(Manager()->isGuidingMenuUI);
    EXPECT_TRUE(Save().isMenuUIGuideFinished);
    // The clock isn't moved in this test, so the stamp has to equal its present reading exactly.
    EXPECT_EQ(Save().TimeStamp, clock.UnixSeconds());
    // The file appears some frames after the hide, unlike the record in memory, which is checked
    // at once.
    Frames(2);
    EXPECT_TRUE(std::filesystem::exists(MiniGameSavePath()));
}

// The window losing focus is the same hide on every platform, through the entry the app and
// its replays call: a running battle pauses, the pause outlasts the window's return, and the
// save on disk carries the moment of the hide that stamina counts from.
class HiddenOnEveryPlatformTest : public AppHiddenTest,
                                  public ::testing::WithParamInterface<rg::PlatformType> {
protected:
    // Picks the file by the platform under test: the mini-game's own path for WX, the common local
    // save for the others. Both hold the same JSON, and a file that isn't there gives null.
    std::unique_ptr<GameSaveData> ReadWrittenSave() const {
        if (GetParam() != rg::PlatformType::WX) return ReadSave();
        std::ifstream in(MiniGameSavePath());
        if (!in) return nullptr;
        return rg::SaveJson::FromJson(std::string(std::istreambuf_iterator<char>(in), {}));
    }
};

// Hides three times at known moments. The first stamps 500 (the last digits of the clock), the
// second comes ten seconds later while still hidden and must leave 500 in the file, and the third,
// after the window returned and the battle resumed, must write 510.
TEST_P(HiddenOnEveryPlatformTest, FocusLossPausesARunningBattleAndWritesTheSave) {
    rg::ManagerSceneSettings settings;
    settings.platformType = GetParam();
    Launch(settings);
    ASSERT_EQ(State(), CurrentGameState::Battle);
    // An amount changed in memory alone, so finding it in the file proves that the hide wrote the
    // current record.
    Save().currentGoldCount = 777;
    clock.Set(1'700'000'500);

    rg::OnAppHidden(*world);
    EXPECT_EQ(State(), CurrentGameState::Pause);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // Frames still have to be stepped although the time scale is 0, since the write doesn't depend
    // on game time.
    Frames(2);  // the mini-game host writes on a later frame
    std::unique_ptr<GameSaveData> written = ReadWrittenSave();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->TimeStamp, 1'700'000'500);
    EXPECT_EQ(written->currentGoldCount, 777);

    // Minimised after losing focus: the same hide, not a second save.
    clock.Advance(10);
    rg::OnAppHidden(*world);
    Frames(2);
    EXPECT_EQ(ReadWrittenSave()->TimeStamp, 1'700'000'500);

    rg::OnAppShown(*world);
    // Half a second of frames, enough for an unwanted automatic resume to show itself.
    Frames(30);
    EXPECT_EQ(State(), CurrentGameState::Pause) << "the player closes the pause panel";
    EXPECT_EQ(engine::Time::timeScale, 0.0f);

    // The player closes it; the next loss of focus pauses the battle again.
    rg::PausePanelUI* panel = Manager()->GameUI()->tuning.pausePanelUI.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsShown());
    // Resuming matters for the next step: the test needs a running battle to see that a hide
    // pauses again after a full hide and return.
    panel->continueBtn->onClick.Invoke();
    ASSERT_EQ(State(), CurrentGameState::Battle);
    rg::OnAppHidden(*world);
    EXPECT_EQ(State(), CurrentGameState::Pause);
    Frames(2);
    EXPECT_EQ(ReadWrittenSave()->TimeStamp, 1'700'000'510);
}

INSTANTIATE_TEST_SUITE_P(Platforms, HiddenOnEveryPlatformTest,
                         ::testing::Values(rg::PlatformType::Android, rg::PlatformType::TT,
                                           rg::PlatformType::Editor, rg::PlatformType::WX),
                         [](const ::testing::TestParamInfo<rg::PlatformType>& info) {
                             // The platform's own name becomes the test's suffix, so a failure
                             // says which platform broke.
                             return std::string(rg::ToString(info.param));
                         });

// Off the mini-game a hide keeps the menu guide going: only the mini-game counts it finished.
TEST_F(AppHiddenTest, HidingTheMenuOffTheMiniGameSavesButLeavesItsGuideRunning) {
    Launch();
    Save().currentStageIndex = 1;
    Loader()->LoadMenu();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Manager()->isGuidingMenuUI);
    rg::OnAppHidden(*world);
    EXPECT_EQ(State(), CurrentGameState::Menu);
    EXPECT_TRUE(Manager()->isGuidingMenuUI);
    // Read without stepping a frame: off the mini-game the file is complete when the hide returns.
    std::unique_ptr<GameSaveData> written = ReadSave();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->TimeStamp, clock.UnixSeconds());
    EXPECT_FALSE(written->isMenuUIGuideFinished);
}

// The process is about to end, so the save must be on disk when the call returns; no frame is
// stepped before reading it. The battle stays unpaused, unlike after a hide.
TEST_F(GameManagerStartUpTest, QuitStampsTheTimeAwayAndSavesWithoutPausing) {
    Launch();
    Save().currentGoldCount = 777;
    clock.Set(1'700'000'900);
    rg::OnAppQuit(*world);
    std::unique_ptr<GameSaveData> written = ReadSave();
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->currentGoldCount, 777);
    EXPECT_EQ(written->TimeStamp, 1'700'000'900);
    EXPECT_EQ(State(), CurrentGameState::Battle);
}

}  // namespace

namespace {

// A login service that answers at once with what the test scripted.
class ScriptedLogin : public rg::LoginService {
public:
    // Each of these three is the answer to one request; an empty one means that the request
    // succeeds.
    std::optional<rg::LoginError> tokenError;
    std::optional<rg::LoginError> loginError;
    std::optional<rg::LoginError> profileError;
    int logins = 0;
    int profileFetches = 0;

    // Keeps the id so that the test can compare it with the default login settings.
    std::optional<rg::LoginError> Init(const std::string& clientId) override {
        initializedWith = clientId;
        return std::nullopt;
    }
    // Calls back before returning, so the whole sign-in runs inside the manager's own call and
    // needs no extra frames.
    void GetAccessToken(Done done) override { done(tokenError); }
    void Login(Done done) override {
        ++logins;
        done(loginError);
    }
    nlohmann::ordered_json CurrentProfile() const override { return {{"name", "guest"}}; }
    void FetchProfile(ProfileDone done) override {
        ++profileFetches;
        // The running count goes into the profile so that the log shows which fetch a line came
        // from. The ordered JSON keeps name before fetch, which the exact text comparison relies
        // on.
        done(profileError, {{"name", "guest"}, {"fetch", profileFetches}});
    }
    // Derived from the script alone: one successful way in, stored token or interactive login, is
    // enough, whether or not it has been asked for yet.
    bool IsLoggedIn() const override { return !tokenError || !loginError; }

    std::string initializedWith;
};

class LoginStartUpTest : public flowtest::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        // Lowered to Debug so that the sign-in lines reach the sink whatever their level.
        engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    // The world goes first, so whatever it logs while closing still finds a valid sink. The sink
    // holds a pointer to this fixture and must be gone before the fixture is; the level is global
    // and would carry over into other tests.
    void TearDown() override {
        GameFlowTest::TearDown();
        engine::Log::ResetSink();
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    }
    // Starts a DizIzaZuza run whose manager signs in through `login`; steps a few frames.
    void StartWith(ScriptedLogin& login) {
        rg::ManagerSceneSettings settings;
        settings.platformType = rg::PlatformType::DizIzaZuza;
        rg::RegisterGameScenes(*world, settings);
        // Registers the manager scene a second time under the same name, so that this builder runs
        // in place of the usual one. It executes later, during the frames, so settings is copied,
        // while login is held by reference and must outlive the stepping.
        world->scenes().Register(
            rg::kManagerSceneName, [settings, &login](engine::Scene& scene, engine::World& w) {
                rg::BuildManagerScene(scene, w, settings);
                rg::GameManager::Instance()->loginService = &login;  // before the manager starts
            });
        world->scenes().LoadSceneAsync(rg::kSplashSceneName);
        // Launch can't be used here because it insists that the game starts, and some login
        // outcomes must prevent just that.
        Frames(10);
    }
    // Matches whole lines, not parts of them.
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    std::vector<std::string> log;
};

// The scripted answers on one side and the expected outcome on the other: whether the game starts,
// which lines must be in the log, and how often the profile is fetched.
struct LoginCase {
    const char* name;
    std::optional<rg::LoginError> token, login, profile;
    bool started;
    std::vector<std::string> lines;
    int profileFetches;
};
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

const rg::LoginError kCancelled{rg::LoginService::kErrorCancelled, "cancelled"};
const rg::LoginError kNotLoggedIn{rg::LoginService::kErrorNotLoggedIn, "no token"};
// The false in the third place sets this error apart from the two above: as a login answer it
// leads to no exception line and no profile fetch.
const rg::LoginError kBroken{-1, "socket closed", false};

class LoginOutcomeTest : public LoginStartUpTest, public testing::WithParamInterface<LoginCase> {};

TEST_P(LoginOutcomeTest, StartsTheGameOrNot) {
    const LoginCase& c = GetParam();
    ScriptedLogin login;
    login.tokenError = c.token;
    login.loginError = c.login;
    login.profileError = c.profile;
    StartWith(login);
    EXPECT_EQ(login.initializedWith, rg::LoginSettings{}.clientId);
    EXPECT_EQ(Manager()->HasStartedGame(), c.started);
    // After ten frames the first transition may still be running with no state set, so either sign
    // counts as started; a refused login must show neither.
    EXPECT_EQ(Loader()->RunningTransitions() > 0 || State() != CurrentGameState::None, c.started);
    for (const std::string& line : c.lines) EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(login.profileFetches, c.profileFetches);
    // With two fetches the second profile must be in the log, recognisable by its count of 2.
    if (c.profileFetches == 2) {
        EXPECT_TRUE(Logged(R"({"name":"guest","fetch":2})"));
    }
}

// Starting and fetching are independent: a cancelled login still fetches the profile twice but
// starts nothing, and a failed first fetch ends the fetching at one yet lets the game start.
INSTANTIATE_TEST_SUITE_P(
    GameManager, LoginOutcomeTest,
    testing::Values(
        LoginCase{"StoredToken", std::nullopt, std::nullopt, std::nullopt, true, {"已登录"}, 2},
        LoginCase{"InteractiveLogin",
                  kNotLoggedIn,
                  std::nullopt,
                  std::nullopt,
                  true,
                  {"当前未登录", "登录成功"},
                  2},
        LoginCase{"Cancelled",
                  kNotLoggedIn,
                  kCancelled,
                  std::nullopt,
                  false,
                  {"当前未登录", "encounter exception:80002 message:cancelled", "登录取消"},
                  2},
        LoginCase{"FailureOutsideTheService", kNotLoggedIn, kBroken, std::nullopt, false, {"当前未登录"}, 0},
        LoginCase{"ProfileFetchFails", std::nullopt, std::nullopt, kBroken, true, {"已登录"}, 1}),
    CaseName<LoginCase>);

}  // namespace

namespace {

// Starts a battle with 3 stamina and expects 3 afterwards. The start event must still fire once,
// carrying 0, so an empty list of changes would fail as well.
TEST_F(LoginStartUpTest, BattlesCostNoStaminaOnTheLoginPlatform) {
    WriteSave([](GameSaveData& d) {
        d.currentStageIndex = 2;
        d.isMenuUIGuideFinished = true;
        d.currrentTiLi = 3;
        d.armyOnStageIDList = {1001};
        d.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
    });
    ScriptedLogin login;
    StartWith(login);
    // StartWith steps a fixed ten frames, so the way into the menu has to be waited out here.
    ASSERT_TRUE(Settle());
    ASSERT_EQ(State(), CurrentGameState::Menu);
    // Declared before the subscription, whose handler writes into it, and so destroyed after it.
    std::vector<int> changes;
    engine::Subscription s =
        rg::MenuState::OnStartGameEvent.Subscribe([&](int amount) { changes.push_back(amount); });
    rg::LevelSelectionScrollPage::OnStartGameEvent.Invoke(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(State(), CurrentGameState::Battle);
    EXPECT_EQ(changes, std::vector<int>{0});
    EXPECT_EQ(Save().currrentTiLi, 3);
}

}  // namespace
