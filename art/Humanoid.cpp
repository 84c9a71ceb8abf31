/*
 * Draws a two-legged figure from simple shapes, its build, colours, headgear and weapon taken from
 * a HumanoidLook; the goblin, orc and troll pictures are made this way. The pose name, frame and
 * time are first turned into a few motion values, then the parts are painted back to front, from
 * the shadow and legs up to the weapon and hand. Nothing is kept between calls, so the same
 * context and look give the same picture. The transforms and the fade nest, and each push needs
 * its pop before the function ends.
 */
#include "art/Humanoid.h"

#include <cmath>

#include "art/Palette.h"

namespace rg::art {

using engine::Rect;
using engine::Vec2;

void DrawHumanoid(engine::DrawList& d, const engine::ArtContext& c, const HumanoidLook& look) {
    // Height and bulk scale about the picture's centre, not the feet: in a picture 100 high, a
    // height of 0.8 gives s = 80 and puts the soles at -36 instead of -45.
    const float s = c.size.y * look.height;
    const float w = c.size.x * look.bulk;
    // An empty pose counts as walking; a name that matches none of the three leaves the figure
    // standing still.
    const bool walking = c.IsPose("walk") || c.pose.empty();
    const bool attacking = c.IsPose("attack");
    const bool dying = c.IsPose("die");
    const float t = c.time;
    const float step = walking ? std::sin(t * 10.0f) : 0.0f;
    // The absolute value gives two rises per sine cycle, one for each step, and never pushes the
    // body below its rest height.
    const float bob = walking ? std::fabs(std::sin(t * 10.0f)) * s * 0.03f : 0.0f;

    d.PushTransform();
    if (dying) {
        // Topple backwards and fade with the frame number (0, 1, 2).
        const float k = std::min(1.0f, (c.frame + 1) / 3.0f);
        // Frame 0 gives k = 1/3, so about 27 degrees of turn and 0.83 opacity; frame 2 and later
        // hold at 80 degrees and 0.5.
        d.Translate({-w * 0.1f * k, -s * 0.25f * k});
        d.Rotate(80.0f * k);
        d.PushAlpha(1.0f - 0.5f * k);
    }
    const Color outline = c.Tinted(kOutline);
    // Shadow on the ground.
    d.AddEllipse({0, -s * 0.46f}, {w * 0.34f, s * 0.05f}, kShadow);
    // Legs.
    const float legW = w * 0.13f, legH = s * 0.22f;
    for (int side = -1; side <= 1; side += 2) {
        // The sign of side makes the legs swing in opposite directions.
        const float swing = step * side * s * 0.05f;
        const Rect leg{side * w * 0.1f - legW * 0.5f + swing, -s * 0.45f, legW, legH};
        d.AddRoundedRect({leg.x - s * 0.015f, leg.y - s * 0.015f, leg.w + s * 0.03f, leg.h + s * 0.03f},
                         legW * 0.4f, outline);
        d.AddRoundedRect(leg, legW * 0.35f, c.Tinted(look.body.Shaded(0.6f)));
    }
    // The bob starts only here, so the shadow and feet stay on the ground. The legs reach up to
    // -0.23 s and the body down to -0.26 s; that overlap equals the largest bob of 0.03 s, so no
    // gap opens at the hips.
    d.Translate({0, bob});
    // Body.
    const Rect body{-w * 0.26f, -s * 0.26f, w * 0.52f, s * 0.36f};
    d.AddRoundedRect({body.x - s * 0.02f, body.y - s * 0.02f, body.w + s * 0.04f, body.h + s * 0.04f},
                     w * 0.14f, outline);
    d.AddRoundedRect(body, w * 0.12f, c.Tinted(look.body));
    d.AddRect({body.x, body.y + body.h * 0.28f, body.w, s * 0.045f}, c.Tinted(look.trim));
    // Head.
    const Vec2 head{w * 0.02f, s * 0.22f};
    const float hr = s * 0.15f;
    d.AddCircle(head, hr + s * 0.02f, outline);
    d.AddCircle(head, hr, c.Tinted(look.skin));
    // Eye (facing right).
    d.AddCircle({head.x + hr * 0.45f, head.y + hr * 0.1f}, hr * 0.16f, outline);
    const Color gear = c.Tinted(look.headgearColor);
    // Headgear is sized from the head radius and painted after the face, so it covers what it
    // overlaps.
    switch (look.headgear) {
        case Headgear::Helmet:
            d.AddPie(head, hr + s * 0.02f, 0, 180, outline);
            d.AddPie(head, hr * 0.98f, 5, 170, gear);
            d.AddRect({head.x - hr * 0.15f, head.y + hr * 0.85f, hr * 0.3f, hr * 0.4f}, c.Tinted(look.trim));
            break;
        case Headgear::Hood:
            d.AddPie(head, hr * 1.12f, -10, 200, gear);
            break;
        case Headgear::Horns:
            d.AddPolygon({{head.x - hr * 0.7f, head.y + hr * 0.5f},
                          {head.x - hr * 0.35f, head.y + hr * 0.8f},
                          {head.x - hr * 0.9f, head.y + hr * 1.5f}},
                         gear);
            d.AddPolygon({{head.x + hr * 0.7f, head.y + hr * 0.5f},
                          {head.x + hr * 0.35f, head.y + hr * 0.8f},
                          {head.x + hr * 0.9f, head.y + hr * 1.5f}},
                         gear);
            break;
        case Headgear::Crown:
            d.AddPolygon({{head.x - hr * 0.7f, head.y + hr * 0.6f},
                          {head.x + hr * 0.7f, head.y + hr * 0.6f},
                          {head.x + hr * 0.8f, head.y + hr * 1.3f},
                          {head.x - hr * 0.8f, head.y + hr * 1.3f}},
                         kGold);
            break;
        case Headgear::None:
            break;
    }
    // Weapon arm: raised and swung forward when attacking (frames 0, 1, 2).
    float armAngle = walking ? step * 12.0f : 0.0f;
    // Weapons point up from the hand, so a positive angle tilts them back and a negative one
    // forward: the strike sweeps 100 degrees, from 60 to -40.
    if (attacking) armAngle = c.frame == 0 ? 60.0f : (c.frame == 1 ? -40.0f : -10.0f);
    d.PushTransform();
    // The hand becomes the origin, so weapons turn about the grip and negative y lies below it.
    d.Translate({w * 0.2f, -s * 0.02f});
    d.Rotate(armAngle);
    const Color metal = c.Tinted(Color::Hex(0xDDE3EA));
    const Color wood = c.Tinted(Color::Hex(0x8A5A2B));
    switch (look.weapon) {
        case Weapon::Sword:
            d.AddLine({0, 0}, {s * 0.05f, s * 0.36f}, s * 0.09f, outline);
            d.AddLine({0, 0}, {s * 0.05f, s * 0.35f}, s * 0.05f, metal);
            d.AddLine({-s * 0.06f, s * 0.05f}, {s * 0.08f, s * 0.06f}, s * 0.05f, c.Tinted(kGoldDark));
            break;
        case Weapon::Spear:
            d.AddLine({-s * 0.05f, -s * 0.15f}, {s * 0.12f, s * 0.45f}, s * 0.05f, wood);
            d.AddPolygon({{s * 0.1f, s * 0.42f}, {s * 0.18f, s * 0.44f}, {s * 0.15f, s * 0.56f}}, metal);
            break;
        case Weapon::Bow:
            d.AddRing({s * 0.02f, s * 0.08f}, s * 0.2f, s * 0.04f, wood);
            // The string spans the ring's full height: centre 0.08 s, plus and minus the radius
            // 0.2 s.
            d.AddLine({s * 0.02f, -s * 0.12f}, {s * 0.02f, s * 0.28f}, s * 0.012f, kWhite);
            break;
        case Weapon::Axe:
            d.AddLine({0, -s * 0.05f}, {s * 0.04f, s * 0.34f}, s * 0.05f, wood);
            d.AddPie({s * 0.06f, s * 0.3f}, s * 0.12f, -60, 120, metal);
            break;
        case Weapon::Club:
            d.AddLine({0, 0}, {s * 0.05f, s * 0.3f}, s * 0.1f, wood);
            d.AddCircle({s * 0.05f, s * 0.32f}, s * 0.08f, wood.Shaded(0.85f));
            break;
        case Weapon::Staff:
            d.AddLine({0, -s * 0.2f}, {s * 0.03f, s * 0.42f}, s * 0.04f, wood);
            d.AddCircle({s * 0.03f, s * 0.45f}, s * 0.06f, c.Tinted(Color::Hex(0x7FE3FF)));
            break;
        case Weapon::Shield:
            d.AddRoundedRect({-s * 0.04f, -s * 0.14f, s * 0.2f, s * 0.28f}, s * 0.05f, outline);
            d.AddRoundedRect({-s * 0.02f, -s * 0.12f, s * 0.16f, s * 0.24f}, s * 0.04f, metal);
            break;
        case Weapon::None:
            break;
    }
    // The hand.
    d.AddCircle({0, 0}, s * 0.055f, outline);
    // Painted after the weapon so that the fist closes over the grip.
    d.AddCircle({0, 0}, s * 0.04f, c.Tinted(look.skin));
    d.PopTransform();
    // Must test the same condition as the push above, or the alpha stack is left unbalanced for
    // later drawing.
    if (dying) d.PopAlpha();
    d.PopTransform();
}

}  // namespace rg::art
