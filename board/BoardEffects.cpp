/*
 * Emits bursts of particles when blocks are cleared and when a piece lands. Awake builds the two
 * shared systems, sparks and spray, while chip systems are added per picture on demand. Board
 * events lead to a Play method, which moves the right system to the spot and emits a fixed number
 * of particles. The subscriptions sit in one bag, emptied on disable and before a change of board.
 */
#include "board/BoardEffects.h"

#include "art/Palette.h"
#include "board/Block.h"
#include "board/TetrisSpawner.h"
#include "engine/core/World.h"
#include "engine/draw/ParticleSystem.h"

namespace rg {

using engine::Color;
using engine::ParticleSystem;

namespace {

constexpr int kEffectsOrder = 40;

// The main colour of a block picture.
Color BlockColor(const std::string& artId) {
    // The letters must stay in the order of art::kPieceColors, because the index found here picks
    // the colour there: "block_Z" has Z at index 6, which is found at 2, so it takes
    // kPieceColors[2]. The length test makes sure that index 6 exists.
    static constexpr std::string_view kLetters = "ISZOTLJ";
    if (artId.size() == 7 && artId.rfind("block_", 0) == 0) {
        const auto i = kLetters.find(artId[6]);
        if (i != std::string_view::npos) return art::kPieceColors[i];
    }
    if (artId == Block::kFrozenArt) return Color::Hex(0xBFE9FF);
    return Color::Hex(0x8D8F99);  // rock and anything else
}

// A system that only emits when told to, on the board's clock.
ParticleSystem* MakeSystem(engine::GameObject& parent, const char* name) {
    engine::GameObject* o = parent.world().CreateObject(name, &parent);
    auto* ps = o->AddComponent<ParticleSystem>();
    // With no play on enable, no bursts and a zero rate, particles come only from explicit Emit
    // calls. Callers set the look afterwards and must leave these three as they are.
    ps->tuning.playOnEnable = false;
    ps->tuning.bursts.clear();
    ps->tuning.rate = 0.0f;
    ps->sortingOrder = kEffectsOrder;
    return ps;
}

}  // namespace

void BoardEffects::Awake() {
    ParticleSystem* sparks = MakeSystem(gameObject(), "ClearSparks");
    // PlayClear emits 6 sparks a block, so 240 leaves room for forty blocks at once, four full
    // rows of ten.
    sparks->tuning.maxParticles = 240;
    sparks->tuning.shape = engine::ParticleShape::Star;
    sparks->tuning.lifetimeMin = 0.25f;
    sparks->tuning.lifetimeMax = 0.5f;
    sparks->tuning.speedMin = 1.5f;
    sparks->tuning.speedMax = 4.0f;
    sparks->tuning.startSize = 0.32f;
    sparks->tuning.endSize = 0.05f;
    sparks->tuning.startColor = Color::Hex(0xFFF6C8);
    sparks->tuning.endColor = Color::Hex(0xFFC83D, 0);
    sparks->tuning.blend = engine::BlendMode::Additive;
    sparks_ = sparks;

    ParticleSystem* spray = MakeSystem(gameObject(), "LandingSpray");
    spray->tuning.maxParticles = 160;
    spray->tuning.shape = engine::ParticleShape::Circle;
    spray->tuning.lifetimeMin = 0.3f;
    spray->tuning.lifetimeMax = 0.55f;
    spray->tuning.speedMin = 0.6f;
    spray->tuning.speedMax = 1.8f;
    spray->tuning.direction = 90.0f;
    spray->tuning.spread = 150.0f;
    spray->tuning.gravity = {0.0f, -4.0f};
    spray->tuning.drag = 1.5f;
    spray->tuning.emitRadius = 0.3f;
    spray->tuning.startSize = 0.22f;
    spray->tuning.endSize = 0.06f;
    spray->tuning.startColor = Color::Hex(0xE8F6FF, 220);
    spray->tuning.endColor = Color::Hex(0xB8DEF5, 0);
    spray_ = spray;
}

ParticleSystem* BoardEffects::sparks() const { return sparks_.Get(); }
ParticleSystem* BoardEffects::spray() const { return spray_.Get(); }
TetrisSpawner* BoardEffects::board() const { return board_.Get(); }

// Dropping the old subscriptions first stops the previous board's events from arriving here. While
// the component is inactive only the handle changes, and OnEnable subscribes to it later.
void BoardEffects::SetBoard(TetrisSpawner* board) {
    board_ = board;
    subscriptions_.Clear();
    if (isActiveAndEnabled()) Subscribe();
}

void BoardEffects::OnEnable() { Subscribe(); }

// Without a board this does nothing, so the component may be enabled before SetBoard is called.
// The callbacks hold a bare `this`, so the subscriptions must not outlive the component.
void BoardEffects::Subscribe() {
    TetrisSpawner* b = board_.Get();
    if (!b) return;
    subscriptions_ += b->onBlockCleared.Subscribe(
        [this](engine::Vec2 position, Block& block) { PlayClear(position, block.artId); });
    subscriptions_ += b->onPieceLanded.Subscribe([this](const std::array<engine::Vec2, 4>& cells) {
        // Spray only from the cells that have nothing of the piece right under them.
        for (const engine::Vec2& c : cells) {
            bool covered = false;
            // The comparison is exact, so the cells must lie whole units apart. For (4,0), (4,1),
            // (5,1) and (6,1), only (4,1) has a cell of the piece below it, and the other three
            // spray.
            for (const engine::Vec2& o : cells) covered = covered || (o.x == c.x && o.y == c.y - 1.0f);
            if (!covered) PlayLanding({c.x, c.y - 0.45f});
        }
    });
}

void BoardEffects::OnDisable() { subscriptions_.Clear(); }

ParticleSystem* BoardEffects::ChipsFor(const std::string& artId) {
    // A picture seen for the first time gets an empty handle from operator[], and a handle whose
    // system is gone also gives null; both cases go on to build a system and store it.
    if (ParticleSystem* ps = chips_[artId].Get()) return ps;
    ParticleSystem* chips = MakeSystem(gameObject(), ("Chips_" + artId).c_str());
    // At 8 chips a block, 120 covers fifteen blocks of the same picture in the air together.
    chips->tuning.maxParticles = 120;
    chips->tuning.shape = engine::ParticleShape::Square;
    chips->tuning.lifetimeMin = 0.45f;
    chips->tuning.lifetimeMax = 0.8f;
    chips->tuning.speedMin = 2.0f;
    chips->tuning.speedMax = 4.5f;
    chips->tuning.direction = 90.0f;
    chips->tuning.spread = 200.0f;
    chips->tuning.gravity = {0.0f, -14.0f};
    chips->tuning.angularVelocityMin = -540.0f;
    chips->tuning.angularVelocityMax = 540.0f;
    chips->tuning.emitRadius = 0.25f;
    chips->tuning.startSize = 0.26f;
    chips->tuning.endSize = 0.12f;
    chips->tuning.sizeVariance = 0.3f;
    const Color c = BlockColor(artId);
    chips->tuning.startColor = c;
    chips->tuning.endColor = c.Shaded(0.7f).WithAlpha(0);
    chips_[artId] = chips;
    return chips;
}

void BoardEffects::PlayClear(engine::Vec2 position, const std::string& artId) {
    if (ParticleSystem* chips = ChipsFor(artId)) {
        // One system serves every block of a picture, so it has to be moved before each Emit, or
        // the chips would start at the previous block.
        chips->transform().SetPosition(position);
        chips->Emit(8);
    }
    if (ParticleSystem* sparks = sparks_.Get()) {
        sparks->transform().SetPosition(position);
        sparks->Emit(6);
    }
}

void BoardEffects::PlayLanding(engine::Vec2 position) {
    if (ParticleSystem* spray = spray_.Get()) {
        spray->transform().SetPosition(position);
        spray->Emit(5);
    }
}

}  // namespace rg
