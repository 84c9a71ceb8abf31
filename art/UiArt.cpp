// Interface pictures: panels, buttons, icons and the backdrop pieces screens are built from.

#include <cmath>
#include <string>

#include "art/Art.h"
#include "art/Palette.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace rg::art {
namespace {

using engine::ArtContext;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

// A raised rounded button face in `face` colour with a darker lip under it.
void ButtonFace(DrawList& d, const ArtContext& c, Color face) {
    // Sizes are fractions of the button's own size, so a 200 x 60 button gets a corner radius of
    // 18 and a border of 3.6. The shorter side sets both, which keeps wide buttons from bulging at
    // the ends.
    const float w = c.size.x, h = c.size.y;
    const float r = std::min(w, h) * 0.3f;
    const Rect b = c.Bounds();
    d.AddRoundedRect({b.x, b.y - h * 0.06f, w, h}, r, kShadow);
    d.AddRoundedRect(b, r, c.Tinted(kOutline));
    const float in = std::min(w, h) * 0.06f;
    // The full-height darker shade goes down first and the face then covers all but its lowest
    // tenth of h: that strip is the lip, 6 high on a button 60 high. Drawn the other way round,
    // the lip would hide the face.
    d.AddRoundedRect({b.x + in, b.y + in, w - 2 * in, h - 2 * in}, r * 0.8f, c.Tinted(face.Shaded(0.75f)));
    d.AddRoundedRect({b.x + in, b.y + in + h * 0.1f, w - 2 * in, h - 2 * in - h * 0.1f}, r * 0.8f,
                     c.Tinted(face));
    // A translucent white band from 62% to 78% of the height, the shine on the upper half.
    d.AddRoundedRect({b.x + w * 0.12f, b.y + h * 0.62f, w * 0.76f, h * 0.16f}, h * 0.08f,
                     c.Tinted(Color::Hex(0xFFFFFF, 90)));
}

void Coin(DrawList& d, const ArtContext& c) {
    const float r = std::min(c.size.x, c.size.y) * 0.5f;
    d.AddCircle({0, 0}, r, c.Tinted(kOutline));
    d.AddCircle({0, 0}, r * 0.86f, c.Tinted(kGoldDark));
    // The gold disc sits 0.05 r above centre, so the dark ring around it is 0.07 r wide at the top
    // and 0.17 r at the bottom, which reads as thickness.
    d.AddCircle({0, r * 0.05f}, r * 0.74f, c.Tinted(kGold));
    d.AddRoundedRect({-r * 0.12f, -r * 0.4f, r * 0.24f, r * 0.8f}, r * 0.1f, c.Tinted(kGoldDark));
    d.AddCircle({-r * 0.35f, r * 0.35f}, r * 0.14f, c.Tinted(Color::Hex(0xFFFFFF, 160)));
}

}  // namespace

// The drawing functions capture nothing: all that varies comes from the context, so one
// registration serves any size and tint.
void RegisterUiArt() {
    using engine::ArtRegistry;
    ArtRegistry::Register("ui_panel", [](DrawList& d, const ArtContext& c) {
        const Rect b = c.Bounds();
        // The added 8 keeps the face's radius, r - 8, from going below zero on a small panel. The
        // margins below are fixed lengths, so the border is equally thick on panels of any size.
        const float r = std::min(c.size.x, c.size.y) * 0.06f + 8.0f;
        const Rect face{b.x + 14, b.y + 14, b.w - 28, b.h - 28};
        // An opaque face hides the middle of the layers under it: they are drawn as frames
        // around it (a panel the size of the screen blends three fewer screens of pixels).
        const float in = std::ceil((r - 8) * 0.3f) + 2.0f;
        // A rounded corner of radius R cuts in about 0.29 R along each axis on its diagonal, so an
        // inset of 0.3 R plus 2 keeps the hole's square corners beneath the face. On a 720 x 1280
        // panel R is 43.2 and the inset 15. With a see-through tint or list the missing middle
        // would show, so the hole is left empty.
        const Rect hole = c.tint.a == 255 && d.alpha() >= 1.0f
                              ? Rect{face.x + in, face.y + in, face.w - 2 * in, face.h - 2 * in}
                              : Rect{};
        d.AddRoundedRect({b.x + 6, b.y - 10, b.w, b.h}, r, kShadow, hole);
        d.AddRoundedRect(b, r, c.Tinted(kOutline), hole);
        d.AddRoundedRect({b.x + 6, b.y + 6, b.w - 12, b.h - 12}, r - 4, c.Tinted(kPanelEdge), hole);
        d.AddRoundedRect(face, r - 8, c.Tinted(kPanel));
    });
    // The buttons differ in face colour alone; ButtonFace derives the lip's shade from it.
    ArtRegistry::Register("ui_button_green",
                          [](DrawList& d, const ArtContext& c) { ButtonFace(d, c, kButton); });
    ArtRegistry::Register("ui_button_yellow",
                          [](DrawList& d, const ArtContext& c) { ButtonFace(d, c, Color::Hex(0xFFC53D)); });
    ArtRegistry::Register("ui_button_red",
                          [](DrawList& d, const ArtContext& c) { ButtonFace(d, c, Color::Hex(0xF0605A)); });
    ArtRegistry::Register("ui_button_blue",
                          [](DrawList& d, const ArtContext& c) { ButtonFace(d, c, Color::Hex(0x4A9BF0)); });
    ArtRegistry::Register("ui_button_grey",
                          [](DrawList& d, const ArtContext& c) { ButtonFace(d, c, Color::Hex(0xA7ADB8)); });
    ArtRegistry::Register("icon_coin", Coin);
    ArtRegistry::Register("icon_pause", [](DrawList& d, const ArtContext& c) {
        const float s = std::min(c.size.x, c.size.y);
        d.AddCircle({0, 0}, s * 0.5f, c.Tinted(kOutline));
        d.AddCircle({0, 0}, s * 0.44f, c.Tinted(Color::Hex(0xFFB340)));
        // The bars span -0.17 s to -0.06 s and 0.06 s to 0.17 s, mirrored about the centre.
        d.AddRoundedRect({-s * 0.17f, -s * 0.2f, s * 0.11f, s * 0.4f}, s * 0.03f, c.Tinted(kWhite));
        d.AddRoundedRect({s * 0.06f, -s * 0.2f, s * 0.11f, s * 0.4f}, s * 0.03f, c.Tinted(kWhite));
    });
    ArtRegistry::Register("icon_star", [](DrawList& d, const ArtContext& c) {
        const float r = std::min(c.size.x, c.size.y) * 0.5f;
        Vec2 pts[10];
        for (int i = 0; i < 10; ++i) {
            // Starts at a quarter turn, so the first tip points straight up, then steps 36
            // degrees. Even points are tips at r, odd ones notches at 0.45 r.
            const float a = engine::Mathf::Pi * 0.5f + i * engine::Mathf::Pi / 5.0f;
            const float rr = (i % 2 == 0) ? r : r * 0.45f;
            pts[i] = {std::cos(a) * rr, std::sin(a) * rr};
        }
        d.AddPolygonOutline(pts, r * 0.12f, c.Tinted(kOutline));
        // A star is not convex: a fan of triangles from the centre.
        for (int i = 0; i < 10; ++i) d.AddTriangle({0, 0}, pts[i], pts[(i + 1) % 10], c.Tinted(kGold));
    });
    // Soft round particle: a bright core fading out.
    ArtRegistry::Register("fx_glow", [](DrawList& d, const ArtContext& c) {
        const float r = std::min(c.size.x, c.size.y) * 0.5f;
        // The discs overlap, so opacity builds up in steps towards the centre.
        d.AddCircle({0, 0}, r, c.Tinted(Color::Hex(0xFFFFFF, 60)));
        d.AddCircle({0, 0}, r * 0.6f, c.Tinted(Color::Hex(0xFFFFFF, 140)));
        d.AddCircle({0, 0}, r * 0.3f, c.Tinted(kWhite));
    });
    ArtRegistry::Register("bg_grass", [](DrawList& d, const ArtContext& c) {
        const Rect b = c.Bounds();
        d.AddRectGradient(b, c.Tinted(kGrass.Shaded(0.8f)), c.Tinted(kGrass));
        const Color tuft = c.Tinted(kGrass.Shaded(0.7f));
        for (int i = 0; i < 40; ++i) {
            // Multiples of two unrelated fractions scatter the tufts without a random generator,
            // so they stay put on each redraw. Tuft 2, for example, lands at 0.236 of the width
            // and 0.828 of the height.
            const float x = b.x + std::fmod(i * 0.618f, 1.0f) * b.w;
            const float y = b.y + std::fmod(i * 0.414f, 1.0f) * b.h;
            const float s = std::min(b.w, b.h) * 0.03f;
            d.AddTriangle({x - s, y}, {x + s, y}, {x, y + s * 2}, tuft);
        }
    });
}

}  // namespace rg::art
