/*
 * Arms the boss's attack with a throw. The skill event set up in InsertSkillToAttackAnimClip calls
 * ThrowTNT, which asks the board for a cell, takes an idle stick from `sticks_` or makes one, then
 * sends it off from the hand.
 */
#include "enemies/TNT_Boss.h"

#include "board/TetrisSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace rg {

namespace {

// Sticks a boss readies at once: one blows before the next attack, so two always do.
constexpr std::size_t kSticksReady = 2;

}  // namespace

void TNT_Boss::InsertSkillToAttackAnimClip() {
    sticks_.reserve(kSticksReady * 2);
    AddSkillEvent(ThrowFrame, [this] { return ThrowTNT(); });
}

bool TNT_Boss::ThrowTNT() {
    TetrisSpawner* board = Board();
    if (!board) return false;
    // Looked up before a stick is chosen, so a throw with no target neither makes nor wakes one.
    const std::optional<TetrisSpawner::Cell> blank = board->TryFindBlankGrid();
    if (!blank) return false;  // nowhere beside the stack to throw at
    const auto [row, column] = *blank;

    TNT* stick = nullptr;
    for (const engine::Handle<TNT>& h : sticks_)
        if (TNT* t = h.Get(); t && !t->gameObject().activeSelf()) {
            stick = t;
            break;
        }
    if (!stick && dynamite) {
        if (engine::GameObject* o = dynamite(world())) stick = o->GetComponent<TNT>();
        if (stick) sticks_.emplace_back(stick);
    }
    if (!stick) return false;
    // Position and scale are reset while the stick is still inactive, so a reused one never shows
    // where it last was.
    engine::Transform& t = stick->transform();
    const engine::GameObject* hand = dynamite_spawn_transform.Get();
    t.SetPosition(hand ? hand->transform().position() : transform().position());
    t.localScale = {TNT::ThrownScale, TNT::ThrownScale};
    stick->gameObject().SetActive(true);
    stick->Fly(row, column);
    return true;
}

}  // namespace rg
