#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The game binary on a console of its own: one command written, its one answer read back, so
// a test can look at the state before choosing the next key.
class ConsoleSession {
public:
    explicit ConsoleSession(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
    }
    ~ConsoleSession() {
        if (toGame_ >= 0) close(toGame_);
        if (fromGame_ >= 0) close(fromGame_);
        if (pid_ > 0) {
            int status = 0;
            for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(100000);
            if (waitpid(pid_, &status, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
    }
    bool Started() const { return pid_ > 0; }

    // The answer to one command; {"ok":false,...} with the reason when none came in time.
    json Send(const std::string& command) {
        const std::string line = command + "\n";
        if (write(toGame_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return {{"ok", false}, {"error", "the game is gone"}};
        for (;;) {
            if (std::size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string answer = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                json j = json::parse(answer, nullptr, false);
                if (j.is_object()) return j;
                continue;
            }
            pollfd p{fromGame_, POLLIN, 0};
            if (poll(&p, 1, 120000) <= 0) return {{"ok", false}, {"error", "no answer to '" + command + "'"}};
            char chunk[65536];
            const ssize_t got = read(fromGame_, chunk, sizeof chunk);
            if (got <= 0) return {{"ok", false}, {"error", "the game ended at '" + command + "'"}};
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

private:
    pid_t pid_ = -1;
    int toGame_ = -1;
    int fromGame_ = -1;
    std::string buffer_;
};

// A new player's way from the first start to the second battle's result with keys alone (the
// console's `press`, never `tap`): the battle tour, the first offer, the won battle's results,
// the menu tour (which buys skill 1), the next battle's start and its result, and then a card's
// level-up (played for: the card's fragments come with the second battle, its gold a few later).
// The computer player moves the pieces between the taught moves, as a player's hands would.
class KeysOnlyFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rowguard-keys-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = std::string(pattern) + "/";
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void Start() {
        game = std::make_unique<ConsoleSession>(std::vector<std::string>{
            ROWGUARD_GAME_BINARY, "--headless", "--console", "--autoplay", "--seed", "3", "--save-dir", dir});
        ASSERT_TRUE(game->Started());
    }
    json Do(const std::string& command) {
        json answer = game->Send(command);
        EXPECT_TRUE(answer.value("ok", false)) << command << ": " << answer.dump();
        return answer;
    }
    json State() { return game->Send("state")["state"]; }
    // A key, then one frame for the input to be taken.
    void Press(const std::string& key) {
        Do("press " + key);
        Do("step 1");
    }
    // Whether a control's path answers to `target`: its name, or "A/B" for a B somewhere under an A.
    static bool Matches(const json& control, const std::string& target) {
        const std::string path = "/" + control.value("path", "");
        const std::size_t slash = target.rfind('/');
        const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);
        if (control.value("name", "") != name) return false;
        return slash == std::string::npos ||
               path.find("/" + target.substr(0, slash) + "/") != std::string::npos;
    }
    static bool FocusIs(const json& state, const std::string& target) {
        return state["focus"].is_object() && Matches(state["focus"], target);
    }
    // Moves the focus to the control whose path ends in `target` with arrow keys, heading for
    // its centre; false when it cannot be reached.
    bool FocusOn(const std::string& target) {
        auto matches = [&](const json& c) { return Matches(c, target); };
        for (int i = 0; i < 40; ++i) {
            const json state = State();
            if (state["focus"].is_object() && matches(state["focus"]) && state["focus"].value("ring", false))
                return true;
            const json* goal = nullptr;
            for (const json& c : state["focusable"])
                if (matches(c)) goal = &c;
            if (!goal) return false;
            if (!state["focus"].is_object() || !state["focus"].value("ring", false)) {
                Press("down");  // the first key shows where the focus is
                continue;
            }
            const double dx = (*goal)["x"].get<double>() - state["focus"]["x"].get<double>();
            const double dy = (*goal)["y"].get<double>() - state["focus"]["y"].get<double>();
            Press(std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? "right" : "left") : (dy > 0 ? "down" : "up"));
        }
        return false;
    }
    // Focuses `target` and presses Return on it.
    void PressOn(const std::string& target) {
        ASSERT_TRUE(FocusOn(target)) << target
                                     << " cannot be reached by keys; focus: " << State()["focus"].dump()
                                     << " focusable: " << State()["focusable"].dump();
        Press("confirm");
    }
    // Plays the battle tour: each taught move as its key, until the tour is over.
    void BattleTour() {
        const std::pair<const char*, const char*> keys[] = {
            {"moveLeft", "left"}, {"moveRight", "right"}, {"rotate", "rotate"}, {"drop", "drop"}};
        for (int i = 0; i < 200; ++i) {
            const json guide = State()["guide"];
            if (guide.is_null()) return;
            if (!guide.value("pending", true))
                for (const auto& [event, key] : keys)
                    if (guide["waitsFor"] == event) Do(std::string("press ") + key);
            Do("step 20");
        }
        FAIL() << "the battle tour did not end: " << State()["guide"].dump();
    }
    json Menu() { return State()["menu"]; }
    // From the menu: the battle tab's start button (the stage on show; -1 leaves it unchecked), the battle
    // (won or lost), its results left by Return, and back in the menu.
    void PlayNextBattle(int stage) {
        PressOn("TabButton1");
        Do("step 30");
        PressOn("startGameBtn");
        ASSERT_EQ(Do("until Battle 600")["gameState"], "Battle");
        if (stage >= 0) {
            EXPECT_EQ(State()["stageIndexLoaded"], stage);
        }
        json end = game->Send("until Success 40000");
        if (end.value("gameState", "") != "Success") {
            // A lost battle ends on its results too (the computer player turns the revive down).
            end = game->Send("until Fail 2000");
            ASSERT_EQ(end["gameState"], "Fail") << end.dump();
        }
        WaitForPanel("StatisticUI");
        Press("confirm");
        EXPECT_TRUE(FocusIs(State(), "StatisticUI/returnToMenuBtn"));
        Press("confirm");
        ASSERT_EQ(Do("until Menu 600")["gameState"], "Menu");
        Do("step 120");
    }
    // Steps until `panel` shows with a control keys can reach.
    void WaitForPanel(const std::string& panel) {
        for (int i = 0; i < 60; ++i) {
            const json state = State();
            bool shown = false;
            for (const json& p : state["panels"])
                if (p == panel) shown = true;
            if (shown && !state["focusable"].empty()) return;
            Do("step 10");
        }
        FAIL() << panel << " never took keys";
    }

    std::string dir;
    std::unique_ptr<ConsoleSession> game;
};

TEST_F(KeysOnlyFlowTest, FromANewSaveToTheSecondBattlesResultWithKeysAlone) {
    Start();
    ASSERT_EQ(Do("until Battle")["gameState"], "Battle");
    BattleTour();

    // The first offer: the focus starts on the first card; down moves to the second, which
    // Return takes before the computer player would take the first.
    const json battle = State()["battle"];
    Do("exp " + std::to_string(battle["expRequired"].get<int>() - battle["exp"].get<int>()));
    ASSERT_EQ(Do("until PowerUp 10")["gameState"], "PowerUp");
    Do("step 20");  // the cards take taps (and keys) after a short guard
    Press("down");
    json offer = State();
    EXPECT_TRUE(FocusIs(offer, "PowerUpSlot0")) << offer["focus"].dump();
    EXPECT_TRUE(offer["focus"]["ring"]);
    Press("down");
    EXPECT_TRUE(FocusIs(State(), "PowerUpSlot1"));
    Press("confirm");
    Do("step 2");
    EXPECT_EQ(State()["gameState"], "Battle") << "the focused card was taken";

    // The won battle's results: Return goes back to the menu.
    ASSERT_EQ(Do("until Success 30000")["gameState"], "Success");
    WaitForPanel("StatisticUI");
    Press("confirm");
    EXPECT_TRUE(FocusIs(State(), "StatisticUI/returnToMenuBtn"));
    Press("confirm");
    ASSERT_EQ(Do("until Menu 600")["gameState"], "Menu");

    // The menu tour: each step's ringed control is the only one keys reach; Return presses it.
    for (int i = 0; i < 30; ++i) {
        Do("step 90");
        const json state = State();
        if (state["guide"].is_null()) break;
        ASSERT_EQ(state["focusable"].size(), 1u) << "the mask traps the focus: " << state["focusable"].dump();
        Press("confirm");
        Press("confirm");
    }
    json menu = Menu();
    ASSERT_TRUE(State()["guide"].is_null()) << "the menu tour did not end";
    EXPECT_EQ(menu["skills"]["maxAppliedSkillID"], 1) << "the tour's skill was bought by keys";

    // The next battle, started from the battle tab, and its result, again by keys.
    PlayNextBattle(1);

    // A card's level-up: its face, its level-up button (the detail panel), the panel's level-up
    // once the gold is there; until then Back closes the panel and another battle is played.
    const std::string card = "ArmyCardSlot_1001";
    auto cardLevel = [&] {
        const json cards = Menu()["cards"];
        for (const json& c : cards)
            if (c["armyID"] == 1001) return c["level"].get<int>();
        return -1;
    };
    const int level = cardLevel();
    bool levelled = false;
    for (int battles = 0; battles < 6 && !levelled; ++battles) {
        PressOn("TabButton0");
        Do("step 30");
        PressOn(card + "/SelfBtn");  // the card's face shows its buttons
        Do("step 20");
        PressOn(card + "/levelUpBtn");
        Do("step 30");
        const json detail = Menu()["detail"];
        ASSERT_TRUE(detail.is_object()) << "the detail panel did not open";
        if (!detail["priceRed"].get<bool>()) {
            PressOn("ArmyDetail/levelUpBtn");
            Do("step 30");
            levelled = true;
            break;
        }
        Press("back");
        Do("step 30");
        EXPECT_TRUE(Menu()["detail"].is_null()) << "Back closes the detail panel";
        PlayNextBattle(-1);  // the next stage, or the same one again after a loss
    }
    ASSERT_TRUE(levelled) << "never had the gold for the level-up";
    EXPECT_EQ(cardLevel(), level + 1);
    Do("quit");
}

}  // namespace
