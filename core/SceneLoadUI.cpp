/*
 * Builds a full-window loading cover out of UI nodes and animates it while it is active. Build
 * wires the node tree and leaves the root inactive. OnEnable restarts the clock, and Update then
 * poses the blocks and the label through Animate from the time elapsed since, so nothing builds up
 * from frame to frame.
 */
#include "core/SceneLoadUI.h"

#include <cmath>
#include <string>

#include "config/Texts.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/TitleCard.h"
#include "ui/UiBuilders.h"

namespace rg {

namespace {

constexpr engine::Color kBackdrop = engine::Color::Hex(0x17324F);
constexpr engine::Color kBand = engine::Color::Hex(0x21456B);
constexpr const char* kBlockArt[4] = {"block_T", "block_L", "block_S", "block_I"};
constexpr float kBlockSize = 84.0f;
constexpr float kBobHeight = 26.0f;
constexpr float kBobPeriod = 0.9f;  // real seconds

}  // namespace

SceneLoadUI* SceneLoadUI::Build(engine::World& world) {
    engine::GameObject* canvasObject = engine::RectTransform::CreateObject(world, "SceneLoadCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kCanvasSortingOrder;
    canvas->scaleMode = engine::CanvasScaleMode::Expand;

    engine::GameObject* root = ui::AddStretchNode(canvasObject, "SceneLoadUI");
    auto* blocker = root->AddComponent<engine::ModalPanel>();
    blocker->dimColor = kBackdrop;

    // The game's title over the upper half, the bobbing blocks and the loading line under it.
    engine::GameObject* card = BuildTitleCard(root, ui::Centered({640.0f, 560.0f}, {0.0f, 200.0f}));
    engine::GameObject* band = ui::AddNode(root, "Band", ui::Centered({720.0f, 280.0f}, {0.0f, -250.0f}));
    band->AddComponent<engine::Image>()->color = kBand;
    band->GetComponent<engine::Image>()->raycastTarget = false;

    // The view is added before the label and blocks it points to exist, so OnEnable and Animate
    // check each pointer before using it.
    auto* view = root->AddComponent<SceneLoadUI>();
    if (engine::GameObject* line = card ? card->FindDescendant("GameSubtitle") : nullptr)
        view->subtitle = line->GetComponent<engine::Text>();
    for (int i = 0; i < 4; ++i) {
        // Centres the row on x = 0: the pitch is 84 + 18 = 102, so the blocks stand at -153, -51,
        // 51 and 153.
        const float x = (static_cast<float>(i) - 1.5f) * (kBlockSize + 18.0f);
        engine::Image* block = ui::AddImage(root, std::string("Block") + std::to_string(i), kBlockArt[i],
                                            ui::Centered({kBlockSize, kBlockSize}, {x, -200.0f}));
        block->raycastTarget = false;
        view->blocks[i] = &block->gameObject();
    }
    view->label = ui::AddLabel(root, "LoadingText", Tr("loading.text"), ui::kTitleFont,
                               ui::Centered({420.0f, 70.0f}, {0.0f, -320.0f}), false);
    root->SetActive(false);
    return view;
}

void SceneLoadUI::OnEnable() {
    shownAt = engine::Time::unscaledTime;
    // The cover outlives every scene: its title line follows a change of language when it shows.
    if (subtitle) subtitle->SetText(Tr("title.subtitle"));
    // Poses the cover at once, so the pose left by the last showing is not seen again.
    Animate();
}

void SceneLoadUI::Update() { Animate(); }

void SceneLoadUI::Animate() {
    const double t = engine::Time::unscaledTime - shownAt;
    for (int i = 0; i < 4; ++i) {
        if (!blocks[i]) continue;
        // Each block runs 0.18 of a hop behind its left neighbour. At t = 0.45 block 0 has phase
        // 0.5 and full lift 26, while block 1 has phase 0.32 and lift of about 22.
        const double phase = t / kBobPeriod - 0.18 * i;
        const float lift = kBobHeight * static_cast<float>(std::fabs(std::sin(phase * 3.14159265358979)));
        blocks[i]->transform().localPosition = {0.0f, lift};
    }
    if (label) {
        // One more dot every 0.4 s, then back to none: t = 1.3 gives 3 dots, t = 1.7 gives 0.
        const int dots = static_cast<int>(t / 0.4) % 4;
        label->SetText(Tr("loading.text") + std::string(static_cast<std::size_t>(dots), '.'));
    }
}

}  // namespace rg
