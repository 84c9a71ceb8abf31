/*
 * Puts together the large title card and the small badge from the shared UI helpers, with AddName
 * giving both the same lettering. Each builder first makes a container placed by the caller's box
 * and returns null if that fails; the parts are then positioned relative to the container, so
 * moving the box moves the whole title.
 */
#include "ui/TitleCard.h"

#include "art/TitleArt.h"
#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rg {

namespace {

constexpr engine::Color kNameFill = engine::Color::Hex(0xFFD34E);
constexpr engine::Color kNameOutline = engine::Color::Hex(0x1E2233);

// The outline is a parameter because it has to suit the font size: the card uses 7 at size 100,
// the badge 4 at size 48.
engine::Text* AddName(engine::GameObject* parent, float fontSize, const ui::Box& box, float outline) {
    engine::Text* name = ui::AddLabel(parent, "GameTitle", kGameTitle, fontSize, box, /*onPanel=*/false);
    if (!name) return nullptr;
    name->bold = true;
    name->wrap = false;
    name->color = kNameFill;
    name->outline = outline;
    name->outlineColor = kNameOutline;
    return name;
}

}  // namespace

engine::GameObject* BuildTitleCard(engine::GameObject* parent, const ui::Box& box) {
    engine::GameObject* card = ui::AddNode(parent, "TitleCard", box);
    if (!card) return nullptr;
    // Glow and emblem share a centre 150 units above the card's, so the 260-unit emblem sits in
    // the middle of the 560-unit glow; change both offsets together.
    ui::AddImage(card, "Glow", art::TitleGlowId, ui::Centered({560, 560}, {0, 150}))->raycastTarget = false;
    ui::AddImage(card, "Emblem", art::TitleEmblemId, ui::Centered({260, 260}, {0, 150}))->raycastTarget =
        false;
    AddName(card, 100.0f, ui::Centered({640, 120}, {0, -48}), 7.0f);
    engine::Image* ribbon =
        ui::AddImage(card, "SubtitleRibbon", "ui_ribbon", ui::Centered({520, 92}, {0, -150}));
    ribbon->raycastTarget = false;
    // A child of the ribbon, so its offset counts from the ribbon's centre and it follows the
    // ribbon.
    engine::Text* line = ui::AddLabel(&ribbon->gameObject(), "GameSubtitle", Tr("title.subtitle"),
                                      ui::kBodyFont, ui::Centered({440, 60}, {0, 4}), /*onPanel=*/false);
    line->bold = true;
    line->wrap = false;
    return card;
}

engine::GameObject* BuildTitleBadge(engine::GameObject* parent, const ui::Box& box) {
    engine::GameObject* badge = ui::AddNode(parent, "TitleBadge", box);
    if (!badge) return nullptr;
    ui::AddImage(badge, "Emblem", art::TitleEmblemId, ui::Box{{0.0f, 0.5f}, {38, 0}, {76, 76}})
        ->raycastTarget = false;
    // The pivot on the left edge makes 82 the place where the name's box begins. The emblem,
    // centred on 38 and 76 wide, ends at 76, which leaves a gap of 6.
    AddName(badge, 48.0f, ui::Box{{0.0f, 0.5f}, {82, 0}, {250, 64}, {0.0f, 0.5f}}, 4.0f)->alignment =
        engine::TextAnchor::MiddleLeft;
    return badge;
}

std::string WindowTitle() { return std::string(kGameTitle) + " · " + Tr("title.subtitle"); }

}  // namespace rg
