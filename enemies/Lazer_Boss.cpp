/*
 * Casts a beam by replaying one reusable object. GenerateLazer places it and starts Fire, which
 * takes the animator and the contact box through burning, fading and hiding. LazerBeam::LateUpdate
 * knows nothing of the boss and derives the picture's height and alpha from the animator alone.
 * The boss holds the beam through handles, so Fire looks them up again after each wait.
 */
#include "enemies/Lazer_Boss.h"

#include <algorithm>

#include "board/BoardDefines.h"
#include "board/TetrisSpawner.h"
#include "enemies/EnemySetup.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace rg {

namespace {

constexpr float kGrowSeconds = 0.15f;  // the beam opens to its full height
constexpr float kFadeOutSeconds = 1.0f;

}  // namespace

engine::GameObject* LazerBeam::Create(engine::World& world) {
    engine::GameObject* o = world.CreateObject("Lazer");
    o->SetActive(false);
    o->layer = std::max(0, NameLayer(world.physics(), LayerName, LazerLayerIndex));
    auto* sprite = o->AddComponent<engine::SpriteRenderer>(Art, engine::Vec2{Length, Height});
    sprite->offset = {static_cast<float>(BoardDefines::ColCount) * 0.5f, 0.0f};
    sprite->sortingOrder = kSortingOrder;
    auto* anim = o->AddComponent<engine::Animator>();
    anim->AddClip(BeamClip, 0.6f, 12.0f, true);
    // Shares its length with the last wait in Fire, so the picture has faded out when the object
    // is switched off.
    anim->AddClip(FadeOutClip, kFadeOutSeconds, 12.0f, false);
    anim->SetDefaultClip(BeamClip);
    anim->AddTriggerTransition(BeamClip, FadeOutClip, FadeOutTrigger);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {static_cast<float>(BoardDefines::ColCount), BoxHeight};
    box->offset = {static_cast<float>(BoardDefines::ColCount) * 0.5f, 0.0f};
    o->AddComponent<LazerBeam>();
    return o;
}

void LazerBeam::Awake() {
    sprite_ = GetComponent<engine::SpriteRenderer>();
    anim_ = GetComponent<engine::Animator>();
}

void LazerBeam::LateUpdate() {
    if (!sprite_ || !anim_) return;
    float height = Height;
    float alpha = 1.0f;
    if (anim_->currentClipName() == FadeOutClip) {
        alpha = 1.0f - anim_->normalizedTime();
    } else if (anim_->loopCount() == 0) {
        // Only the first pass of the looping clip grows the beam; otherwise it would shrink and
        // reopen at each loop. At 0.075 seconds the height is 1.2 * 0.5 = 0.6.
        height = Height * std::min(1.0f, anim_->clipTime() / kGrowSeconds);
    }
    sprite_->size.y = height;
    sprite_->color.a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Lazer_Boss::InsertSkillToAttackAnimClip() {
    AddSkillEvent(LazerFrame, [this] { return GenerateLazer(); });
}

bool Lazer_Boss::GenerateLazer() {
    const TetrisSpawner* board = Board();
    // Without a board the stack counts as empty and the beam is still fired.
    const int top = board ? board->FindTopBlock_Y() : 0;
    if (top > HighestTopForBeam) return false;
    engine::GameObject* beam = lazer.Get();
    if (!beam && lazerTemplate) {
        beam = lazerTemplate(world());
        lazer = beam;
        if (beam) {
            lazerAnim = beam->GetComponent<engine::Animator>();
            lazerCollider = beam->GetComponent<engine::BoxCollider2D>();
        }
    }
    if (!beam) return false;
    // The beam lies midway between the two heights: a boardY of 18 and a top of 4 put it at 11.
    const float boardY = board ? board->transform().position().y : static_cast<float>(BoardDefines::RowCount);
    beam->transform().SetPosition({-0.5f, (boardY + static_cast<float>(top)) * 0.5f});
    // An earlier cast still running would otherwise fade and hide the beam in the middle of the
    // new one.
    StopSequence(LazerSequence);
    LazerSequence = StartSequence(Fire());
    return true;
}

engine::Sequence Lazer_Boss::Fire() {
    if (engine::GameObject* beam = lazer.Get()) beam->SetActive(true);
    if (engine::Animator* anim = lazerAnim.Get()) {
        // A trigger left over from an interrupted cast could send the fresh Beam clip straight
        // into the fade.
        anim->ResetTrigger(LazerBeam::FadeOutTrigger);
        anim->Play(LazerBeam::BeamClip);
    }
    if (engine::BoxCollider2D* box = lazerCollider.Get()) box->SetEnabled(true);
    co_await engine::WaitSeconds(lazerLastTime);
    if (engine::Animator* anim = lazerAnim.Get()) anim->SetTrigger(LazerBeam::FadeOutTrigger);
    // The box goes off as the fade begins, so only the burning beam makes contact.
    if (engine::BoxCollider2D* box = lazerCollider.Get()) box->SetEnabled(false);
    co_await engine::WaitSeconds(kFadeOutSeconds);
    if (engine::GameObject* beam = lazer.Get()) beam->SetActive(false);
    LazerSequence = {};
}

void Lazer_Boss::Die() {
    Enemy::Die();
    // Stopped before the beam is destroyed, so no later step of Fire runs for a dead boss.
    StopSequence(LazerSequence);
    if (engine::GameObject* beam = lazer.Get()) world().Destroy(beam);
    lazer.Reset();
    lazerAnim.Reset();
    lazerCollider.Reset();
}

bool Lazer_Boss::LazerShowing() const {
    const engine::GameObject* beam = lazer.Get();
    return beam && beam->activeInHierarchy();
}

}  // namespace rg
