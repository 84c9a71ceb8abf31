#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/core/NotificationCenter.h"
#include "tests/enemies/EnemyFixture.h"
#include "tests/enemies/EnemySpawnerPeer.h"

namespace enemytest {
namespace {

// What the spawner did on each frame after it was created: waves started, enemies sent and
// the "EnemiesAllDie" posts, by frame number.
class EnemySpawnerTest : public EnemyTest {
protected:
    EnemySpawnerTest() {
        waveSub = rg::EnemySpawner::OnCurrentWaveIncrease.Subscribe(
            [this](int wave, int amount, bool strong, bool boss) {
                waveLog.push_back({frame, wave, amount, strong, boss});
            });
        allDie = world.notifications().AddObserver(rg::EnemySpawner::enemiesAllDieEvent, nullptr,
                                                   [this](engine::Object* sender, const std::any&) {
                                                       allDieFrames.push_back(frame);
                                                       allDieSender = sender;
                                                   });
    }
    ~EnemySpawnerTest() override { world.notifications().RemoveObserver(allDie); }

    // Steps `n` frames, noting the frame of every enemy sent; `killAtOnce` kills each on arrival.
    void Run(int n, bool killAtOnce = true) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            const std::size_t before = spawner->EnemiesList().size();
            Frames();
            for (std::size_t k = before; k < spawner->EnemiesList().size(); ++k) {
                sentFrames.push_back(frame);
                rg::Enemy* e = spawner->EnemiesList()[k].Get();
                sent.push_back(e);
                if (killAtOnce) e->health->AutoKill();
            }
            // Enemies removed at the end of a death sequence shift the list.
            if (killAtOnce)
                for (const auto& h : spawner->EnemiesList())
                    if (rg::Enemy* e = h.Get(); e && !e->health->isDead()) e->health->AutoKill();
        }
    }
    // The first frame at which the schedule runs: start-up takes the creation frame and one more.
    int StartFrame() const { return 2; }

    struct WaveEvent {
        int frame, wave, amount;
        bool strong, boss;
    };
    engine::Subscription waveSub;
    engine::NotificationToken allDie;
    std::vector<WaveEvent> waveLog;
    std::vector<int> sentFrames;
    std::vector<rg::Enemy*> sent;
    std::vector<int> allDieFrames;
    engine::Object* allDieSender = nullptr;
    int frame = 0;
};

TEST_F(EnemySpawnerTest, FollowsTheWaveTimeline) {
    // T = 1 s (8 frames); wave 1: two slimes 0.5 s apart; wave 2: a strong goblin wave of
    // count 0, which still sends one, 0.25 s after it starts.
    rg::Wave_SO asset{.timeBetweenWave = 1.0f,
                      .waves = {Wave(kSlime, 2, 0.5f, 25, 1.5f), Wave(kGoblin, 0, 0.25f)},
                      .levelID = 3};
    asset.waves[1].isStrongEnemy = true;
    waves = {rg::Wave_SO{.timeBetweenWave = 9.0f, .waves = {}, .levelID = 0}, asset};
    MakeSpawner(3);
    Run(60, false);

    ASSERT_TRUE(spawner->StageDataFault().empty()) << spawner->StageDataFault();
    const int s = StartFrame();
    ASSERT_EQ(waveLog.size(), 2u);
    EXPECT_EQ(waveLog[0].frame, s + 8);
    EXPECT_EQ(waveLog[0].wave, 1);
    EXPECT_EQ(waveLog[0].amount, 2);
    EXPECT_FALSE(waveLog[0].strong);
    // Two enemies 4 frames apart; the next wave T after the last of them; its one enemy 2
    // frames later.
    EXPECT_EQ(sentFrames, (std::vector<int>{s + 12, s + 16, s + 26}));
    EXPECT_EQ(waveLog[1].frame, s + 24);
    EXPECT_EQ(waveLog[1].wave, 2);
    EXPECT_TRUE(waveLog[1].strong);
    EXPECT_FALSE(waveLog[1].boss);

    // Each enemy starts with the wave's hit points and speed at the spawn point, mirrored.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]->health->HP(), 25);
    EXPECT_EQ(sent[0]->health->MaxHP(), 25);
    EXPECT_FLOAT_EQ(sent[0]->moveSpeed, 1.5f);
    EXPECT_EQ(sent[2]->enemyID, kGoblin);
    EXPECT_FLOAT_EQ(sent[2]->transform().position().x, 12.0f);
    EXPECT_LT(sent[2]->transform().localScale.x, 0.0f);

    // Live enemies hold the battle open, however long.
    EXPECT_TRUE(spawner->IsAllEnemiesSpawned());
    EXPECT_TRUE(allDieFrames.empty());
    for (rg::Enemy* e : sent) e->health->AutoKill();
    Run(7, false);
    EXPECT_TRUE(allDieFrames.empty()) << "the dying still count for 1 s";
    Run(40, false);
    ASSERT_EQ(allDieFrames.size(), 1u) << "posted once per battle";
    EXPECT_EQ(allDieSender, spawner);
    EXPECT_EQ(spawner->CurrentWave(), 2);
    EXPECT_EQ(sent[0]->gameObject().activeSelf(), false);
}

TEST_F(EnemySpawnerTest, AllDeadBeforeThePauseAfterTheLastSpawnWaitsForThePause) {
    waves = {rg::Wave_SO{.timeBetweenWave = 1.0f, .waves = {Wave(kSlime, 1, 0.5f)}, .levelID = 0}};
    MakeSpawner();
    Run(60);
    const int s = StartFrame();
    ASSERT_EQ(sentFrames, std::vector<int>{s + 12});
    // All sent T after the last spawn; the post follows on the next frame with no enemy left.
    EXPECT_EQ(allDieFrames, std::vector<int>{s + 21});
}

TEST_F(EnemySpawnerTest, EmptyWaveListWinsAfterOnePauseWithoutAWave) {
    waves = {rg::Wave_SO{.timeBetweenWave = 2.0f, .waves = {}, .levelID = 0}};
    MakeSpawner();
    Run(40);
    EXPECT_TRUE(waveLog.empty());
    EXPECT_EQ(allDieFrames, std::vector<int>{StartFrame() + 17});
    EXPECT_EQ(spawner->CurrentWave(), 0);
}

TEST_F(EnemySpawnerTest, PausedGameStopsTheSchedule) {
    waves = {rg::Wave_SO{.timeBetweenWave = 1.0f, .waves = {Wave(kSlime, 1, 0.5f)}, .levelID = 0}};
    MakeSpawner();
    Run(4);
    engine::Time::timeScale = 0.0f;
    Run(100);
    engine::Time::timeScale = 1.0f;
    EXPECT_TRUE(waveLog.empty());
    EXPECT_EQ(Peer(spawner).waveTimer(), 2 * kFrame);
}

TEST_F(EnemySpawnerTest, MissingStageDataIsReportedWithTheIdsAndSchedulesNothing) {
    struct Case {
        const char* what;
        int stageIndex;
        std::vector<rg::WaveData> waves;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases = {
        {"no asset for the stage", 7, {Wave(kSlime, 1, 0.5f)}, {"stage 7"}},
        {"ids without a kind",
         0,
         {Wave(kSlime, 1, 0.5f), Wave(42, 1, 0.5f), Wave(77, 1, 0.5f)},
         {"42", "77"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        waves = {rg::Wave_SO{.timeBetweenWave = 0.5f, .waves = c.waves, .levelID = 0}};
        std::vector<std::string> tips;
        MakeSpawner(c.stageIndex)->tuning.onStageDataFault = [&tips](const std::string& tip) {
            tips.push_back(tip);
        };
        Run(30);
        for (const std::string& id : c.mentions)
            EXPECT_NE(spawner->StageDataFault().find(id), std::string::npos) << spawner->StageDataFault();
        EXPECT_EQ(tips, std::vector<std::string>{rg::EnemySpawner::StageDataFaultTip});
        EXPECT_FALSE(spawner->IsStartSpawn());
        EXPECT_TRUE(waveLog.empty());
        EXPECT_TRUE(allDieFrames.empty());
        world.Destroy(&spawner->gameObject());
        Frames();
    }
}

TEST_F(EnemySpawnerTest, NearestEnemyInSight) {
    waves = {rg::Wave_SO{.timeBetweenWave = 0.5f, .waves = {}, .levelID = 0}};
    MakeSpawner();
    Frames();
    EXPECT_EQ(spawner->GetNearestEnemyInSight({0, 0}, 100.0f), nullptr);
    rg::Enemy* far = MakeEnemy({5, 0});
    rg::Enemy* nearA = MakeEnemy({2, 0});
    rg::Enemy* nearB = MakeEnemy({-2, 0});
    Peer(spawner).enemiesList() = {far, nearA, nearB};
    EXPECT_EQ(spawner->GetNearestEnemyInSight({0, 0}, 10.0f), &nearA->gameObject())
        << "ties go to the earlier";
    EXPECT_EQ(spawner->GetNearestEnemyInSight({0, 0}, 2.0f), nullptr) << "range is exclusive";
}

// The next wave's preview names the wave to come and counts down to its banner: at every frame
// before a wave starts, the seconds it shows end exactly on the frame the wave is announced.
TEST_F(EnemySpawnerTest, TheNextWavePreviewCountsDownToItsBanner) {
    rg::Wave_SO asset{.timeBetweenWave = 1.0f,
                      .waves = {Wave(kSlime, 2, 0.5f, 25, 1.5f), Wave(kGoblin, 3, 0.25f)},
                      .levelID = 3};
    asset.waves[1].isStrongEnemy = true;
    waves = {asset};
    MakeSpawner(3);

    std::vector<std::pair<int, int>> predicted;  // (wave, the frame it is due)
    for (int i = 0; i < 40; ++i) {
        Run(1, false);
        if (const std::optional<rg::WavePreview> next = spawner->NextWave();
            next && spawner->IsStartSpawn()) {
            predicted.emplace_back(next->wave,
                                   frame + static_cast<int>(std::lround(next->secondsUntilStart * 8.0f)));
            EXPECT_EQ(next->count, next->wave == 1 ? 2 : 3);
            EXPECT_EQ(next->isStrongEnemy, next->wave == 2);
            EXPECT_FALSE(next->isBoss);
        }
    }
    ASSERT_EQ(waveLog.size(), 2u);
    ASSERT_FALSE(predicted.empty());
    for (const auto& [wave, due] : predicted)
        EXPECT_EQ(due, waveLog[static_cast<std::size_t>(wave - 1)].frame) << "wave " << wave;
    EXPECT_FALSE(spawner->NextWave().has_value()) << "nothing after the last wave";
}

}  // namespace
}  // namespace enemytest
