/*
 * Takes one TNT from its throw to its blast and makes it ready for another use. Fly moves it to a
 * cell; landing records x and y, which are -1 until then, and starts BlinkAndExplode. Meanwhile
 * Update makes it vanish without a blast if the board has something in that cell. Both endings
 * deactivate the object, and OnDisable cleans up.
 */
#include "enemies/TNT.h"

#include "board/TetrisSpawner.h"
#include "config/SoundName.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"

namespace rg {

namespace {

constexpr engine::Vec2 kBlastScale{2.0f, 2.0f};

}  // namespace

engine::GameObject* TNT::Create(engine::World& world) {
    engine::GameObject* o = world.CreateObject("TNT");
    o->SetActive(false);
    o->AddComponent<engine::SpriteRenderer>(Art, engine::Vec2{1.0f, 1.0f})->sortingOrder = kSortingOrder;
    o->AddComponent<TNT>();
    return o;
}

void TNT::Awake() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Kept because blinking and fading overwrite the renderer's colour; OnEnable puts it back.
    if (spriteRenderer) ownColor_ = spriteRenderer->color;
}

void TNT::OnEnable() {
    y = -1;
    x = -1;
    blasted_ = false;
    if (spriteRenderer) spriteRenderer->color = ownColor_;
}

void TNT::Fly(int row, int column) {
    y = -1;
    x = -1;
    blasted_ = false;
    target_ = {static_cast<float>(column), static_cast<float>(row)};
    engine::TweenManager& tweens = world().tweens();
    // Ends an earlier flight first, so two moves do not pull at the object at once.
    tweens.KillTweensOf(&gameObject());
    transform().SetRotation(0.0f);
    tweens.DoMove(transform(), target_, FlySeconds).SetEase(engine::Ease::OutQuad).OnComplete([this] {
        y = static_cast<int>(target_.y);
        x = static_cast<int>(target_.x);
        StopSequence(blink_);
        blink_ = StartSequence(BlinkAndExplode());
    });
    tweens.DoScale(transform(), 1.0f, FlySeconds).SetEase(engine::Ease::OutQuad);
    tweens.DoRotate(transform(), FlySpinDegrees, FlySeconds).SetEase(engine::Ease::OutQuad);
}

void TNT::Update() {
    if (!IsBlinking()) return;
    const TetrisSpawner* board = TetrisSpawner::Instance();
    if (board && board->GridAt(y, x)) Vanish();
}

engine::Sequence TNT::BlinkAndExplode() {
    for (int i = 0; i < Blinks; ++i) {
        if (spriteRenderer) spriteRenderer->color = blinkColor;
        co_await engine::WaitSeconds(BlinkSeconds);
        if (spriteRenderer) spriteRenderer->color = ownColor_;
        co_await engine::WaitSeconds(BlinkSeconds);
    }
    blasted_ = true;
    engine::ObjectPool& pool = world().pool();
    // The effect is optional: without it the sound, the fade and the removal of blocks still
    // happen.
    if (pool.IsRegistered(ExplosionFXTag))
        if (engine::GameObject* fx = pool.Get(ExplosionFXTag)) {
            fx->transform().localScale = kBlastScale;
            fx->transform().SetPosition(transform().position());
            fx->SetActive(true);
            effect_ = fx;
        }
    if (GameManager* manager = GameManager::Instance()) manager->PlaySound(SoundName::Explosion);
    // Fades from the picture's own alpha: with 200, halfway gives 100. The target ties the tween
    // to this object, so OnDisable can kill it before the callback outlives its use.
    world()
        .tweens()
        .DoFloat(1.0f, 0.0f, FadeSeconds,
                 [this](float alpha) {
                     if (spriteRenderer)
                         spriteRenderer->color.a = static_cast<std::uint8_t>(alpha * ownColor_.a + 0.5f);
                 })
        .SetTarget(&gameObject());
    if (TetrisSpawner* board = TetrisSpawner::Instance()) board->RemoveGridsAround(y, x);
    co_await engine::WaitSeconds(BlastSeconds);
    ReturnEffect();
    gameObject().SetActive(false);
}

void TNT::Vanish() {
    // Stopped first, so the blinking cannot run on into the blast.
    StopSequence(blink_);
    gameObject().SetActive(false);
}

// Called at the end of the blast and again from OnDisable; the reset handle makes the second call
// do nothing, so the effect is returned once.
void TNT::ReturnEffect() {
    if (engine::GameObject* fx = effect_.Get()) world().pool().Return(fx);
    effect_.Reset();
}

void TNT::OnDisable() {
    world().tweens().KillTweensOf(&gameObject());
    ReturnEffect();
    y = -1;
    x = -1;
}

}  // namespace rg
