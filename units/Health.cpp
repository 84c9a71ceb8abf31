#include "units/Health.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>

#include "art/HudArt.h"
#include "core/StageManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rg {

using engine::GameObject;

namespace {

constexpr engine::Vec2 kLabelSize{120.0f, 40.0f};
constexpr float kPlateHeight = 32.0f;
constexpr const char* kPlateName = "Plate";
constexpr const char* kBarName = "Bar";
// The bar of hit points left: under the plate, at least as wide as a four-digit plate.
constexpr float kBarHeight = 7.0f;
constexpr float kBarGap = 2.0f;
constexpr float kBarMinWidth = 82.0f;
constexpr float kBarDrop = kPlateHeight * 0.5f + kBarGap + kBarHeight * 0.5f;

// The labels placed so far in this frame on one canvas, so that a label that would cover
// another steps up above it: the numbers of units standing close together stay readable. It
// lives on the canvas's object, so it goes with that canvas and its world. Fixed room; labels
// past it are placed as they come.
struct PlacedLabel {
    const GameObject* label;
    engine::Vec2 at;  // canvas point
    float halfWidth;  // of the number, canvas units
};
class PlacedThisFrame : public engine::Component {
public:
    long long frame = -1;
    std::size_t count = 0;
    std::array<PlacedLabel, 128> items{};
};
constexpr float kLabelStep = 30.0f;  // one plate, a little tight
constexpr int kMaxLabelSteps = 3;

PlacedThisFrame& Placed(const engine::Canvas& canvas) {
    GameObject& owner = canvas.gameObject();
    PlacedThisFrame* placed = owner.GetComponent<PlacedThisFrame>();
    if (!placed) placed = owner.AddComponent<PlacedThisFrame>();
    if (placed->frame != engine::Time::frameCount) {
        placed->frame = engine::Time::frameCount;
        placed->count = 0;
    }
    return *placed;
}

// The width of the plate under a number: its digits (15 units each in the label's bold
// 26-unit digits) and a margin for the plate's rounded or pointed ends.
float PlateWidth(int hp) {
    int digits = 1;
    for (int v = hp; v >= 10; v /= 10) ++digits;
    return 15.0f * static_cast<float>(digits) + 22.0f;
}

float HalfWidthOfNumber(int hp) { return 0.5f * PlateWidth(hp); }

// Moves `at` up until it covers no label placed before it this frame, but never above
// `ceiling`, and records it.
engine::Vec2 StaggerLabel(const engine::Canvas& canvas, const GameObject* label, engine::Vec2 at, int hp,
                          float ceiling) {
    PlacedThisFrame& placed = Placed(canvas);
    const float halfWidth = HalfWidthOfNumber(hp);
    const float start = at.y;
    std::size_t self = placed.count;
    for (std::size_t i = 0; i < placed.count; ++i)
        if (placed.items[i].label == label) self = i;  // placed again this frame: its old spot goes
    for (int step = 0; step < kMaxLabelSteps; ++step) {
        bool covers = false;
        for (std::size_t i = 0; i < placed.count && !covers; ++i) {
            const PlacedLabel& other = placed.items[i];
            covers = i != self && std::abs(other.at.x - at.x) < other.halfWidth + halfWidth &&
                     std::abs(other.at.y - at.y) < kLabelStep;
        }
        if (!covers) break;
        at.y += kLabelStep;
    }
    // Pushed past the ceiling, it stops there (or at its own spot, if that is higher already).
    if (at.y > ceiling) at.y = std::max(ceiling, start);
    if (self < placed.count) {
        placed.items[self] = {label, at, halfWidth};
    } else if (placed.count < placed.items.size()) {
        placed.items[placed.count++] = {label, at, halfWidth};
    }
    return at;
}

}  // namespace

Health::Health() { healthTextString.reserve(16); }

void Health::SetMaxHP(int value) {
    // Widened: a maximum from a damaged save or data can sit at either end of the int range.
    const long long diff = static_cast<long long>(value) - _maxHP;
    _maxHP = value;
    if (diff >= 0) {
        hp = static_cast<int>(std::min<long long>(hp + diff, INT_MAX));
        return;
    }
    hp = std::max(0, std::min(hp, value));
    if (value <= 0) onDeath.Invoke();
}

void Health::HPChange(int change) {
    const int old = hp;
    // Widened so that a huge hit cannot wrap around.
    const long long wanted = static_cast<long long>(old) + change;
    const int now = static_cast<int>(std::clamp<long long>(wanted, 0, std::max(0, _maxHP)));
    hp = now;
    const int half = _maxHP / 2;
    if (now > 0 && old > half && now <= half)
        onLowerThanHalf.Invoke();
    else if (old < half && now >= half)
        onBeyondHalf.Invoke();
    if (old != 0 && now == 0) onDeath.Invoke();
    RefreshHealthText();
    if (now < old) OnHurt.Invoke(*this, old - now);
}

void Health::AutoKill() { HPChange(-hp); }

void Health::RefreshHealthText() {
    GameObject* label = healthHeadInfo.Get();
    if (!isVisable) {
        if (label) label->SetActive(false);
        return;
    }
    if (!label) {
        if (hp > 0 && BorrowHeadInfo()) label = healthHeadInfo.Get();
    } else if (hp <= 0) {
        RecycleHeadInfoToOp();
        label = nullptr;
    }
    if (!label || hp <= 0) return;

    if (GameObject* canvas = HealthCanvas(); canvas && label->parent() != canvas)
        label->SetParent(canvas, false);
    PlaceHeadInfo();
    label->SetActive(true);
    healthTextString.clear();
    fmt::format_to(std::back_inserter(healthTextString), "{0}", hp);
    if (engine::Text* text = healthText.Get(); text && text->text != healthTextString)
        text->text = healthTextString;
    StyleHeadInfo();
}

void Health::StyleHeadInfo() {
    engine::Image* plate = healthPlate.Get();
    if (!plate) return;
    const char* art = labelLook == HealthLabelLook::Foe ? art::FoePlateId : art::FriendPlateId;
    if (plate->artId != art) plate->artId = art;
    if (auto* rect = plate->GetComponent<engine::RectTransform>())
        rect->sizeDelta = {PlateWidth(hp), kPlateHeight};
    engine::Image* fill = healthBar.Get();
    engine::GameObject* bar = fill ? fill->gameObject().parent() : nullptr;
    if (!bar) return;
    if (bar->activeSelf() != showsBar) bar->SetActive(showsBar);
    if (!showsBar) return;
    if (auto* rect = bar->GetComponent<engine::RectTransform>())
        rect->sizeDelta = {std::max(PlateWidth(hp), kBarMinWidth), kBarHeight};
    fill->color =
        labelLook == HealthLabelLook::Foe ? engine::Color::Hex(0xF0453C) : engine::Color::Hex(0x5BD65B);
    fill->SetFillAmount(_maxHP > 0 ? static_cast<float>(hp) / static_cast<float>(_maxHP) : 0.0f);
}

bool Health::LabelBox(engine::Vec2& centre, engine::Vec2& halfSize) const {
    const GameObject* label = healthHeadInfo.Get();
    if (!label || !label->activeInHierarchy() || hp <= 0) return false;
    const bool bar = showsBar && healthBar;
    const float below = bar ? kBarDrop + kBarHeight * 0.5f : kPlateHeight * 0.5f;
    const float above = kPlateHeight * 0.5f;
    halfSize = {0.5f * (bar ? std::max(PlateWidth(hp), kBarMinWidth) : PlateWidth(hp)),
                0.5f * (above + below)};
    centre = labelAt_ + engine::Vec2{0.0f, 0.5f * (above - below)};
    return true;
}

void Health::RecycleHeadInfoToOp() {
    GameObject* label = healthHeadInfo.Get();
    healthHeadInfo.Reset();
    healthText.Reset();
    healthPlate.Reset();
    healthBar.Reset();
    // Objects going down with a scene or the world need no tidying.
    if (!label || label->IsBeingDestroyed() || IsBeingDestroyed()) return;
    if (GameObject* root = world().pool().RootOf(label)) label->SetParent(root, false);
    label->SetActive(false);
}

GameObject* Health::CreateHeadInfo(engine::World& world) {
    GameObject* label = engine::RectTransform::CreateObject(world, HealthTextTag);
    label->SetActive(false);
    auto* rect = label->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->sizeDelta = kLabelSize;
    GameObject* plateObject = engine::RectTransform::CreateObject(world, kPlateName, label);
    auto* plateRect = plateObject->GetComponent<engine::RectTransform>();
    plateRect->anchorMin = plateRect->anchorMax = {0.5f, 0.5f};
    plateRect->sizeDelta = {PlateWidth(0), kPlateHeight};
    auto* plate = plateObject->AddComponent<engine::Image>();
    plate->artId = art::FriendPlateId;
    plate->raycastTarget = false;
    // The bar of hit points left: a dark groove and its fill, hidden unless the unit shows it.
    GameObject* barObject = engine::RectTransform::CreateObject(world, kBarName, label);
    auto* barRect = barObject->GetComponent<engine::RectTransform>();
    barRect->anchorMin = barRect->anchorMax = {0.5f, 0.5f};
    barRect->anchoredPosition = {0.0f, -kBarDrop};
    barRect->sizeDelta = {kBarMinWidth, kBarHeight};
    auto* groove = barObject->AddComponent<engine::Image>();
    groove->color = engine::Color::Hex(0x1E2233);
    groove->cornerRadius = kBarHeight * 0.5f;
    groove->raycastTarget = false;
    GameObject* fillObject = engine::RectTransform::CreateObject(world, "Fill", barObject);
    auto* fillRect = fillObject->GetComponent<engine::RectTransform>();
    fillRect->StretchToParent(1.5f, 1.5f, 1.5f, 1.5f);  // a line of the groove shows around the fill
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->cornerRadius = (kBarHeight - 3.0f) * 0.5f;
    fill->raycastTarget = false;
    barObject->SetActive(false);
    GameObject* textObject = engine::RectTransform::CreateObject(world, "Text", label);
    textObject->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* text = textObject->AddComponent<engine::Text>();
    text->fontSize = 26.0f;
    text->bold = true;
    text->wrap = false;
    text->richText = false;
    text->outline = 2.5f;
    text->outlineColor = engine::Color::Hex(0x1E2233);
    text->color = engine::Color::Hex(0xFFFFFF);
    text->raycastTarget = false;
    return label;
}

void Health::RegisterHealthTextPool(engine::World& world, int initialCount) {
    world.pool().Register(
        HealthTextTag, [](engine::World& w) { return CreateHeadInfo(w); }, initialCount, true);
}

void Health::OnEnable() { hp = _maxHP; }

void Health::LateUpdate() {
    if (GameObject* label = healthHeadInfo.Get(); label && label->activeSelf()) PlaceHeadInfo();
}

void Health::OnDisable() { RecycleHeadInfoToOp(); }

bool Health::BorrowHeadInfo() {
    GameObject* canvas = HealthCanvas();
    if (!canvas) return false;
    engine::ObjectPool& pool = world().pool();
    if (!pool.IsRegistered(healthHeadInfoTag)) {
        engine::Log::Debug("Health: no \"{}\" labels in this scene; '{}' shows no number", healthHeadInfoTag,
                           gameObject().name);
        return false;
    }
    GameObject* label = pool.Get(healthHeadInfoTag);
    if (!label) return false;
    auto* text = label->GetComponentInChildren<engine::Text>(true);
    if (!text) {
        engine::Log::Error("Health: the \"{}\" label '{}' has no text element", healthHeadInfoTag,
                           label->name);
        pool.Return(label);
        return false;
    }
    healthHeadInfo = label;
    healthText = text;
    if (GameObject* plate = label->FindDescendant(kPlateName))
        healthPlate = plate->GetComponent<engine::Image>();
    if (GameObject* bar = label->FindDescendant(kBarName))
        if (GameObject* fill = bar->FindDescendant("Fill")) healthBar = fill->GetComponent<engine::Image>();
    label->SetParent(canvas, false);
    return true;
}

void Health::PlaceHeadInfo() {
    GameObject* label = healthHeadInfo.Get();
    auto* rect = label ? label->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    const GameObject* marker = healthPos.Get();
    const engine::Vec2 at = marker ? marker->transform().position() : transform().position();
    // Anchored to the lower-left corner of whatever rectangle holds the label.
    const engine::Rect parent = rect->ParentRect();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    // Seen through the camera that shows the unit; numbers stepped up over their neighbours stay
    // under the top of that camera's view.
    float ceiling = std::numeric_limits<float>::max();
    engine::Vec2 over;
    if (const engine::Camera* camera = engine::Camera::Showing(at)) {
        ceiling = canvas->ScreenToCanvas({0.0f, camera->ViewportPixels().y}).y - kPlateHeight * 0.5f;
        over = canvas->ScreenToCanvas(camera->WorldToScreen(at));
    } else {
        over = canvas->WorldToCanvasPoint(at);
    }
    const engine::Vec2 point = StaggerLabel(*canvas, label, over, hp, ceiling);
    labelAt_ = point;
    rect->anchoredPosition = point - engine::Vec2{parent.x, parent.y};
}

GameObject* Health::HealthCanvas() {
    StageManager* stage = StageManager::Instance();
    return stage ? stage->healthCanvas.Get() : nullptr;
}

}  // namespace rg
