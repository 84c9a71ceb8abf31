#pragma once
// A boss: the climax of a stage, an enemy that the wave spawner sends like any other (with its
// wave's hit points and speed) but that never marches on the base. It paces to and fro between
// the stage manager's `bossWanderPoints` at its raw speed (the slowdown power-up does not touch
// it), and every `skillIntervalMin` ... `skillIntervalMax` seconds it stops and plays its
// "Attack" clip; at a fixed frame of that clip its kind casts its skill, and one second into the
// clip it paces again (`TriggerRun`, an animation event). The first attack comes on its first
// active frame. A kind whose skill needs a place (`CanCastHere`) keeps pacing past a due attack
// until it stands there, and attacks on the frame it arrives. A frozen boss neither paces nor
// counts towards its next skill; a boss that is being pushed back still does both. It takes
// damage, burns, freezes, is pushed back, dies and pays its kill gold exactly as an enemy does.
//
// The eight kinds derive from it and add their skill (`InsertSkillToAttackAnimClip` puts the
// skill's event into the attack clip on the first active frame). Their skill objects and timed
// sequences belong to the boss: the sequences stop when the boss is deactivated after its
// death. Instances are pooled like enemies (`EnemySpawner::CreateEnemy`). Main thread only.

#include <functional>
#include <string>

#include "config/SoundName.h"
#include "enemies/Enemy.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class ParticleSystem;
}

namespace rg {

class TetrisSpawner;

class Boss : public Enemy {
public:
    // The clip the skill plays in, the animator's trigger that starts it, and the units' walk
    // flag, which ends it (cleared by the attack, set again when the boss paces).
    static constexpr const char* AttackClip = "Attack";
    static constexpr const char* AttackTrigger = "Attack";
    static constexpr const char* RunFlag = "Run";
    // Seconds into the attack clip at which the boss paces again.
    static constexpr float RunAgainSeconds = 1.0f;

    float skillIntervalMax = 8.0f;  // seconds, upper bound of the pause between skills
    float skillIntervalMin = 5.0f;  // seconds, lower bound
    float skillTimer = 0.0f;        // seconds since the last skill began
    float skiilInterval = 0.0f;     // the current pause; 0 so the first skill comes at once
    bool isRunning = true;          // pacing
    bool isAttack = false;          // playing the attack
    // Skills cast so far in this boss's time on the lane (an attack whose skill found nothing to
    // act on does not count).
    int skillCount = 0;

    // The kind's name, as the data's templates write it ("Cloud_Boss", ...).
    virtual const char* KindName() const = 0;

    // Stops pacing and plays the attack.
    void TriggerAttack();
    // Paces again; runs as an animation event one second into the attack.
    void TriggerRun();
    // One frame of pacing towards the current wander point, on to the next once there, and
    // back to the first after the last.
    virtual void Wander();
    // Adds the kind's skill event to the attack clip; nothing in `Boss`.
    virtual void InsertSkillToAttackAnimClip() {}
    // Whether a due attack may begin where the boss stands now; anywhere in `Boss`.
    virtual bool CanCastHere() const { return true; }
    // Adds the `TriggerRun` event one second into the attack clip.
    void InsertSkillFinishToAttackAnimClip();

    // Seconds until the next attack is due (0 while one is due, also while it waits for its
    // place), counting unfrozen time only.
    float SecondsToNextSkill() const;

    // The parts every boss kind's animator needs beside a unit's: the attack trigger, an attack
    // from any clip but the death, and the attack back to pacing once the walk flag is set.
    static void SetUpAnimator(engine::Animator& anim);

protected:
    void Awake() override;
    // Becoming active: as an enemy, back to the first wander point, pacing, the first skill due.
    void OnEnable() override;
    // First frame: the wander points, the skill event and the run event.
    void Start() override;
    // One frame of the cycle: a push or a freeze, pacing, the skill timer.
    void Update() override;

    // Adds the event that casts the kind's skill `frames` frames into the attack clip; `skill`
    // returns whether it cast anything (counted in `skillCount`).
    void AddSkillEvent(int frames, std::function<bool()> skill);
    // Plays an effect through the game manager, as the enemies' attack sound is played.
    void PlaySound(SoundName sound) const;
    // The battle's board, or null (a boss without a board casts its board skills at nothing).
    TetrisSpawner* Board() const;

    // The kind's skill, as its event in the attack clip runs it.
    void CastSkill();

    // A silent looping particle system of `art` pictures on a new object `name` (the cloud's
    // and the wind's): no emission until a cast raises its rate. The kind sets its motion.
    static engine::ParticleSystem* MakeSkillParticles(engine::World& world, const char* name, const char* art,
                                                      int maxParticles, int sortingOrder);
    // A change of a particle system's emission rate from where it is to `target` over
    // `seconds`, a little every frame (the cloud's and the wind's swell and ebb).
    static engine::Sequence ChangeEmissionRate(engine::Handle<engine::ParticleSystem> particles, float target,
                                               float seconds);

private:
    std::function<bool()> skill_;
};

}  // namespace rg
