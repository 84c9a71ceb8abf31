#include "board/Tetris.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "board/Block.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/Renderable.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

const std::vector<TetrisTemplate>& Tetris::StandardTemplates() {
    // Roots on whole cells; new pieces appear with their blocks in the two rows at and above
    // the root. The I and O pieces turn about the middle of a 2 x 2 square, the others about a
    // block. The I piece's pivot lies half a row below its line, so that its first quarter turn
    // stands it up through the row of the root and the two rows below.
    static const std::vector<TetrisTemplate> templates = {
        {TetrisType::I, {{{-1, 0}, {0, 0}, {1, 0}, {2, 0}}}, {0.5f, -0.5f}, "block_I"},
        {TetrisType::S, {{{-1, 0}, {0, 0}, {0, 1}, {1, 1}}}, {0, 0}, "block_S"},
        {TetrisType::Z, {{{-1, 1}, {0, 1}, {0, 0}, {1, 0}}}, {0, 0}, "block_Z"},
        {TetrisType::O, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, {0.5f, 0.5f}, "block_O"},
        {TetrisType::T, {{{-1, 0}, {0, 0}, {1, 0}, {0, 1}}}, {0, 0}, "block_T"},
        {TetrisType::L, {{{-1, 0}, {0, 0}, {1, 0}, {1, 1}}}, {0, 0}, "block_L"},
        {TetrisType::J, {{{-1, 1}, {-1, 0}, {0, 0}, {1, 0}}}, {0, 0}, "block_J"},
    };
    return templates;
}

Tetris* Tetris::Create(engine::World& world, const TetrisTemplate& tpl, Vec2 position) {
    GameObject* root = world.CreateObject(std::string("Piece_") + std::string(TetrisTypeName(tpl.type)));
    root->transform().localPosition = position;
    GameObject* pivot = world.CreateObject("Pivot", root);
    pivot->transform().localPosition = tpl.pivot;
    for (int i = 0; i < 4; ++i) {
        Block* block = Block::CreateBlock(world, "Block" + std::to_string(i), tpl.artId, root);
        block->transform().localPosition = tpl.cells[static_cast<std::size_t>(i)];
        // The laser box of this cell, a little smaller than the cell so neighbours do not count.
        auto* box = root->AddComponent<engine::BoxCollider2D>();
        box->offset = tpl.cells[static_cast<std::size_t>(i)];
        box->size = {0.9f, 0.9f};
    }
    Tetris* piece = root->AddComponent<Tetris>();
    piece->pivotTransform = pivot;
    piece->type = tpl.type;
    return piece;
}

namespace {

// Blocks under `o` in hierarchy order (depth first, as GetComponentsInChildren lists them): the
// first ones go into `out`, all of them are counted.
void CollectBlocks(const GameObject& o, std::array<engine::Handle<Block>, 4>& out, std::size_t& found) {
    for (const auto& c : o.components())
        if (auto* block = dynamic_cast<Block*>(c.get()); block && !c->IsBeingDestroyed()) {
            if (found < out.size()) out[found] = block;
            ++found;
        }
    for (const GameObject* child : o.children()) CollectBlocks(*child, out, found);
}

void ShiftSortingOrders(GameObject& o, int by) {
    for (const auto& c : o.components())
        if (auto* picture = dynamic_cast<engine::Renderable*>(c.get())) picture->sortingOrder += by;
    for (GameObject* child : o.children()) ShiftSortingOrders(*child, by);
}

}  // namespace

void Tetris::InitBlock(int soldierAmount) {
    blocks.fill(nullptr);
    std::size_t found = 0;
    CollectBlocks(gameObject(), blocks, found);
    if (found != blocks.size())
        engine::Log::Error("Piece '{}': {} blocks under the piece, {} expected", gameObject().name, found,
                           blocks.size());
    CreateKnights(soldierAmount);
    LiftPictures(true);
}

void Tetris::LiftPictures(bool lift) {
    if (lift == lifted_) return;
    lifted_ = lift;
    ShiftSortingOrders(gameObject(), lift ? kFallingOrderLift : -kFallingOrderLift);
}

void Tetris::CreateKnights(int Amount) {
    if (Amount <= 0) return;
    int seats = 0;
    for (const auto& b : blocks) seats += b ? 1 : 0;
    if (Amount > seats) {
        engine::Log::Warn("Piece: {} soldiers asked for a piece of {} blocks; {} seated", Amount, seats,
                          seats);
        Amount = seats;
    }
    engine::Random& random = world().random();
    // Draw again on a block that is taken (or empty); every subset of the size is equally likely.
    int placed = 0;
    int triesLeft = 1000;  // a rider that cannot board would otherwise keep the loop going
    while (placed < Amount && triesLeft-- > 0) {
        Block* block = blocks[static_cast<std::size_t>(random.Range(0, 4))].Get();
        if (!block || block->hasKnight()) continue;
        block->CreateKnight();
        if (!block->hasKnight()) return;  // the army has no soldier to give
        ++placed;
    }
}

void Tetris::KeepKnightRotation() {
    for (const auto& b : blocks)
        if (Block* block = b.Get()) block->KeepKnightRotation();
}

void Tetris::RemoveSelfByLand() {
    LiftPictures(false);
    if (GameObject* pivot = pivotTransform.Get()) world().Destroy(pivot);
    // Copy first: detaching changes the child list. A piece has its pivot and four blocks, so
    // the copy fits a small array; a longer list (nothing makes one today) is copied whole.
    const std::vector<GameObject*>& list = gameObject().children();
    std::array<GameObject*, 8> few{};
    std::vector<GameObject*> many;
    std::span<GameObject* const> children;
    if (list.size() <= few.size()) {
        std::copy(list.begin(), list.end(), few.begin());
        children = std::span<GameObject* const>(few.data(), list.size());
    } else {
        many = list;
        children = many;
    }
    for (GameObject* child : children) {
        if (child == pivotTransform.Get()) continue;
        child->SetParent(nullptr);
        // The block stays where it is; any float noise from the turns is taken off.
        const Vec2 p = child->transform().position();
        child->transform().SetPosition({std::nearbyint(p.x), std::nearbyint(p.y)});
    }
    world().Destroy(&gameObject());
}

void Tetris::OnTriggerEnter2D(engine::Collider2D& other) {
    if (destroyedByLazer_ || IsBeingDestroyed()) return;
    if (lazerLayer_ < 0) lazerLayer_ = world().physics().NameToLayer(layerLazerName);
    if (lazerLayer_ < 0 || other.gameObject().layer != lazerLayer_) return;
    destroyedByLazer_ = true;
    OnDestroyByLazer.Invoke();
    // The soldiers go back to the pool at their own orders.
    LiftPictures(false);

    bool hadSoldier = false;
    for (const auto& b : blocks) {
        Block* block = b.Get();
        if (!block || !block->hasKnight()) continue;
        hadSoldier = true;
        block->RecycleObjectPoolerItem();
    }
    if (hadSoldier) engine::Log::Debug("小兵被激光急死了");
    world().Destroy(&gameObject());
}

}  // namespace rg
