#pragma once
// What the boss pictures share: the boss pose (the unit pose plus the three beats of an attack),
// the ground line, the shadow, the falls of a dying boss, the crown every boss wears and eyes
// that glow while it gathers power. Only the boss art files include it; BossArt.cpp registers
// the eight pictures declared at the end.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "art/BossSkillArt.h"
#include "art/Palette.h"
#include "art/UnitPose.h"
#include "engine/draw/DrawList.h"

namespace rg::art::bosskit {

using engine::ArtContext;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

inline constexpr float kPi = 3.14159265f;
inline constexpr float kFeet = -0.46f;  // the ground line, in heights of the box

inline Color Hex(std::uint32_t rgb, std::uint8_t alpha = 255) { return Color::Hex(rgb, alpha); }

inline Vec2 Dir(float degrees) {
    return {std::cos(degrees * kPi / 180.0f), std::sin(degrees * kPi / 180.0f)};
}

// The unit pose plus the three beats of a boss attack.
struct BossPose : UnitPose {
    bool windUp = false;   // gathering power
    bool cast = false;     // the skill goes off
    bool recover = false;  // settling back
    float charge = 0.0f;   // 0..1 while gathering: a quick throb for glows
};

inline BossPose PoseOf(const ArtContext& c) {
    BossPose p;
    static_cast<UnitPose&>(p) = ReadUnitPose(c, UnitPoseStyle{0.43f, 7.0f, true, true});
    p.windUp = p.attacking && p.frame == 0;
    p.cast = p.attacking && p.frame == 1;
    p.recover = p.attacking && p.frame == 2;
    if (p.windUp) p.charge = 0.7f + 0.3f * std::sin(p.time * 16.0f);
    return p;
}

inline void Shadow(const BossPen& k, float width) {
    k.d.AddEllipse({0, k.s * kFeet}, {k.w * width, k.s * 0.045f}, k.T(kShadow));
}

// Topples a dying boss backwards onto the ground over the die frames; pair with EndPose.
inline void BeginTopple(const BossPen& k, const BossPose& p) {
    k.d.PushTransform();
    if (!p.dying) return;
    const float a = p.dieAmount;
    k.d.Translate({-k.w * 0.12f * a, -k.s * 0.2f * a});
    k.d.Rotate(82.0f * a);
}

// Slumps a dying boss down onto its feet line (a collapse or a melt); pair with EndPose.
inline void BeginSink(const BossPen& k, const BossPose& p, float squash) {
    k.d.PushTransform();
    if (!p.dying) return;
    const float a = p.dieAmount;
    k.d.Translate({0, k.s * kFeet});
    k.d.Scale(Vec2{1.0f + 0.35f * a, 1.0f - squash * a});
    k.d.Translate({0, -k.s * kFeet});
}

inline void EndPose(const BossPen& k) { k.d.PopTransform(); }

// Rocks the whole figure about its feet (a heavy stride, a lean into the strike).
inline void Rock(const BossPen& k, float degrees) {
    k.d.Translate({0, k.s * kFeet});
    k.d.Rotate(degrees);
    k.d.Translate({0, -k.s * kFeet});
}

// The boss mark: a small gold crown with a red gem, `width` across, its band on `base`.
inline void Crown(const BossPen& k, Vec2 base, float width, float tilt) {
    DrawList& d = k.d;
    d.PushTransform();
    d.Translate(base);
    d.Rotate(tilt);
    const float hw = width * 0.5f, h = width * 0.62f;
    const std::array<Vec2, 7> shape{Vec2{-hw, 0},   {hw, 0},
                                    {hw * 1.1f, h}, {hw * 0.45f, h * 0.52f},
                                    {0, h * 1.15f}, {-hw * 0.45f, h * 0.52f},
                                    {-hw * 1.1f, h}};
    d.AddPolygonOutline(shape, k.line * 2.0f, k.outline);
    const Color gold = k.T(kGold);
    d.AddPolygon({shape[0], shape[1], {hw * 1.05f, h * 0.52f}, {-hw * 1.05f, h * 0.52f}}, gold);
    d.AddTriangle({-hw * 1.05f, h * 0.5f}, {-hw * 0.4f, h * 0.5f}, shape[6], gold);
    d.AddTriangle({-hw * 0.5f, h * 0.5f}, {hw * 0.5f, h * 0.5f}, shape[4], gold);
    d.AddTriangle({hw * 0.4f, h * 0.5f}, {hw * 1.05f, h * 0.5f}, shape[2], gold);
    d.AddRect({-hw, 0, width, h * 0.18f}, k.T(kGoldDark));
    d.AddCircle({0, h * 0.36f}, width * 0.14f, k.T(Hex(0xE8384F)));
    d.AddCircle({-width * 0.04f, h * 0.41f}, width * 0.045f, k.T(kWhite));
    d.PopTransform();
}

// Eyes that glow: a halo while the boss gathers power, a bright heart always.
inline void GlowEye(const BossPen& k, Vec2 at, float r, Color color, float charge) {
    k.Glow(at, r * 3.2f, color, charge);
    k.Dot(at, r, color);
    k.Dot({at.x + r * 0.25f, at.y + r * 0.2f}, r * 0.45f, kWhite);
}

// The eight bosses, by family: the fighters (BossArtFighters.cpp), the spell casters
// (BossArtCasters.cpp) and the giants (BossArtGiants.cpp).
void DrawArcherBoss(DrawList& d, const ArtContext& c);
void DrawTntBoss(DrawList& d, const ArtContext& c);
void DrawCloudBoss(DrawList& d, const ArtContext& c);
void DrawFrozenWaterBoss(DrawList& d, const ArtContext& c);
void DrawLazerBoss(DrawList& d, const ArtContext& c);
void DrawWindBoss(DrawList& d, const ArtContext& c);
void DrawIceBoss(DrawList& d, const ArtContext& c);
void DrawRockerBoss(DrawList& d, const ArtContext& c);

}  // namespace rg::art::bosskit
