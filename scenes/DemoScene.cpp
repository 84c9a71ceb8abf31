/*
 * Fills a world with a fixed showcase of sprites, tweens, particles and interface parts, placed by
 * hand-picked coordinates instead of game data. A small helper creates every sprite as a
 * free-standing object, and the builder then adjusts the pose, flip or movement of the ones that
 * need it. The interface comes last, because the press counter is handed the label and button
 * built just before it. After building, the only state that game code changes is that counter,
 * driven by the button's click event.
 */
#include "scenes/DemoScene.h"

#include <array>
#include <string>

#include "config/Texts.h"
#include "engine/anim/Tween.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rg {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Returns the object so that the caller can go on to fetch its SpriteRenderer or tween its
// transform. No parent is given, so `at` is in effect a world position. The orders in use are -100
// water, -90 grass, 0 blocks and 10 units, with the particles at 20 above them.
GameObject* Sprite(engine::World& world, const std::string& name, const std::string& art, Vec2 at, Vec2 size,
                   int order) {
    GameObject* o = world.CreateObject(name);
    o->transform().localPosition = at;
    auto* s = o->AddComponent<engine::SpriteRenderer>(art, size);
    s->sortingOrder = order;
    return o;
}

// Counts presses and shows the count on its label.
class DemoCounter : public engine::Component {
public:
    // Both pointers must be set before Start runs, since Start and the click handler use them
    // unchecked. BuildDemoScene fills them right after AddComponent, so it relies on Start coming
    // later than that call.
    engine::Text* label = nullptr;
    engine::Button* button = nullptr;

protected:
    void Start() override {
        // The handler captures `this`, so the subscription is kept in a member and lives as long
        // as the component does.
        click_ = button->onClick.Subscribe([this] {
            ++count_;
            label->SetText(Tr("demo.taps", count_));
            auto& t = button->transform();
            // Two yoyo loops are one trip out and one back: 0.08 s up to 1.15 and 0.08 s down
            // again, so the button ends at the scale it started from after 0.16 s.
            world().tweens().DoScale(t, {1.15f, 1.15f}, 0.08f).SetLoops(2, engine::LoopType::Yoyo);
        });
    }

private:
    engine::Subscription click_;
    int count_ = 0;
};

}  // namespace

void BuildDemoScene(engine::Scene&, engine::World& world) {
    // The world camera shows a portrait area 10 units wide around the board's middle.
    GameObject* cam = world.CreateObject("Main Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    // Half the visible height: with the camera at y = 6 the view runs from -3 to 15, which is the
    // 18 units the water sprite is tall.
    camera->orthographicSize = 9.0f;
    camera->backgroundColor = Color::Hex(0x1F4F7E);
    cam->transform().localPosition = {4.5f, 6.0f};

    Sprite(world, "Water", "bg_water", {4.5f, 6.0f}, {10.0f, 18.0f}, -100);
    // Centred at -1.5 and 4 high, the grass spans y from -3.5 to 0.5. It passes the lower edge of
    // the view and lies under both units, which stand at y = -1.
    Sprite(world, "Grass", "bg_grass", {4.5f, -1.5f}, {10.5f, 4.0f}, -90);

    // One block of every shape, in a row.
    static constexpr std::array<const char*, 7> kShapes = {"I", "S", "Z", "O", "T", "L", "J"};
    // The centres run from x = 1.5 to 7.5 in steps of one block width, so the row touches without
    // overlapping and its middle is the camera's x, 4.5.
    for (int i = 0; i < 7; ++i)
        Sprite(world, std::string("Block ") + kShapes[i], std::string("block_") + kShapes[i],
               {1.5f + static_cast<float>(i), 8.0f}, {1.0f, 1.0f}, 0);
    Sprite(world, "Frozen", "block_frozen", {3.0f, 6.5f}, {1.0f, 1.0f}, 0);
    Sprite(world, "Rock", "block_rock", {6.0f, 6.5f}, {1.0f, 1.0f}, 0);

    // A soldier marching to and fro, and an enemy facing it.
    GameObject* knight = Sprite(world, "Knight", "unit_knight", {1.0f, -1.0f}, {1.4f, 1.4f}, 10);
    knight->GetComponent<engine::SpriteRenderer>()->pose = "walk";
    // A loop count of -1 repeats without end. One round trip takes 5 s, and at x = 5 the knight's
    // right edge is at 5.7, short of the enemy's left edge at 6.75.
    world.tweens()
        .DoMove(knight->transform(), {5.0f, -1.0f}, 2.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    GameObject* grunt = Sprite(world, "Grunt", "unit_grunt", {7.5f, -1.0f}, {1.5f, 1.5f}, 10);
    grunt->GetComponent<engine::SpriteRenderer>()->flipX = true;
    grunt->GetComponent<engine::SpriteRenderer>()->pose = "attack";

    // Sparkles rising over the blocks.
    GameObject* fx = world.CreateObject("Sparkles");
    // The emitter sits at the middle of the block row; a radius of 3.5 reaches from x = 1 to 8,
    // exactly the width of the seven blocks.
    fx->transform().localPosition = {4.5f, 8.0f};
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->tuning.looping = true;
    ps->tuning.rate = 24.0f;
    ps->tuning.emitRadius = 3.5f;
    ps->tuning.lifetimeMin = 0.8f;
    ps->tuning.lifetimeMax = 1.6f;
    ps->tuning.speedMin = 0.5f;
    ps->tuning.speedMax = 1.5f;
    ps->tuning.direction = 90.0f;
    ps->tuning.spread = 40.0f;
    ps->tuning.startSize = 0.25f;
    // Shrinking to zero lets a particle fade from view instead of vanishing at full size when its
    // lifetime ends.
    ps->tuning.endSize = 0.0f;
    ps->tuning.startColor = Color::Hex(0xFFF3A0);
    ps->tuning.endColor = Color::Hex(0xFFB347, 0);
    ps->sortingOrder = 20;
    ps->Play();

    // The interface: a day counter and a button that counts presses.
    GameObject* canvasObj = engine::RectTransform::CreateObject(world, "Canvas");
    canvasObj->AddComponent<engine::Canvas>();

    GameObject* banner = engine::RectTransform::CreateObject(world, "DayBanner", canvasObj);
    banner->GetComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {0, -90}, {360, 100});
    banner->AddComponent<engine::Image>()->artId = "ui_panel";
    GameObject* dayText = engine::RectTransform::CreateObject(world, "DayText", banner);
    dayText->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* day = dayText->AddComponent<engine::Text>();
    // The day numbers are fixed sample values; nothing in this scene updates them.
    day->text = Tr("battle.day", 1, 20);
    day->fontSize = 44;
    day->color = Color::Hex(0x4A2E14);

    GameObject* btn = engine::RectTransform::CreateObject(world, "demoBtn", canvasObj);
    btn->GetComponent<engine::RectTransform>()->Place({0.5f, 0.0f}, {0, 420}, {320, 110});
    btn->AddComponent<engine::Image>()->artId = "ui_button_green";
    auto* button = btn->AddComponent<engine::Button>();
    GameObject* btnLabel = engine::RectTransform::CreateObject(world, "Label", btn);
    btnLabel->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* label = btnLabel->AddComponent<engine::Text>();
    label->text = Tr("demo.tapMe");
    label->fontSize = 40;
    label->outline = 3;
    auto* counter = canvasObj->AddComponent<DemoCounter>();
    counter->label = label;
    counter->button = button;
}

}  // namespace rg
