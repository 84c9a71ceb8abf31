/*
 * Drives a boss that wanders between points and breaks off at random intervals to attack. Update
 * runs the skill timer and TriggerAttack starts the attack clip; events that Start places on that
 * clip then cast the skill and call TriggerRun, which resumes the walk. A derived boss supplies
 * its skill through AddSkillEvent and can hold an attack back through CanCastHere. Two helpers
 * make skill particles and ramp their emission.
 */
#include "enemies/Boss.h"

#include <algorithm>
#include <utility>

#include "board/TetrisSpawner.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/draw/ParticleSystem.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kArrived = 0.01f;         // closer than this, a wander point counts as reached
constexpr float kNoDirection = 0.00001f;  // shorter directions count as zero

}  // namespace

void Boss::SetUpAnimator(engine::Animator& anim) {
    if (!anim.FindClip(AttackClip)) return;
    anim.AddTrigger(AttackTrigger);
    // Never out of the death pose: a trigger left set by an attack begun just before the death
    // must not pull the boss back up.
    anim.AddTransition({.from = "",
                        .to = AttackClip,
                        .conditions = {{engine::AnimatorConditionKind::Trigger, AttackTrigger},
                                       {engine::AnimatorConditionKind::BoolFalse, "Die"}}});
    if (anim.FindClip("Run")) anim.AddBoolTransition(AttackClip, "Run", RunFlag, true);
}

void Boss::Awake() {
    Enemy::Awake();
    if (anim) SetUpAnimator(*anim);
}

void Boss::OnEnable() {
    Enemy::OnEnable();
    if (health) health->showsBar = true;  // a boss's number carries the bar of hit points left
    currentWaypointIndex = 0;
    isRunning = true;
    isAttack = false;
    skillTimer = 0.0f;
    // With an interval of 0, the first active frame that CanCastHere allows already starts an
    // attack; only later intervals are random.
    skiilInterval = 0.0f;
    skillCount = 0;
}

void Boss::Start() {
    if (StageManager* stage = StageManager::Instance()) waypoints = stage->bossWanderPoints;
    // The clip events are added here and not in OnEnable, which runs on each activation and would
    // stack up duplicates.
    InsertSkillToAttackAnimClip();
    InsertSkillFinishToAttackAnimClip();
}

void Boss::InsertSkillFinishToAttackAnimClip() {
    // Without this event isAttack would stay true after the first attack and Wander would not run
    // again.
    if (anim) anim->AddEvent(AttackClip, RunAgainSeconds, [this] { TriggerRun(); });
}

void Boss::AddSkillEvent(int frames, std::function<bool()> skill) {
    if (!anim) return;
    skill_ = std::move(skill);
    // The event holds nothing but the boss, so firing it copies no closure onto the heap.
    anim->AddEventAtFrame(AttackClip, frames, [this] { CastSkill(); });
}

void Boss::CastSkill() {
    // The clip can reach its skill frame after the boss has died, so death is checked again here.
    if (!health || health->isDead() || !skill_) return;
    // Counts only casts that report success; the archer's Shoot, for one, returns false when the
    // pool gives it no arrow.
    if (skill_()) ++skillCount;
}

void Boss::Update() {
    if (!health || health->isDead()) return;
    // Knock-back takes precedence over frozen: a boss being pushed goes on to the code below,
    // while one that is only frozen stops here, its skill timer included.
    if (isKnockBacking) {
        KnockBackStep();
    } else if (frozen) {
        return;
    }
    if (isRunning && !isAttack) Wander();
    skillTimer += engine::Time::deltaTime;
    // The timer keeps counting while CanCastHere refuses, so an overdue attack starts on the first
    // frame it is allowed.
    if (skillTimer > skiilInterval && CanCastHere()) {
        skillTimer = 0.0f;
        skiilInterval = world().random().Range(skillIntervalMin, skillIntervalMax);
        TriggerAttack();
    }
}

void Boss::TriggerAttack() {
    isRunning = false;
    isAttack = true;
    if (anim) {
        anim->SetBool(RunFlag, false);
        anim->SetTrigger(AttackTrigger);
    }
}

void Boss::TriggerRun() {
    isRunning = true;
    isAttack = false;
    if (anim) anim->SetBool(RunFlag, true);
}

void Boss::Wander() {
    if (anim) anim->SetBool(RunFlag, true);
    const int count = static_cast<int>(waypoints.size());
    // Without wander points the boss plays its run animation on the spot and still attacks.
    if (count == 0) return;
    if (currentWaypointIndex < 0 || currentWaypointIndex >= count) currentWaypointIndex = 0;
    const GameObject* point = waypoints[static_cast<std::size_t>(currentWaypointIndex)].Get();
    const Vec2 position = transform().position();
    // A wander point that has gone counts as reached.
    const Vec2 target = point ? point->transform().position() : position;
    const Vec2 toTarget = target - position;
    const float distance = toTarget.Length();
    // The length check keeps the division away from zero, as when the boss stands exactly on its
    // point.
    if (distance >= kNoDirection) SetFaceDirection(toTarget.x / distance);
    if (distance > kArrived) {
        // The raw speed: slowdowns do not hold a boss back.
        transform().SetPosition(Vec2::MoveTowards(position, target, moveSpeed * engine::Time::deltaTime));
        return;
    }
    // Reaching a point uses up a frame without a step; after the last point the route starts over
    // at index 0.
    currentWaypointIndex = (currentWaypointIndex + 1) % count;
}

// Stays at 0 while an overdue attack waits for CanCastHere.
float Boss::SecondsToNextSkill() const { return std::max(0.0f, skiilInterval - skillTimer); }

void Boss::PlaySound(SoundName sound) const {
    if (GameManager* manager = GameManager::Instance()) manager->PlaySound(sound);
}

TetrisSpawner* Boss::Board() const { return TetrisSpawner::Instance(); }

engine::ParticleSystem* Boss::MakeSkillParticles(engine::World& world, const char* name, const char* art,
                                                 int maxParticles, int sortingOrder) {
    auto* ps = world.CreateObject(name)->AddComponent<engine::ParticleSystem>();
    ps->tuning.looping = true;
    ps->tuning.playOnEnable = true;
    ps->tuning.bursts.clear();
    // The system runs but emits nothing until its rate is raised, for instance by
    // ChangeEmissionRate.
    ps->tuning.rate = 0.0f;
    ps->tuning.maxParticles = maxParticles;
    ps->tuning.shape = engine::ParticleShape::Art;
    ps->tuning.artId = art;
    ps->sortingOrder = sortingOrder;
    return ps;
}

engine::Sequence Boss::ChangeEmissionRate(engine::Handle<engine::ParticleSystem> particles, float target,
                                          float seconds) {
    engine::ParticleSystem* ps = particles.Get();
    if (!ps) co_return;
    const float from = ps->tuning.rate;
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_await engine::NextFrame();
        // The system may be destroyed between frames, so the handle is resolved again after each
        // wait and the ramp ends quietly if it is gone.
        ps = particles.Get();
        if (!ps) co_return;
        elapsed += engine::Time::deltaTime;
        // A linear ramp: from 0 to 20 over 2 seconds, the rate is 5 after 0.5 s. The cap stops a
        // long last frame from overshooting.
        ps->tuning.rate = from + (target - from) * std::min(1.0f, seconds > 0.0f ? elapsed / seconds : 1.0f);
    }
    // With zero or negative seconds the loop is skipped and the target applies at once.
    ps->tuning.rate = target;
}

}  // namespace rg
