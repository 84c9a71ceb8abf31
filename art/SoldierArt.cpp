// The six soldier kinds, drawn by code. They share a posing frame (walk cycle, attack frames,
// a topple for dying) and a few outlined shapes; the silhouettes differ: a farmer in a straw
// hat with a pitchfork, a hooded ice caster with a crystal staff, a ram on four legs, a torch
// bearer with a live flame, a broad armoured warrior with a greatsword and cape, and a walking
// powder barrel with a lit fuse.

#include "art/SoldierArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/OutlinedShapes.h"
#include "art/Palette.h"
#include "art/UnitPose.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace rg::art {

namespace {

using engine::ArtContext;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

using Pose = UnitPose;

// All six draw functions take their pose from here, so changing one of these style values changes
// every soldier at once.
Pose PoseOf(const ArtContext& c) { return ReadUnitPose(c, UnitPoseStyle{0.37f, 10.0f, false, true}); }

// Starts the topple of a dying figure (backwards, sinking, fading); pair with EndDeath.
void BeginDeath(DrawList& d, const Pose& p, float s, float w) {
    // The transform is pushed before the early return because EndDeath pops it in either case. The
    // alpha is pushed only for a dying pose, and EndDeath tests the same flag, so both calls must
    // get the same pose.
    d.PushTransform();
    if (!p.dying) return;
    const float k = p.dieAmount;
    // With dieAmount at 1 the figure has moved back 0.1 w and down 0.22 s, lies turned by 85
    // degrees and is drawn at 0.45 alpha. At 0 it still stands upright and opaque.
    d.Translate({-w * 0.1f * k, -s * 0.22f * k});
    d.Rotate(85.0f * k);
    d.PushAlpha(1.0f - 0.55f * k);
}

// Undoes BeginDeath in reverse order. A return added between the two calls would leave the
// transform, and perhaps the alpha, in force for whatever is drawn next.
void EndDeath(DrawList& d, const Pose& p) {
    if (p.dying) d.PopAlpha();
    d.PopTransform();
}

// Two legs from the feet line up to the hips, swinging with the walk.
void Legs(DrawList& d, const Pose& p, float s, float w, float spread, Color legs, Color boots,
          Color outline) {
    // The legs run from -0.44 s up to -0.22 s, a little higher than the lower edge of the bodies
    // drawn after them, so the join at the hips is hidden. The colours are used as given, so the
    // caller has to tint them first.
    const float legW = w * 0.14f, legH = s * 0.22f, line = s * 0.018f;
    for (int side = -1; side <= 1; side += 2) {
        // The sign of side makes the legs swing in opposite directions, one forward while the
        // other goes back. When step is 0 both stand straight.
        const float swing = p.step * static_cast<float>(side) * s * 0.06f;
        // With spread 0.1 and no swing, the right leg is centred on 0.1 w and covers 0.03 w to
        // 0.17 w. The left one mirrors it, which leaves a gap of 0.06 w.
        const Rect leg{side * w * spread - legW * 0.5f + swing, -s * 0.44f, legW, legH};
        OutlinedRect(d, leg, legW * 0.35f, line, legs, outline);
        // The boot is a quarter wider than the leg but starts only 0.05 of a leg width behind it,
        // so the extra width sticks out to the right as a toe.
        d.AddRoundedRect({leg.x - legW * 0.05f, leg.y, legW * 1.25f, legH * 0.3f}, legW * 0.25f, boots);
    }
}

// A round head with one eye looking right; returns its centre.
Vec2 Head(DrawList& d, const ArtContext& c, Vec2 at, float r, Color skin) {
    // Head tints the skin colour itself, so pass it untinted; a colour that has already been
    // through Tinted would be tinted twice. Hand follows the same rule, unlike Legs.
    const Color outline = c.Tinted(kOutline);
    OutlinedCircle(d, at, r, r * 0.13f, c.Tinted(skin), outline);
    d.AddCircle({at.x + r * 0.45f, at.y + r * 0.12f}, r * 0.15f, outline);
    // A pink cheek below and in front of the eye. Its far edge is about 0.81 r from the centre, so
    // it stays inside the face.
    d.AddCircle({at.x + r * 0.62f, at.y - r * 0.3f}, r * 0.12f, c.Tinted(Color::Hex(0xF29C8A)));
    return at;
}

// The angle of the weapon arm: a swing with the walk, three frames of attack.
float ArmAngle(const Pose& p, float raised, float struck, float after) {
    // Attack wins over walking, so a figure that strikes on the move holds the attack angles. Any
    // frame other than 0 and 1 gets the recovery angle. Positive angles tip the weapon back,
    // negative ones forward to the right.
    if (p.attacking) return p.frame == 0 ? raised : (p.frame == 1 ? struck : after);
    if (p.walking) return p.step * 12.0f;
    return 0.0f;
}

// Draws the hand at the origin, so the caller must first translate to the grip. The weapon turns
// about the same point, which keeps the hand on it at any angle.
void Hand(DrawList& d, const ArtContext& c, float s, Color skin) {
    OutlinedCircle(d, {0, 0}, s * 0.045f, s * 0.015f, c.Tinted(skin), c.Tinted(kOutline));
}

// ---- the farmer: straw hat, green smock, pitchfork ----

void DrawPawn(DrawList& d, const ArtContext& c) {
    const Pose p = PoseOf(c);
    const float s = c.size.y, w = c.size.x;
    const Color outline = c.Tinted(kOutline);
    const Color skin = Color::Hex(0xF2C9A0);
    // The shadow is drawn before BeginDeath, so it stays flat on the ground at full strength while
    // the figure topples and fades above it.
    d.AddEllipse({0, -s * 0.46f}, {w * 0.3f, s * 0.05f}, kShadow);
    BeginDeath(d, p, s, w);
    Legs(d, p, s, w, 0.1f, c.Tinted(Color::Hex(0x7A5A3A)), c.Tinted(Color::Hex(0x4A3424)), outline);
    // The bob starts only after the legs are drawn: the feet keep to the ground while the body,
    // head and weapon rise and fall together. Moving this line above Legs would make the whole
    // figure bounce.
    d.Translate({0, p.bob * s * 0.03f});
    const Rect body{-w * 0.24f, -s * 0.26f, w * 0.48f, s * 0.36f};
    OutlinedRect(d, body, w * 0.12f, s * 0.02f, c.Tinted(Color::Hex(0x5FAE45)), outline);
    // Overall straps and a patch: a farmer's smock.
    d.AddRect({body.x + body.w * 0.2f, body.y + body.h * 0.45f, body.w * 0.12f, body.h * 0.55f},
              c.Tinted(Color::Hex(0x3E7F2E)));
    d.AddRect({body.x + body.w * 0.68f, body.y + body.h * 0.45f, body.w * 0.12f, body.h * 0.55f},
              c.Tinted(Color::Hex(0x3E7F2E)));
    d.AddRoundedRect({body.x + body.w * 0.3f, body.y + body.h * 0.1f, body.w * 0.3f, body.h * 0.25f},
                     s * 0.02f, c.Tinted(Color::Hex(0xC9A15A)));
    const float hr = s * 0.15f;
    const Vec2 head = Head(d, c, {w * 0.02f, s * 0.22f}, hr, skin);
    // The straw hat: a wide brim and a low crown with a red band.
    const Color straw = c.Tinted(Color::Hex(0xF0CF62));
    // The brim is 3.5 hr wide over a head 2 hr wide, and its lower edge comes down to about the
    // top of the eye. Lowering the hat would hide the eye.
    OutlinedEllipse(d, {head.x, head.y + hr * 0.55f}, {hr * 1.75f, hr * 0.3f}, s * 0.015f, straw, outline);
    // The crown starts at the brim's centre line and is drawn over it, so the brim's front half
    // shows below and its back half is partly covered.
    OutlinedRect(d, {head.x - hr * 0.75f, head.y + hr * 0.55f, hr * 1.5f, hr * 0.8f}, hr * 0.35f, s * 0.015f,
                 straw, outline);
    d.AddRect({head.x - hr * 0.75f, head.y + hr * 0.62f, hr * 1.5f, hr * 0.2f},
              c.Tinted(Color::Hex(0xD9453A)));
    // The pitchfork: a thrust rather than a swing.
    d.PushTransform();
    float thrust = 0.0f;
    // The fork is drawn back 0.08 s, pushed out 0.16 s on the strike and left at 0.05 s while
    // recovering. Outside an attack the thrust is zero.
    if (p.attacking) thrust = p.frame == 0 ? -0.08f : (p.frame == 1 ? 0.16f : 0.05f);
    d.Translate({w * 0.2f + thrust * s, -s * 0.04f});
    // At rest the fork leans forward by 10 degrees, and walking swings it 12 degrees either way,
    // so from -22 to 2 for steps of -1 to 1. The lean is left out in an attack, where the three
    // angles are used as they stand.
    d.Rotate(ArmAngle(p, -15.0f, -70.0f, -45.0f) + (p.attacking ? 0.0f : -10.0f));
    const Color wood = c.Tinted(Color::Hex(0x9A6A35));
    const Color metal = c.Tinted(Color::Hex(0xD8DEE6));
    // The same line is drawn twice, first wide and dark, then narrower in wood. The difference of
    // 0.025 s leaves a thin rim along both sides, as on the other shafts here.
    d.AddLine({0, -s * 0.2f}, {0, s * 0.42f}, s * 0.06f, outline);
    d.AddLine({0, -s * 0.2f}, {0, s * 0.42f}, s * 0.035f, wood);
    d.AddLine({-s * 0.07f, s * 0.42f}, {s * 0.07f, s * 0.42f}, s * 0.03f, metal);
    // Three prongs at -0.065 s, 0 and 0.065 s. They start 0.01 s below the crossbar's centre so
    // that no gap shows where they meet it.
    for (int k = -1; k <= 1; ++k)
        d.AddLine({k * s * 0.065f, s * 0.41f}, {k * s * 0.065f, s * 0.55f}, s * 0.022f, metal);
    d.PopTransform();
    d.PushTransform();
    // Repeats the fork's offset without its rotation, so the hand travels with the thrust. Change
    // both translations together or the hand will leave the shaft.
    d.Translate({w * 0.2f + thrust * s, -s * 0.04f});
    Hand(d, c, s, skin);
    d.PopTransform();
    EndDeath(d, p);
}

// ---- the ice caster: hooded pale-blue robe, fur trim, crystal staff ----

void DrawPawnIce(DrawList& d, const ArtContext& c) {
    const Pose p = PoseOf(c);
    const float s = c.size.y, w = c.size.x;
    const Color outline = c.Tinted(kOutline);
    const Color skin = Color::Hex(0xF4D7BE);
    const Color robe = c.Tinted(Color::Hex(0x58B7EA));
    const Color robeDark = c.Tinted(Color::Hex(0x2F7FB8));
    const Color fur = c.Tinted(Color::Hex(0xF4FBFF));
    d.AddEllipse({0, -s * 0.46f}, {w * 0.3f, s * 0.05f}, kShadow);
    BeginDeath(d, p, s, w);
    // Short boots peeking from under a long robe.
    Legs(d, p, s, w, 0.09f, robeDark, c.Tinted(Color::Hex(0x2A3D5C)), outline);
    d.Translate({0, p.bob * s * 0.025f});
    // The robe's hem is at -0.36 s and the feet are at -0.44 s, so with no bob only the lowest
    // 0.08 s of the legs can be seen.
    OutlinedPolygon(
        d, {{-w * 0.3f, -s * 0.36f}, {w * 0.3f, -s * 0.36f}, {w * 0.2f, s * 0.12f}, {-w * 0.2f, s * 0.12f}},
        s * 0.02f, robe, outline);
    d.AddRect({-w * 0.3f, -s * 0.36f, w * 0.6f, s * 0.06f}, fur);
    // The dark front panel begins at the upper edge of the fur hem and ends at the robe's top
    // edge, -0.3 s plus 0.42 s being 0.12 s.
    d.AddRect({-w * 0.03f, -s * 0.3f, w * 0.06f, s * 0.42f}, robeDark);
    // The head's place is fixed before anything is drawn there, because the hood is measured from
    // it and has to go down first to show behind the face.
    const float hr = s * 0.14f;
    const Vec2 head{w * 0.03f, s * 0.22f};
    // The hood: a pointed back over the head, open at the face.
    OutlinedPolygon(d,
                    {{head.x - hr * 1.25f, head.y - hr * 0.6f},
                     {head.x + hr * 0.9f, head.y - hr * 0.6f},
                     {head.x + hr * 0.7f, head.y + hr * 1.0f},
                     {head.x - hr * 0.6f, head.y + hr * 1.45f},
                     {head.x - hr * 1.35f, head.y + hr * 0.4f}},
                    s * 0.018f, robe, outline);
    Head(d, c, head, hr, skin);
    // Drawn after the head, this slice in the robe's colour covers the crown, so the hood seems to
    // wrap over the head rather than stand behind it.
    d.AddPie(head, hr * 1.05f, 20.0f, 150.0f, robe);
    // A fur collar under the chin.
    d.AddRoundedRect({head.x - hr * 1.15f, head.y - hr * 1.3f, hr * 2.1f, hr * 0.42f}, hr * 0.2f, fur);
    // The staff, raised high to cast.
    d.PushTransform();
    d.Translate({w * 0.22f, -s * 0.04f});
    // The staff tips back 25 degrees, then forward 25 as the spell goes off, and recovers at 8
    // forward.
    d.Rotate(ArmAngle(p, 25.0f, -25.0f, -8.0f));
    const Color wood = c.Tinted(Color::Hex(0x6B4C8A));
    d.AddLine({0, -s * 0.25f}, {0, s * 0.38f}, s * 0.055f, outline);
    d.AddLine({0, -s * 0.25f}, {0, s * 0.38f}, s * 0.032f, wood);
    const Vec2 gem{0, s * 0.47f};
    // The crystal grows from 0.09 s to 0.12 s on the strike frame. Even at the smaller size its
    // lowest point is 0.47 s - 0.099 s = 0.371 s, below the staff's tip at 0.38 s, so the two stay
    // joined.
    const float g = s * (p.attacking && p.frame == 1 ? 0.12f : 0.09f);
    // The halo appears only in an attack and goes down before the crystal so as to glow behind it.
    // Its radius is 0.144 s on the outer frames and 0.264 s on the strike, as both factors grow
    // together.
    if (p.attacking) d.AddCircle(gem, g * (p.frame == 1 ? 2.2f : 1.6f), c.Tinted(Color::Hex(0xBDF2FF, 110)));
    OutlinedPolygon(d,
                    {{gem.x, gem.y + g * 1.3f},
                     {gem.x + g * 0.7f, gem.y},
                     {gem.x, gem.y - g * 1.1f},
                     {gem.x - g * 0.7f, gem.y}},
                    s * 0.014f, c.Tinted(Color::Hex(0x9BE8FF)), outline);
    d.AddPolygon({{gem.x, gem.y + g * 1.1f}, {gem.x + g * 0.35f, gem.y}, {gem.x, gem.y - g * 0.2f}},
                 c.Tinted(kWhite));
    Hand(d, c, s, skin);
    d.PopTransform();
    // Drifting frost motes.
    for (int i = 0; i < 3; ++i) {
        // The offset of 2.1 radians is about a third of a turn, which spreads the three motes
        // evenly. They run on time rather than on the step, so they drift even around a standing
        // figure.
        const float a = p.time * 1.7f + static_cast<float>(i) * 2.1f;
        // The motes range over 0.35 w to either side and from -0.2 s to 0.3 s in height. The
        // factor 1.3 puts the height out of step with the sideways motion, so the path is not a
        // plain repeating oval.
        const Vec2 at{std::cos(a) * w * 0.35f, s * 0.05f + std::sin(a * 1.3f) * s * 0.25f};
        d.AddCircle(at, s * 0.018f, c.Tinted(Color::Hex(0xE6FAFF, 200)));
    }
    EndDeath(d, p);
}

// ---- the ram: a woolly cloud on four legs with curled horns ----

void DrawSheep(DrawList& d, const ArtContext& c) {
    const Pose p = PoseOf(c);
    const float s = c.size.y, w = c.size.x;
    const Color outline = c.Tinted(kOutline);
    const Color wool = c.Tinted(Color::Hex(0xF7F4EC));
    const Color woolShade = c.Tinted(Color::Hex(0xDCD6C8));
    const Color face = c.Tinted(Color::Hex(0x4A4550));
    const Color horn = c.Tinted(Color::Hex(0xD9A45B));
    d.AddEllipse({0, -s * 0.46f}, {w * 0.4f, s * 0.05f}, kShadow);
    BeginDeath(d, p, s, w);
    // A headbutt: back, charge, recover.
    float lunge = 0.0f;
    if (p.attacking) lunge = p.frame == 0 ? -0.08f : (p.frame == 1 ? 0.14f : 0.04f);
    // Applied before the legs, unlike the bob, so the whole ram moves with the headbutt while its
    // shadow stays where it was.
    d.Translate({lunge * w, 0});
    // Four thin legs, the pairs in opposite step.
    const float legW = w * 0.08f, legH = s * 0.2f;
    constexpr std::array<float, 4> kLegX{-0.26f, -0.1f, 0.1f, 0.26f};
    for (std::size_t i = 0; i < kLegX.size(); ++i) {
        // Even and odd entries swing against each other: the legs at -0.26 and 0.1 go one way
        // while those at -0.1 and 0.26 go the other.
        const float swing = p.step * ((i % 2 == 0) ? 1.0f : -1.0f) * s * 0.05f;
        const Rect leg{kLegX[i] * w - legW * 0.5f + swing, -s * 0.44f, legW, legH};
        OutlinedRect(d, leg, legW * 0.4f, s * 0.015f, face, outline);
    }
    d.Translate({0, p.bob * s * 0.035f});
    // The fleece: overlapping puffs, outlined as one.
    constexpr std::array<std::array<float, 3>, 7> kPuffs{{{-0.26f, -0.12f, 0.16f},
                                                          {-0.1f, -0.16f, 0.17f},
                                                          {0.08f, -0.14f, 0.17f},
                                                          {0.22f, -0.1f, 0.15f},
                                                          {-0.18f, 0.02f, 0.16f},
                                                          {0.0f, 0.04f, 0.18f},
                                                          {0.16f, 0.02f, 0.15f}}};
    // Each entry holds x in widths, then y and radius in heights. All the dark discs go down
    // before any wool; finishing the puffs one by one would draw outlines across their neighbours.
    // The first puff, of radius 0.16 s, gets a dark disc of 0.182 s.
    for (const auto& puff : kPuffs)
        d.AddCircle({puff[0] * w, puff[1] * s}, puff[2] * s + s * 0.022f, outline);
    for (const auto& puff : kPuffs) d.AddCircle({puff[0] * w, puff[1] * s}, puff[2] * s, wool);
    // Each shade spot sits down and to the left within its own puff: its centre is 0.46 of the
    // radius away and its own radius is 0.45, so it reaches 0.91 and never crosses the outline.
    for (const auto& puff : kPuffs)
        d.AddCircle({puff[0] * w - puff[2] * s * 0.3f, puff[1] * s - puff[2] * s * 0.35f},
                    puff[2] * s * 0.45f, woolShade);
    // A plain disc over the middle covers some of the shade spots there and keeps the centre of
    // the fleece bright.
    d.AddCircle({-w * 0.02f, s * 0.02f}, s * 0.12f, wool);
    // The head, lowered for the charge.
    const float tilt = p.attacking && p.frame == 1 ? -0.08f : 0.0f;
    const Vec2 head{w * 0.36f, s * (0.08f + tilt)};
    OutlinedEllipse(d, head, {s * 0.12f, s * 0.15f}, s * 0.02f, face, outline);
    d.AddCircle({head.x + s * 0.04f, head.y + s * 0.04f}, s * 0.025f, c.Tinted(kWhite));
    d.AddCircle({head.x + s * 0.05f, head.y + s * 0.04f}, s * 0.012f, outline);
    // Curled horns and a tuft on top.
    OutlinedCircle(d, {head.x - s * 0.07f, head.y + s * 0.06f}, s * 0.075f, s * 0.018f, horn, outline);
    // A darker ring on the horn's own centre makes the flat disc look like a curl.
    d.AddRing({head.x - s * 0.07f, head.y + s * 0.06f}, s * 0.04f, s * 0.018f,
              c.Tinted(Color::Hex(0xA8743A)));
    d.AddCircle({head.x - s * 0.01f, head.y + s * 0.15f}, s * 0.06f, wool);
    // A short tail.
    d.AddCircle({-w * 0.42f, -s * 0.02f}, s * 0.06f, outline);
    d.AddCircle({-w * 0.42f, -s * 0.02f}, s * 0.045f, wool);
    EndDeath(d, p);
}

// ---- the torch bearer: red tunic, headband, a flickering torch ----

void Flame(DrawList& d, const ArtContext& c, Vec2 at, float size, float time, bool big) {
    // Two sines of different speed keep the flicker from looking like a steady pulse. The sum
    // stays between 0.62 and 1.08, so the flame never shrinks away.
    const float flicker = 0.85f + 0.15f * std::sin(time * 23.0f) + 0.08f * std::sin(time * 37.0f);
    // Only the height flickers; the widths come from size, so the base holds still. With size 0.07
    // s, flicker 1 and big set, h is 0.105 s and the tip stands 1.4 h, or 0.147 s, above the base.
    const float h = size * flicker * (big ? 1.5f : 1.0f);
    // The layers go from the faint halo through orange and yellow to the pale core, each painted
    // over the last. Changing the order would bury the bright middle.
    d.AddCircle({at.x, at.y + h * 0.1f}, size * (big ? 1.6f : 1.2f), c.Tinted(Color::Hex(0xFFB347, 70)));
    d.AddPolygon({{at.x - size * 0.55f, at.y},
                  {at.x + size * 0.55f, at.y},
                  {at.x + size * 0.2f, at.y + h * 1.1f},
                  {at.x - size * 0.1f, at.y + h * 1.4f}},
                 c.Tinted(Color::Hex(0xFF5A1F)));
    // As wide as the foot of the orange tongue, this disc rounds off its flat lower edge.
    d.AddCircle({at.x, at.y + size * 0.1f}, size * 0.55f, c.Tinted(Color::Hex(0xFF5A1F)));
    d.AddPolygon({{at.x - size * 0.35f, at.y + size * 0.05f},
                  {at.x + size * 0.35f, at.y + size * 0.05f},
                  {at.x + size * 0.05f, at.y + h * 0.95f}},
                 c.Tinted(Color::Hex(0xFFB52E)));
    d.AddCircle({at.x, at.y + size * 0.15f}, size * 0.3f, c.Tinted(Color::Hex(0xFFE68A)));
}

void DrawTorch(DrawList& d, const ArtContext& c) {
    const Pose p = PoseOf(c);
    const float s = c.size.y, w = c.size.x;
    const Color outline = c.Tinted(kOutline);
    const Color skin = Color::Hex(0xE8B48A);
    d.AddEllipse({0, -s * 0.46f}, {w * 0.3f, s * 0.05f}, kShadow);
    BeginDeath(d, p, s, w);
    Legs(d, p, s, w, 0.1f, c.Tinted(Color::Hex(0x5A4636)), c.Tinted(Color::Hex(0x33261C)), outline);
    d.Translate({0, p.bob * s * 0.03f});
    const Rect body{-w * 0.23f, -s * 0.26f, w * 0.46f, s * 0.35f};
    OutlinedRect(d, body, w * 0.1f, s * 0.02f, c.Tinted(Color::Hex(0xE0532E)), outline);
    // A sash across the chest.
    d.AddPolygon({{body.x, body.y + body.h * 0.75f},
                  {body.x, body.y + body.h * 0.95f},
                  {body.x + body.w, body.y + body.h * 0.25f},
                  {body.x + body.w, body.y + body.h * 0.05f}},
                 c.Tinted(Color::Hex(0xF6C453)));
    const float hr = s * 0.145f;
    const Vec2 head = Head(d, c, {w * 0.02f, s * 0.22f}, hr, skin);
    // Spiky dark hair under a red headband with trailing ends.
    const Color hair = c.Tinted(Color::Hex(0x3A2A22));
    d.AddPie(head, hr * 1.02f, 15.0f, 165.0f, hair);
    // The three tufts are 0.5 hr apart, with bases starting at -0.7, -0.2 and 0.3 hr. Each tip
    // lies left of its base's middle, so the hair sweeps backwards.
    for (int k = 0; k < 3; ++k)
        d.AddPolygon({{head.x - hr * (0.7f - 0.5f * k), head.y + hr * 0.7f},
                      {head.x - hr * (0.3f - 0.5f * k), head.y + hr * 0.8f},
                      {head.x - hr * (0.6f - 0.5f * k), head.y + hr * 1.35f}},
                     hair);
    // The band comes after the hair because it has to lie over it. It covers 0.35 hr to 0.63 hr
    // above the head's centre, clear of the eye.
    d.AddRect({head.x - hr, head.y + hr * 0.35f, hr * 2.0f, hr * 0.28f}, c.Tinted(Color::Hex(0xC7352A)));
    // Only the two loose corners of the trailing end take the sway; the corner at the band stays
    // fixed, so the cloth flutters without coming off.
    const float sway = std::sin(p.time * 8.0f) * hr * 0.15f;
    d.AddPolygon({{head.x - hr * 0.95f, head.y + hr * 0.5f},
                  {head.x - hr * 1.6f, head.y + hr * 0.2f + sway},
                  {head.x - hr * 1.5f, head.y + sway}},
                 c.Tinted(Color::Hex(0xC7352A)));
    // The torch, swung down on the strike.
    d.PushTransform();
    d.Translate({w * 0.2f, -s * 0.03f});
    // The angle is kept in a variable because the flame below has to turn back by exactly the same
    // amount.
    const float angle = ArmAngle(p, 55.0f, -55.0f, -20.0f);
    d.Rotate(angle);
    const Color wood = c.Tinted(Color::Hex(0x8A5A2B));
    d.AddLine({0, -s * 0.08f}, {s * 0.04f, s * 0.3f}, s * 0.07f, outline);
    d.AddLine({0, -s * 0.08f}, {s * 0.04f, s * 0.3f}, s * 0.045f, wood);
    d.AddRoundedRect({s * 0.0f, s * 0.26f, s * 0.08f, s * 0.06f}, s * 0.015f, c.Tinted(Color::Hex(0x6E6E78)));
    // The flame burns upwards whatever the arm's angle.
    d.PushTransform();
    d.Translate({s * 0.04f, s * 0.32f});
    // Turning back about the flame's own base cancels the arm's swing, so the flame moves with the
    // torch but does not tilt with it. The topple from BeginDeath is not cancelled: a dying
    // bearer's flame falls over with him.
    d.Rotate(-angle);
    Flame(d, c, {0, 0}, s * 0.07f, p.time, p.attacking && p.frame == 1);
    d.PopTransform();
    Hand(d, c, s, skin);
    d.PopTransform();
    EndDeath(d, p);
}

// ---- the warrior: broad, steel plate, horned helm, red cape, greatsword ----

void DrawWarrior(DrawList& d, const ArtContext& c) {
    const Pose p = PoseOf(c);
    // Widening w by 1.2 here broadens everything measured in widths, including the legs and the
    // topple. The body becomes 0.6 of the picture's width, against 0.48 for the farmer.
    const float s = c.size.y, w = c.size.x * 1.2f;
    const Color outline = c.Tinted(kOutline);
    const Color skin = Color::Hex(0xE9B98F);
    const Color steel = c.Tinted(Color::Hex(0x9AA7B8));
    const Color steelDark = c.Tinted(Color::Hex(0x66758A));
    const Color cape = c.Tinted(Color::Hex(0xB8322A));
    d.AddEllipse({0, -s * 0.46f}, {w * 0.32f, s * 0.055f}, kShadow);
    BeginDeath(d, p, s, w);
    // The cape flows behind.
    const float flow = p.walking ? p.step * s * 0.03f : 0.0f;
    OutlinedPolygon(d,
                    {{-w * 0.16f, s * 0.1f},
                     {-w * 0.02f, s * 0.1f},
                     {-w * 0.2f + flow, -s * 0.3f},
                     {-w * 0.38f + flow, -s * 0.26f}},
                    s * 0.018f, cape, outline);
    Legs(d, p, s, w, 0.11f, steelDark, c.Tinted(Color::Hex(0x3B4250)), outline);
    d.Translate({0, p.bob * s * 0.025f});
    const Rect body{-w * 0.25f, -s * 0.25f, w * 0.5f, s * 0.36f};
    OutlinedRect(d, body, w * 0.08f, s * 0.022f, steel, outline);
    // Breastplate ridge, belt and shoulder plates.
    d.AddRect({body.x + body.w * 0.46f, body.y + body.h * 0.35f, body.w * 0.08f, body.h * 0.6f}, steelDark);
    // The belt reaches 0.129 s above the body's lower edge and the ridge starts at 0.126 s, so
    // drawing the belt second covers the join.
    d.AddRect({body.x, body.y + body.h * 0.22f, body.w, s * 0.05f}, c.Tinted(Color::Hex(0x5A3A22)));
    d.AddRect({body.x + body.w * 0.44f, body.y + body.h * 0.22f, body.w * 0.12f, s * 0.05f}, c.Tinted(kGold));
    OutlinedCircle(d, {body.x + body.w * 0.08f, body.y + body.h * 0.9f}, s * 0.075f, s * 0.018f, steel,
                   outline);
    const float hr = s * 0.14f;
    const Vec2 head = Head(d, c, {w * 0.03f, s * 0.24f}, hr, skin);
    // The helm: a dome with a nose guard and white horns.
    const Color hornColor = c.Tinted(Color::Hex(0xF3EBD8));
    // Side mirrors the horns about the head. They are drawn before the dome so that its edge
    // covers their roots.
    for (int side = -1; side <= 1; side += 2)
        OutlinedPolygon(d,
                        {{head.x + side * hr * 0.65f, head.y + hr * 0.75f},
                         {head.x + side * hr * 0.95f, head.y + hr * 0.55f},
                         {head.x + side * hr * 1.45f, head.y + hr * 1.55f}},
                        s * 0.012f, hornColor, outline);
    // The dome sits high enough to leave the eye clear; the nose guard runs down the front.
    const Vec2 dome{head.x, head.y + hr * 0.28f};
    // The dome's flat edge is 0.28 hr above the head's centre and the eye's top is at 0.27 hr, so
    // there is little room to lower it. The dark half disc is larger than the steel one and leaves
    // the rim.
    d.AddPie(dome, hr + s * 0.02f, 0.0f, 180.0f, outline);
    d.AddPie(dome, hr * 0.98f, 4.0f, 172.0f, steel);
    // The guard starts 0.68 hr from the head's centre, just past the eye's right edge at 0.6 hr.
    d.AddRect({head.x + hr * 0.68f, head.y - hr * 0.2f, hr * 0.2f, hr * 0.55f}, steelDark);
    // The greatsword: raised behind, brought down over the head.
    d.PushTransform();
    d.Translate({w * 0.2f, -s * 0.02f});
    // From 95 back to 70 forward, the blow sweeps through 165 degrees between two frames. Out of
    // an attack the sword leans 20 degrees forward, and the walk swings it around that.
    d.Rotate(ArmAngle(p, 95.0f, -70.0f, -35.0f) - (p.attacking ? 0.0f : 20.0f));
    const Color blade = c.Tinted(Color::Hex(0xE6ECF2));
    OutlinedPolygon(d,
                    {{-s * 0.045f, s * 0.1f},
                     {s * 0.045f, s * 0.1f},
                     {s * 0.035f, s * 0.55f},
                     {0, s * 0.63f},
                     {-s * 0.035f, s * 0.55f}},
                    s * 0.015f, blade, outline);
    d.AddLine({0, s * 0.13f}, {0, s * 0.54f}, s * 0.012f, c.Tinted(Color::Hex(0xB7C2CE)));
    d.AddLine({-s * 0.1f, s * 0.09f}, {s * 0.1f, s * 0.09f}, s * 0.045f, outline);
    d.AddLine({-s * 0.09f, s * 0.09f}, {s * 0.09f, s * 0.09f}, s * 0.028f, c.Tinted(kGoldDark));
    // The grip passes through the origin, where the hand is then drawn over it; the sword turns
    // about that point.
    d.AddLine({0, -s * 0.04f}, {0, s * 0.08f}, s * 0.04f, c.Tinted(Color::Hex(0x5A3A22)));
    Hand(d, c, s, skin);
    d.PopTransform();
    EndDeath(d, p);
}

// ---- the powder barrel: staves and hoops on stubby legs, a lit fuse ----

void DrawBarrel(DrawList& d, const ArtContext& c) {
    const Pose p = PoseOf(c);
    const float s = c.size.y, w = c.size.x;
    const Color outline = c.Tinted(kOutline);
    const Color wood = c.Tinted(Color::Hex(0xB5763A));
    const Color woodDark = c.Tinted(Color::Hex(0x8A5426));
    const Color hoop = c.Tinted(Color::Hex(0x6B6F7D));
    d.AddEllipse({0, -s * 0.46f}, {w * 0.3f, s * 0.05f}, kShadow);
    // The barrel bursts instead of toppling, so it does without BeginDeath and keeps its own
    // pairs: this transform is popped at the end, and the alpha below only when dying.
    d.PushTransform();
    if (p.dying) {
        // It swells, flashes and bursts.
        const float k = p.dieAmount;
        // The blast discs come before the scale and the alpha, so they neither swell with the
        // barrel nor fade on the last frame. They lie behind it and grow to 0.5 s and 0.3 s when k
        // is 1.
        if (p.frame >= 1) {
            d.AddCircle({0, -s * 0.05f}, s * (0.3f + 0.2f * k), c.Tinted(Color::Hex(0xFFB347, 150)));
            d.AddCircle({0, -s * 0.05f}, s * (0.18f + 0.12f * k), c.Tinted(Color::Hex(0xFFF1A8, 200)));
        }
        d.Scale(1.0f + 0.18f * k);
        // An alpha is pushed even when it is 1, so the pop at the end needs to test only p.dying.
        // The barrel stays solid until frame 2 and then drops to 0.35.
        d.PushAlpha(p.frame == 2 ? 0.35f : 1.0f);
    }
    // A hop for the attack, a waddle for the walk.
    float hop = 0.0f;
    // A crouch of 0.02 s, a jump of 0.1 s and a landing at 0.03 s. The legs are drawn before the
    // hop is applied, so it lifts the barrel but not them.
    if (p.attacking) hop = p.frame == 1 ? 0.1f : (p.frame == 2 ? 0.03f : -0.02f);
    const float waddle = p.walking ? p.step * 6.0f : 0.0f;
    // Stubby legs.
    for (int side = -1; side <= 1; side += 2) {
        const float swing = p.step * static_cast<float>(side) * s * 0.05f;
        OutlinedRect(d, {side * w * 0.12f - w * 0.06f + swing, -s * 0.44f, w * 0.12f, s * 0.14f}, w * 0.04f,
                     s * 0.015f, c.Tinted(Color::Hex(0x3B2F28)), outline);
    }
    d.Translate({0, hop * s + p.bob * s * 0.03f});
    // Tilts all that follows by up to 6 degrees for a step of 1, so the hoops, fuse and painted
    // face lean as one with the barrel.
    d.Rotate(waddle);
    const Rect body{-w * 0.28f, -s * 0.33f, w * 0.56f, s * 0.6f};
    OutlinedRect(d, body, w * 0.16f, s * 0.022f, wood, outline);
    // Staves and hoops.
    for (int k = 1; k <= 3; ++k) {
        // The three seams fall on the quarters of the body, at -0.14 w, 0 and 0.14 w.
        const float x = body.x + body.w * 0.25f * static_cast<float>(k);
        d.AddLine({x, body.y + s * 0.04f}, {x, body.y + body.h - s * 0.04f}, s * 0.012f, woodDark);
    }
    // The hoops stand out 0.005 s past the body on both sides, so they look wrapped around it
    // rather than painted on.
    for (float at : {0.18f, 0.78f})
        d.AddRect({body.x - s * 0.005f, body.y + body.h * at, body.w + s * 0.01f, s * 0.05f}, hoop);
    // The lid and a fuse with a spark.
    OutlinedEllipse(d, {0, body.y + body.h}, {body.w * 0.42f, s * 0.05f}, s * 0.015f, woodDark, outline);
    // The fuse is two straight pieces that bend at 0.05 w. Its end is kept as a point because the
    // glow and the spark's rays are centred on it.
    const Vec2 fuseEnd{w * 0.1f, body.y + body.h + s * 0.13f};
    d.AddLine({0, body.y + body.h}, {w * 0.05f, body.y + body.h + s * 0.08f}, s * 0.03f, outline);
    d.AddLine({w * 0.05f, body.y + body.h + s * 0.08f}, fuseEnd, s * 0.03f, outline);
    // Runs from 0.4 to 1 and scales both the glow and the rays, so they pulse together.
    const float spark = 0.7f + 0.3f * std::sin(p.time * 30.0f);
    d.AddCircle(fuseEnd, s * 0.06f * spark, c.Tinted(Color::Hex(0xFFB347, 160)));
    for (int k = 0; k < 4; ++k) {
        // 1.5708 is a quarter turn in radians, so the four rays form a cross, which time then
        // spins.
        const float a = static_cast<float>(k) * 1.5708f + p.time * 9.0f;
        d.AddLine(fuseEnd,
                  {fuseEnd.x + std::cos(a) * s * 0.05f * spark, fuseEnd.y + std::sin(a) * s * 0.05f * spark},
                  s * 0.012f, c.Tinted(Color::Hex(0xFFE68A)));
    }
    // A face painted on the front, and a warning mark.
    d.AddCircle({w * 0.08f, s * 0.08f}, s * 0.035f, c.Tinted(kWhite));
    d.AddCircle({w * 0.18f, s * 0.08f}, s * 0.035f, c.Tinted(kWhite));
    // The pupils sit 0.015 w right of the centres of the whites, which makes the barrel look the
    // way it walks.
    d.AddCircle({w * 0.095f, s * 0.08f}, s * 0.018f, outline);
    d.AddCircle({w * 0.195f, s * 0.08f}, s * 0.018f, outline);
    d.AddPolygon({{w * 0.02f, -s * 0.2f}, {w * 0.2f, -s * 0.2f}, {w * 0.11f, -s * 0.04f}}, c.Tinted(kGold));
    d.AddRect({w * 0.1f, -s * 0.16f, w * 0.02f, s * 0.07f}, outline);
    if (p.dying) d.PopAlpha();
    d.PopTransform();
}

}  // namespace

// The draw functions have internal linkage, so other files can reach them only through these
// registered names.
void RegisterSoldierArt() {
    engine::ArtRegistry::Register("unit_pawn", DrawPawn);
    engine::ArtRegistry::Register("unit_pawn_ice", DrawPawnIce);
    engine::ArtRegistry::Register("unit_sheep", DrawSheep);
    engine::ArtRegistry::Register("unit_torch", DrawTorch);
    engine::ArtRegistry::Register("unit_warrior", DrawWarrior);
    engine::ArtRegistry::Register("unit_barrel", DrawBarrel);
}

}  // namespace rg::art
