#include "enemies/Archer_Boss.h"

#include "board/BoardDefines.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"

namespace rg {

namespace {

constexpr int kInitialArrows = 3;

// The board's columns span these x, half a cell out from the first and the last centre.
constexpr float kBoardLeft = -0.5f;
constexpr float kBoardRight = static_cast<float>(BoardDefines::ColCount) - 0.5f;

}  // namespace

void Archer_Boss::InsertSkillToAttackAnimClip() {
    op = &world().pool();
    // The tag may already be registered, for instance by an earlier archer boss; the pool is then
    // shared.
    if (!op->IsRegistered(arrowTag)) op->Register(arrowTag, arrow, kInitialArrows, true);
    AddSkillEvent(ShootFrame, [this] { return Shoot(); });
}

bool Archer_Boss::CanCastHere() const {
    const engine::GameObject* from = ShootPoint.Get();
    const float x = (from ? from->transform().position() : transform().position()).x;
    return x >= kBoardLeft && x <= kBoardRight;
}

bool Archer_Boss::Shoot() {
    PlaySound(SoundName::ShootArrow);
    if (!op) op = &world().pool();
    engine::GameObject* shot = op->Get(arrowTag);
    if (!shot) return false;
    const engine::GameObject* from = ShootPoint.Get();
    // Placed and turned before it is activated, so a reused arrow does not appear where its last
    // flight ended. Without a ShootPoint it starts at the boss itself.
    shot->transform().SetPosition(from ? from->transform().position() : transform().position());
    // The arrow's picture already points up, the way it flies.
    shot->transform().SetRotation(0.0f);
    shot->SetActive(true);
    return true;
}

}  // namespace rg
