#pragma once
// The enemy side of one battle, one per stage scene (single instance). On its first frame it
// picks the wave asset of the stage being played (`GameManager::stageIndexLoaded`), waits a
// frame, registers every enemy kind the stage uses with the object pool and then runs the
// schedule on game time: a pause of `timeBetweenWave` before each wave, the wave's enemies sent
// one every `timeBetweenEnemy` from `SpawnPoint` with the wave's hit points and speed, each new
// wave announced through `OnCurrentWaveIncrease`, and "EnemiesAllDie" posted once - the pause
// after the last wave has passed and no enemy is left.
//
// Boss waves send bosses the same way; a boss paces between the stage manager's
// `bossWanderPoints` instead of marching on the base (see Boss.h).
//
// The stage scene sets the wave assets, the enemy kinds (both owned by the loaded game data)
// and the spawn point (`BuildEnemies` does all of it). A stage without a wave asset, a wave
// naming an enemy id without a kind, or a boss in a stage without wander points is reported at
// start-up with the stage, the wave and the kind involved: nothing is scheduled and
// `onStageDataFault` gets a short tip (the stage scene sends the player back to the menu with
// it). Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/NotificationNames.h"
#include "common/Singleton.h"
#include "config/Wave_SO.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class ObjectPool;
class World;
}  // namespace engine

namespace rg {

class Enemy;
struct CharacterStageInfo;
struct EnemyStageDataSO;

// What the next wave brings, for the battle's preview: read from the stage's wave data.
struct WavePreview {
    int wave = 0;  // its number, from 1
    int enemyID = 0;
    std::string artId;  // the kind's picture
    int count = 0;
    bool isBoss = false;
    bool isStrongEnemy = false;
    float secondsUntilStart = 0.0f;  // game time until its banner, as the schedule stands
};

class EnemySpawner : public Singleton<EnemySpawner> {
public:
    // Posted with the spawner as sender, no argument, once every wave is sent and no enemy is left.
    static constexpr const char* enemiesAllDieEvent = Notifications::EnemiesAllDie;
    // The tip shown when the stage's waves or enemy kinds are missing from the game data, in
    // Chinese: the text of "battle.tip.stageDataFault", which is looked up in the current language.
    static constexpr const char* StageDataFaultTip = "关卡数据有误，请返回重试";
    // Raised when a wave starts: (currentWave, waveAmount, isStrongEnemy, isBoss).
    static inline engine::Event<int, int, bool, bool> OnCurrentWaveIncrease;

    // What the stage scene sets before the battle starts.
    struct Tuning {
        // One wave asset per stage; owned by the game data.
        const std::vector<Wave_SO>* waveSOArray = nullptr;
        // Every enemy kind of the game; owned by the game data.
        const EnemyStageDataSO* enemyStageDataSO = nullptr;
        // Where every enemy is placed when sent.
        engine::Handle<engine::GameObject> SpawnPoint;
        // Called once at start-up when the stage's data is missing, with the tip for the player.
        std::function<void(const std::string& tip)> onStageDataFault;
    };
    Tuning tuning;

    // Enemies sent and not yet done dying, in the order they were sent.
    const std::vector<engine::Handle<Enemy>>& EnemiesList() const { return enemiesList; }
    // What was missing, with the ids involved; empty when the data is whole.
    const std::string& StageDataFault() const { return stageDataFault; }
    // Whether start-up found the stage's data whole and the schedule runs.
    bool IsStartSpawn() const { return isStartSpawn; }
    // Every wave has been sent (its last enemy included).
    bool IsAllEnemiesSpawned() const { return isAllEnemiesSpawned; }
    // The pause after the last wave has passed with no enemy left; "EnemiesAllDie" was posted.
    bool IsSuccess() const { return isSuccess; }
    // Waves started so far; after a victory, the number of waves.
    int CurrentWave() const { return currentWave; }
    // The number of waves of this battle (0 until start-up has found them).
    int WaveAmount() const { return waveAmount; }
    // Number of stages that have waves.
    int StageCount() const { return tuning.waveSOArray ? static_cast<int>(tuning.waveSOArray->size()) : 0; }

    // The wave after the one being sent (or the first, before any); none after the last.
    std::optional<WavePreview> NextWave() const;

    // Puts an enemy placed by hand (not sent by a wave) on the list, once.
    void AddEnemyToList(Enemy& enemy);
    // Takes `enemy` off the list if it is there; the end of an enemy's death sequence.
    void RemoveEnemyFromList(Enemy& enemy);
    // The listed enemy nearest to `position` closer than `range`, or null; ties go to the
    // earlier one in the list.
    engine::GameObject* GetNearestEnemyInSight(engine::Vec2 position, float range) const;
    // The listed enemies that are still alive (the list also holds the dying).
    std::vector<Enemy*> LiveEnemies() const;

    // Makes one inactive enemy of `kind`: the unit's shared parts, the `Enemy` component or the
    // boss kind's own, tag "enemy" and the enemies' layer. Null (with an error) for a kind that
    // is no enemy kind this build knows.
    static engine::GameObject* CreateEnemy(engine::World& world, const CharacterStageInfo& kind);
    // Whether the spawner can field a template of this kind ("Enemy" or a boss kind).
    static bool CanField(const std::string& kind);

protected:
    void Awake() override;
    void Start() override;
    // One frame of the schedule, on scaled game time.
    void Update() override;

private:
    friend struct EnemySpawnerTestPeer;

    engine::Sequence StartUp();
    // Finds the stage's waves and checks every enemy id; false (reported) when something is missing.
    bool FindStageData();
    void RegisterEnemyInPool();
    void SpawnEnemy();
    void ReportFault(std::string fault);

    engine::SequenceHandle startUp;
    std::vector<engine::Handle<Enemy>> enemiesList;
    int waveAmount = 0;
    // The wave asset of this battle; null until start-up has found it.
    const Wave_SO* waveSO = nullptr;
    int stageIndex = 0;
    float timeBetweenWave = 0.0f;
    int currentWave = 0;
    // Game seconds since the last wave began (the pause before the next one counts up here).
    float waveTimer = 0.0f;
    float enemyTimer = 0.0f;
    bool isSpawning = false;
    WaveData currentWaveData;
    bool isAllEnemiesSpawned = false;
    bool isSuccess = false;
    int count = 0;  // enemies of the current wave sent so far
    bool isStartSpawn = false;
    engine::ObjectPool* op = nullptr;
    std::string stageDataFault;
};

}  // namespace rg
