// The six ordinary enemies, drawn by code. They share the posing frame of the units (a walk
// cycle, three attack frames, three die frames) and differ in silhouette: a bouncing jelly
// slime, a small hooded goblin with a spear, a wolf on four legs, a broad horned orc with an
// axe, a tall hunched troll with a club, and a golem of stacked stones with glowing eyes.

#include "art/EnemyArt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

#include "art/Humanoid.h"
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

Pose PoseOf(const ArtContext& c) { return ReadUnitPose(c, UnitPoseStyle{0.41f, 9.0f, true, false}); }

// The lunge of an attack: wind up, strike, recover.
float Lunge(const Pose& p) {
    if (!p.attacking) return 0.0f;
    return p.frame == 0 ? -0.06f : (p.frame == 1 ? 0.14f : 0.05f);
}

void Shadow(DrawList& d, float s, float w, float scale = 1.0f) {
    d.AddEllipse({0, -s * 0.46f}, {w * 0.32f * scale, s * 0.05f}, kShadow);
}

// An angry eye looking right: white, pupil, a slanted brow.
void AngryEye(DrawList& d, const ArtContext& c, Vec2 at, float r) {
    d.AddCircle(at, r, c.Tinted(kWhite));
    d.AddCircle({at.x + r * 0.3f, at.y - r * 0.1f}, r * 0.55f, c.Tinted(kOutline));
    d.AddLine({at.x - r * 1.1f, at.y + r * 1.3f}, {at.x + r * 1.1f, at.y + r * 0.7f}, r * 0.5f,
              c.Tinted(kOutline));
}

// ---- the slime: a jelly dome that squashes as it hops and melts as it dies ----

void DrawSlime(DrawList& d, const ArtContext& c) {
    const Pose p = PoseOf(c);
    const float s = c.size.y, w = c.size.x;
    const Color outline = c.Tinted(kOutline);
    const Color jelly = c.Tinted(Color::Hex(0x6FD35A));
    const Color jellyDark = c.Tinted(Color::Hex(0x3E9A38));
    float squash = p.walking ? 0.12f * p.step : 0.0f;  // + tall, - flat
    float lift = p.walking ? p.bob * s * 0.08f : 0.0f;
    float lean = Lunge(p) * s;
    if (p.dying) {
        squash = -0.45f * p.dieAmount;
        lift = 0.0f;
    }
    Shadow(d, s, w, 1.0f - lift / s);
    d.PushTransform();
    if (p.dying) d.PushAlpha(1.0f - 0.5f * p.dieAmount);
    const float rx = w * 0.36f * (1.0f - squash * 0.6f), ry = s * 0.3f * (1.0f + squash);
    const Vec2 centre{lean, -s * 0.44f + ry + lift};
    OutlinedEllipse(d, centre, {rx, ry}, s * 0.025f, jelly, outline);
    // A flat base, a highlight and a darker belly make it read as jelly.
    d.AddEllipse({centre.x, centre.y - ry * 0.45f}, {rx * 0.8f, ry * 0.35f}, jellyDark);
    d.AddEllipse({centre.x - rx * 0.4f, centre.y + ry * 0.45f}, {rx * 0.22f, ry * 0.14f},
                 c.Tinted(Color::Hex(0xD8F7C8)));
    const float eye = s * 0.06f;
    if (p.dying) {
        for (float ex : {0.1f, 0.45f}) {
            const Vec2 at{centre.x + rx * ex, centre.y + ry * 0.1f};
            d.AddLine({at.x - eye, at.y - eye}, {at.x + eye, at.y + eye}, eye * 0.45f, outline);
            d.AddLine({at.x - eye, at.y + eye}, {at.x + eye, at.y - eye}, eye * 0.45f, outline);
        }
    } else {
        AngryEye(d, c, {centre.x + rx * 0.1f, centre.y + ry * 0.15f}, eye);
        AngryEye(d, c, {centre.x + rx * 0.5f, centre.y + ry * 0.15f}, eye);
        if (p.attacking && p.frame == 1)
            d.AddEllipse({centre.x + rx * 0.35f, centre.y - ry * 0.25f}, {eye * 1.2f, eye * 0.8f}, outline);
    }
    if (p.dying) d.PopAlpha();
    d.PopTransform();
}

// ---- the wolf: a grey four-legged runner with a snout, pointed ears and a bushy tail ----

void DrawWolf(DrawList& d, const ArtContext& c) {
    const Pose p = PoseOf(c);
    const float s = c.size.y, w = c.size.x;
    const Color outline = c.Tinted(kOutline);
    const Color fur = c.Tinted(Color::Hex(0x8D96A8));
    const Color furDark = c.Tinted(Color::Hex(0x5C6478));
    const Color belly = c.Tinted(Color::Hex(0xD7DCE6));
    const float line = s * 0.02f;
    Shadow(d, s, w, 1.25f);
    d.PushTransform();
    if (p.dying) {
        d.Translate({0, -s * 0.15f * p.dieAmount});
        d.Rotate(-80.0f * p.dieAmount);
        d.PushAlpha(1.0f - 0.5f * p.dieAmount);
    }
    const float lunge = Lunge(p) * s;
    d.Translate({lunge, p.bob * s * 0.03f});
    // Four legs: the pairs swing against each other.
    for (int i = 0; i < 4; ++i) {
        const float x = (i < 2 ? -0.28f : 0.2f) * w + (i % 2) * w * 0.08f;
        const float swing = p.step * (i % 2 == 0 ? 1.0f : -1.0f) * s * 0.07f;
        const Color leg = i % 2 == 0 ? furDark : fur;
        d.AddLine({x, -s * 0.12f}, {x + swing, -s * 0.42f}, s * 0.09f, outline);
        d.AddLine({x, -s * 0.12f}, {x + swing, -s * 0.42f}, s * 0.055f, leg);
    }
    // The tail, raised when it strikes.
    const float tailUp = p.attacking ? 0.12f : 0.04f * p.step;
    OutlinedPolygon(d, {{-w * 0.36f, s * 0.02f}, {-w * 0.52f, s * (0.14f + tailUp)}, {-w * 0.34f, s * 0.1f}},
                    line, furDark, outline);
    OutlinedEllipse(d, {0, -s * 0.04f}, {w * 0.38f, s * 0.15f}, line, fur, outline);
    d.AddEllipse({w * 0.04f, -s * 0.11f}, {w * 0.26f, s * 0.06f}, belly);
    // The head with ears and a snout; the jaw opens on the strike.
    const Vec2 head{w * 0.36f, s * 0.12f};
    OutlinedPolygon(d,
                    {{head.x - s * 0.1f, head.y + s * 0.08f},
                     {head.x - s * 0.06f, head.y + s * 0.22f},
                     {head.x, head.y + s * 0.09f}},
                    line, furDark, outline);
    OutlinedCircle(d, head, s * 0.12f, line, fur, outline);
    const float jaw = p.attacking && p.frame == 1 ? s * 0.06f : 0.0f;
    OutlinedPolygon(d,
                    {{head.x + s * 0.05f, head.y + s * 0.03f},
                     {head.x + s * 0.24f, head.y - s * 0.01f},
                     {head.x + s * 0.05f, head.y - s * 0.06f}},
                    line, fur, outline);
    if (jaw > 0.0f)
        OutlinedPolygon(d,
                        {{head.x + s * 0.05f, head.y - s * 0.07f},
                         {head.x + s * 0.2f, head.y - s * 0.07f - jaw},
                         {head.x + s * 0.02f, head.y - s * 0.11f}},
                        line, c.Tinted(Color::Hex(0xD9536A)), outline);
    d.AddCircle({head.x + s * 0.23f, head.y - s * 0.005f}, s * 0.022f, outline);
    d.AddCircle({head.x + s * 0.03f, head.y + s * 0.04f}, s * 0.028f, c.Tinted(Color::Hex(0xFFD23F)));
    if (p.dying) d.PopAlpha();
    d.PopTransform();
}

// ---- the golem: stacked stones, heavy fists, two glowing eyes; crumbles as it dies ----

void DrawGolem(DrawList& d, const ArtContext& c) {
    const Pose p = PoseOf(c);
    const float s = c.size.y, w = c.size.x;
    const Color outline = c.Tinted(kOutline);
    const Color stone = c.Tinted(Color::Hex(0xA38B6E));
    const Color stoneDark = c.Tinted(Color::Hex(0x6E5B47));
    const Color moss = c.Tinted(Color::Hex(0x6DA84B));
    const Color glow = c.Tinted(Color::Hex(0x63E6FF));
    const float line = s * 0.022f;
    const float k = p.dieAmount;  // how far the stones have come apart
    Shadow(d, s, w, 1.2f);
    if (p.dying) d.PushAlpha(1.0f - 0.45f * k);
    const float rock = p.walking ? p.step * 4.0f : 0.0f;
    d.PushTransform();
    d.Rotate(rock);
    // Two stubby legs.
    for (int side = -1; side <= 1; side += 2) {
        const float lift = p.walking ? std::max(0.0f, p.step * static_cast<float>(side)) * s * 0.05f : 0.0f;
        OutlinedRect(
            d, {side * w * 0.16f - w * 0.1f - side * k * w * 0.1f, -s * 0.45f + lift, w * 0.2f, s * 0.16f},
            s * 0.03f, line, stoneDark, outline);
    }
    // The torso block with a moss cap, sinking and spreading as it falls apart.
    const Rect torso{-w * 0.3f, -s * 0.3f - k * s * 0.1f, w * 0.6f, s * 0.4f};
    OutlinedRect(d, torso, s * 0.06f, line, stone, outline);
    d.AddLine({torso.x + torso.w * 0.2f, torso.y + torso.h * 0.3f},
              {torso.x + torso.w * 0.45f, torso.y + torso.h * 0.55f}, s * 0.015f, stoneDark);
    d.AddRoundedRect({torso.x, torso.y + torso.h * 0.82f, torso.w, torso.h * 0.18f}, s * 0.04f, moss);
    // The head stone, toppling off when dying.
    d.PushTransform();
    d.Translate({k * w * 0.25f, s * 0.24f - k * s * 0.3f});
    d.Rotate(-50.0f * k);
    OutlinedRect(d, {-w * 0.16f, -s * 0.1f, w * 0.32f, s * 0.2f}, s * 0.05f, line, stone, outline);
    if (!p.dying) {
        d.AddRect({w * 0.0f, s * 0.0f, w * 0.07f, s * 0.04f}, glow);
        d.AddRect({w * 0.09f, s * 0.0f, w * 0.05f, s * 0.04f}, glow);
    }
    d.PopTransform();
    // The fist: raised high, then slammed down.
    float fistY = p.walking ? -p.step * s * 0.03f : 0.0f;
    float fistX = w * 0.36f;
    if (p.attacking) {
        fistY = p.frame == 0 ? s * 0.3f : (p.frame == 1 ? -s * 0.3f : -s * 0.18f);
        fistX = w * (p.frame == 1 ? 0.44f : 0.34f);
    }
    if (p.dying) {
        fistY = -s * 0.32f;
        fistX = w * (0.36f + 0.15f * k);
    }
    d.AddLine({w * 0.22f, s * 0.0f}, {fistX, fistY}, s * 0.1f, outline);
    d.AddLine({w * 0.22f, s * 0.0f}, {fistX, fistY}, s * 0.07f, stoneDark);
    OutlinedCircle(d, {fistX, fistY}, s * 0.1f, line, stone, outline);
    OutlinedCircle(d, {-w * 0.34f - k * w * 0.1f, -s * 0.06f - k * s * 0.25f}, s * 0.09f, line, stone,
                   outline);
    d.PopTransform();
    if (p.dying) d.PopAlpha();
}

}  // namespace

void RegisterEnemyArt() {
    engine::ArtRegistry::Register("enemy_slime", DrawSlime);
    engine::ArtRegistry::Register("enemy_goblin", [](DrawList& d, const ArtContext& c) {
        // Small and quick: a green hooded figure with a spear.
        HumanoidLook look{.body = Color::Hex(0x7C5A9E),
                          .skin = Color::Hex(0x9BD46A),
                          .trim = Color::Hex(0xE8C25A),
                          .headgear = Headgear::Hood,
                          .headgearColor = Color::Hex(0x5B3F7A),
                          .weapon = Weapon::Spear,
                          .bulk = 0.85f,
                          .height = 0.8f};
        DrawHumanoid(d, c, look);
    });
    engine::ArtRegistry::Register("enemy_wolf", DrawWolf);
    engine::ArtRegistry::Register("enemy_orc", [](DrawList& d, const ArtContext& c) {
        // Broad and horned, with an axe and a rust-red jerkin.
        HumanoidLook look{.body = Color::Hex(0xB5452F),
                          .skin = Color::Hex(0x5E9C4A),
                          .trim = Color::Hex(0x3A2A1E),
                          .headgear = Headgear::Horns,
                          .headgearColor = Color::Hex(0xEDE3CC),
                          .weapon = Weapon::Axe,
                          .bulk = 1.3f,
                          .height = 1.0f};
        DrawHumanoid(d, c, look);
    });
    engine::ArtRegistry::Register("enemy_troll", [](DrawList& d, const ArtContext& c) {
        // Tall and heavy, blue-grey skin, a bone crown and a club.
        HumanoidLook look{.body = Color::Hex(0x4F6B4A),
                          .skin = Color::Hex(0x7FA3B8),
                          .trim = Color::Hex(0xC9B27A),
                          .headgear = Headgear::Crown,
                          .headgearColor = Color::Hex(0xE8DFC8),
                          .weapon = Weapon::Club,
                          .bulk = 1.45f,
                          .height = 1.15f};
        DrawHumanoid(d, c, look);
    });
    engine::ArtRegistry::Register("enemy_golem", DrawGolem);
}

}  // namespace rg::art
