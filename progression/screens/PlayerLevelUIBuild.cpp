/*
 * Assembles a level display from a track, a fill bar and a round badge holding the level number.
 * BuildPlayerLevelUI makes the node and the view through a template, then AddLevelDisplayParts
 * adds the images and links the bar and the label to the view, which later redraws through those
 * two handles.
 */
#include "progression/screens/PlayerLevelUIBuild.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/screens/PlayerLevelUI.h"

namespace rg {

namespace {
constexpr engine::Color trackColor = engine::Color::Hex(0x2B2F45);
constexpr engine::Color fillColor = engine::Color::Hex(0x6BD46B);
constexpr engine::Color badgeColor = engine::Color::Hex(0xF2B33D);

}  // namespace

void AddLevelDisplayParts(engine::GameObject* root, PlayerLevelUI* view, const ui::Box& box) {
    // All proportions follow the box height. For a 200 by 40 box the bar starts at x = 20, the
    // badge's centre, and is 180 wide and 24 high, so it ends exactly at the box's right edge.
    float height = box.size.y;
    // The track and the bar start right of the round level badge.
    ui::Box barBox{
        {0.0f, 0.5f}, {height * 0.5f, 0.0f}, {box.size.x - height * 0.5f, height * 0.6f}, {0.0f, 0.5f}};
    if (engine::Image* track = ui::AddImage(root, "Track", "", barBox, trackColor))
        track->cornerRadius = height * 0.3f;
    if (engine::Image* bar = ui::AddImage(root, "Slider", "", barBox, fillColor)) {
        bar->cornerRadius = height * 0.3f;
        bar->fillMethod = engine::FillMethod::Horizontal;
        // Empty until the first RefreshUI, as the label reads "1" until then.
        bar->SetFillAmount(0.0f);
        view->slider = bar;
    }
    ui::Box badgeBox{{0.0f, 0.5f}, {0.0f, 0.0f}, {height, height}, {0.0f, 0.5f}};
    // Without a badge image the label falls back to the root, so the level number is still
    // created.
    engine::GameObject* badgeParent = root;
    if (engine::Image* badge = ui::AddImage(root, "Badge", "", badgeBox, badgeColor)) {
        badge->cornerRadius = height * 0.5f;
        badgeParent = &badge->gameObject();
    }
    view->levelText =
        ui::AddLabel(badgeParent, "LevelText", "1", height * 0.6f, ui::Centered({height, height}), false);
}

namespace {

// `Display` must be a component derived from PlayerLevelUI, because AddLevelDisplayParts takes a
// pointer to that base.
template <class Display>
Display* BuildLevelDisplay(engine::GameObject* parent, const std::string& name, const ui::Box& box) {
    if (!parent) {
        engine::Log::Error("BuildPlayerLevelUI: no parent for \"{}\"", name);
        return nullptr;
    }
    engine::GameObject* root = ui::AddNode(parent, name, box);
    if (!root) return nullptr;
    auto* view = root->AddComponent<Display>();
    AddLevelDisplayParts(root, view, box);
    return view;
}

}  // namespace

PlayerLevelUI* BuildPlayerLevelUI(engine::GameObject* parent, const std::string& name, const ui::Box& box) {
    return BuildLevelDisplay<PlayerLevelUI>(parent, name, box);
}

}  // namespace rg
