// The giants: the ice giant with his crystal shoulders and the stone-armoured rock giant.

#include "art/BossKit.h"

namespace rg::art::bosskit {

// ---- the ice giant: broad and blue under a white fur mantle, crystals bursting from his
// shoulders, a beard of icicles ----

void DrawIceBoss(DrawList& d, const ArtContext& c) {
    const BossPose p = PoseOf(c);
    const BossPen k(d, c);
    const Color skin = Hex(0x6FA3DF), skinDark = Hex(0x4A78B5), fur = Hex(0xEEF7FC);
    const Color ice = Hex(0xCFF6FF);
    Shadow(k, 0.4f);
    BeginTopple(k, p);
    d.PushTransform();
    Rock(k, p.walking ? p.step * 3.0f : (p.cast ? -7.0f : 0.0f));
    // Thick blue legs in fur wraps, stamping.
    for (int side = -1; side <= 1; side += 2) {
        const float sd = static_cast<float>(side), lift = std::max(0.0f, p.step * sd) * 0.04f;
        const Vec2 foot = k.P(sd * 0.13f, -0.4f + lift);
        k.Limb(k.P(sd * 0.11f, -0.24f), foot, k.s * 0.065f, skinDark);
        k.Ellipse(foot + k.Q(0.02f, -0.015f), {k.w * 0.085f, k.s * 0.045f}, fur);
    }
    Vec2 fistB = k.P(-0.31f - 0.04f * p.step, -0.17f), fistF = k.P(0.33f + 0.04f * p.step, -0.19f);
    if (p.windUp) fistB = k.P(-0.05f, 0.34f), fistF = k.P(0.09f, 0.35f);
    if (p.cast) fistB = k.P(0.22f, -0.36f), fistF = k.P(0.36f, -0.35f);
    if (p.recover) fistB = k.P(-0.29f, -0.12f), fistF = k.P(0.34f, -0.1f);
    k.Limb(k.P(-0.2f, 0.1f), fistB, k.s * 0.058f, skinDark);
    k.Circle(fistB, k.s * 0.072f, skinDark);
    DrawIceCrystals(k, k.P(-0.18f, 0.16f), 0.95f, p.charge);
    // A barrel chest, a fur kilt with a ragged hem, a collar of white fur tufts.
    k.Ellipse(k.P(0.02f, -0.02f), {k.w * 0.26f, k.s * 0.21f}, skin);
    d.AddEllipse(k.P(0.07f, -0.04f), {k.w * 0.14f, k.s * 0.12f}, k.T(Hex(0x8CBDEE)));
    k.Stroke(k.P(0.07f, 0.06f), k.P(0.07f, -0.1f), k.s * 0.012f, skinDark);
    k.Poly({k.P(-0.21f, -0.16f), k.P(0.22f, -0.16f), k.P(0.24f, -0.3f), k.P(-0.23f, -0.3f)}, fur);
    for (float x : {-0.21f, -0.11f, -0.01f, 0.09f})
        k.Flat({k.P(x, -0.3f), k.P(x + 0.1f, -0.3f), k.P(x + 0.05f, -0.335f)}, fur);
    for (int i = 0; i < 6; ++i) {
        const float x = -0.21f + 0.085f * static_cast<float>(i);
        k.Circle(k.P(x, 0.15f - 0.012f * std::fabs(static_cast<float>(i) - 2.5f)), k.s * 0.048f, fur);
    }
    DrawIceCrystals(k, k.P(0.19f, 0.17f), 1.1f, p.charge);
    // The head sits low between the shoulders: white brows, glowing eyes, icicle beard.
    const Vec2 head = k.P(0.08f, 0.2f);
    for (float x : {-0.05f, 0.0f, 0.05f})
        k.Poly({head + k.Q(x - 0.025f, -0.05f), head + k.Q(x + 0.025f, -0.05f),
                head + k.Q(x + 0.005f, -0.16f + 1.2f * std::fabs(x))},
               ice);
    k.Circle(head, k.s * 0.095f, skin);
    k.Poly({head + k.Q(-0.02f, 0.045f), head + k.Q(0.11f, 0.04f), head + k.Q(0.1f, 0.012f),
            head + k.Q(-0.01f, 0.022f)},
           fur);
    const float eyeGlow = p.dying ? 0.0f : std::max(p.charge, p.cast ? 0.6f : 0.0f);
    GlowEye(k, head + k.Q(0.035f, 0.0f), k.s * 0.016f, Hex(0xE8FDFF), eyeGlow);
    GlowEye(k, head + k.Q(0.077f, 0.0f), k.s * 0.016f, Hex(0xE8FDFF), eyeGlow);
    Crown(k, head + k.Q(-0.01f, 0.08f), k.s * 0.1f, -6.0f);
    // The front arm: fists raised together to gather, slammed to the ground to freeze.
    k.Limb(k.P(0.23f, 0.07f), fistF, k.s * 0.06f, skin);
    k.Circle(fistF, k.s * 0.076f, skin);
    k.Poly({fistF + k.Q(-0.02f, 0.06f), fistF + k.Q(0.02f, 0.06f), fistF + k.Q(0.0f, 0.11f)}, Hex(0x6FDBFA));
    if (p.windUp) k.Glow(k.P(0.02f, 0.36f), k.s * 0.11f, Hex(0xAEF3FF), p.charge);
    d.PopTransform();  // the rock
    if (p.cast) {
        // Ice bursts up out of the ground in front of the fists.
        d.AddEllipse(k.P(0.32f, kFeet), {k.w * 0.17f, k.s * 0.03f}, k.T(Hex(0xE6FBFF, 200)));
        for (const auto& [x, hgt] : {std::pair{0.41f, 0.15f}, {0.26f, 0.1f}, {0.45f, 0.08f}, {0.14f, 0.06f}})
            k.Poly({k.P(x - 0.03f, kFeet), k.P(x + 0.03f, kFeet), k.P(x + 0.01f, kFeet + hgt)},
                   Hex(0x6FDBFA));
    }
    EndPose(k);
}

// ---- the rock giant: stone armour over an earthen body, magma glowing in the seams ----

void DrawRockerBoss(DrawList& d, const ArtContext& c) {
    const BossPose p = PoseOf(c);
    const BossPen k(d, c);
    const Color slate = Hex(0x7F8694), slateLight = Hex(0xA4AAB6), slateDark = Hex(0x565C68);
    const Color earth = Hex(0x6B4E3A), horn = Hex(0xCFC4AC);
    const Color magma = WithAlpha(Hex(0xFF8A2A), 0.75f + 0.25f * std::max(p.charge, p.cast ? 1.0f : 0.0f));
    Shadow(k, 0.42f);
    BeginTopple(k, p);
    d.PushTransform();
    Rock(k, p.walking ? p.step * 2.5f : (p.cast ? -6.0f : 0.0f));
    // Pillar legs in stone boots and knee plates.
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.13f * static_cast<float>(side);
        const float lift = std::max(0.0f, p.step * static_cast<float>(side)) * 0.045f;
        k.Box({k.w * (x - 0.07f), k.s * (-0.42f + lift), k.w * 0.14f, k.s * 0.2f}, k.s * 0.03f, earth);
        k.Box({k.w * (x - 0.085f), k.s * (-0.44f + lift), k.w * 0.19f, k.s * 0.075f}, k.s * 0.025f,
              slateDark);
        k.Box({k.w * (x - 0.07f), k.s * (-0.31f + lift), k.w * 0.14f, k.s * 0.065f}, k.s * 0.02f, slate);
    }
    // Arms: the front hand lifts a boulder high to throw, then slams it into the ground.
    Vec2 fistB = k.P(-0.32f - 0.03f * p.step, -0.16f), fistF = k.P(0.32f + 0.03f * p.step, -0.17f);
    if (p.windUp) fistB = k.P(0.15f, 0.27f), fistF = k.P(0.33f, 0.24f);
    if (p.cast) fistB = k.P(0.2f, -0.18f), fistF = k.P(0.3f, -0.24f);
    if (p.recover) fistB = k.P(-0.3f, -0.1f), fistF = k.P(0.32f, -0.08f);
    const auto gauntlet = [&](Vec2 at) {
        k.Box({at.x - k.s * 0.065f, at.y - k.s * 0.065f, k.s * 0.13f, k.s * 0.13f}, k.s * 0.035f, slate);
        k.Stroke(at + k.Q(0.02f, -0.05f), at + k.Q(0.02f, 0.05f), k.s * 0.012f, slateDark);
    };
    k.Limb(k.P(-0.24f, 0.1f), fistB, k.s * 0.055f, earth);
    gauntlet(fistB);
    // The body: earth under a slate breastplate with magma in its cracks, a stone belt.
    k.Box({-k.w * 0.25f, -k.s * 0.27f, k.w * 0.5f, k.s * 0.42f}, k.s * 0.08f, earth);
    k.Poly({k.P(-0.21f, -0.08f), k.P(0.22f, -0.08f), k.P(0.2f, 0.14f), k.P(-0.19f, 0.14f)}, slate);
    k.Flat({k.P(-0.19f, 0.1f), k.P(0.2f, 0.1f), k.P(0.2f, 0.14f), k.P(-0.19f, 0.14f)}, slateLight);
    const std::array<Vec2, 3> crack{k.P(-0.1f, 0.09f), k.P(-0.04f, 0.02f), k.P(-0.08f, -0.05f)};
    d.AddPolyline(crack, k.s * 0.016f, k.T(magma));
    k.Stroke(k.P(0.08f, 0.08f), k.P(0.13f, 0.0f), k.s * 0.016f, magma);
    k.Box({-k.w * 0.25f, -k.s * 0.15f, k.w * 0.5f, k.s * 0.06f}, k.s * 0.02f, slateDark);
    k.Circle(k.P(0.03f, -0.12f), k.s * 0.025f, Hex(0xFFB04A));
    // The back pauldron, the horned helmet with its glowing slit, the crown between the horns.
    k.Ellipse(k.P(-0.22f, 0.12f), {k.w * 0.12f, k.s * 0.09f}, slate);
    const Vec2 head = k.P(0.04f, 0.24f) + Vec2{0, p.windUp ? -k.s * 0.02f : 0.0f};
    k.Poly({head + k.Q(-0.08f, 0.03f), head + k.Q(-0.035f, 0.07f), head + k.Q(-0.17f, 0.19f)}, horn);
    k.Poly({head + k.Q(0.09f, 0.03f), head + k.Q(0.045f, 0.07f), head + k.Q(0.18f, 0.18f)}, horn);
    k.Box({head.x - k.s * 0.1f, head.y - k.s * 0.085f, k.s * 0.2f, k.s * 0.17f}, k.s * 0.05f, slate);
    k.Flat({head + k.Q(-0.1f, 0.05f), head + k.Q(0.1f, 0.05f), head + k.Q(0.1f, 0.085f),
            head + k.Q(-0.1f, 0.085f)},
           slateLight);
    const Vec2 slit = head + k.Q(0.045f, 0.005f);
    k.Glow(slit, k.s * 0.09f, Hex(0xFF8A2A), p.charge);
    d.AddRoundedRect({slit.x - k.s * 0.055f, slit.y - k.s * 0.015f, k.s * 0.11f, k.s * 0.03f}, k.s * 0.012f,
                     k.T(p.dying ? Hex(0x3A2A22) : Hex(0xFFB04A)));
    Crown(k, head + k.Q(0.0f, 0.085f), k.s * 0.1f, 0.0f);
    // The front pauldron and arm.
    k.Ellipse(k.P(0.2f, 0.12f), {k.w * 0.13f, k.s * 0.095f}, slate);
    k.Stroke(k.P(0.14f, 0.16f), k.P(0.22f, 0.1f), k.s * 0.014f, magma);
    if (p.windUp) DrawBoulder(k, k.P(0.26f, 0.35f), k.s * 0.13f, p.charge);
    k.Limb(k.P(0.22f, 0.08f), fistF, k.s * 0.056f, earth);
    gauntlet(fistF);
    d.PopTransform();  // the rock
    if (p.cast) {
        // The boulder driven into the ground, dust thrown up and cracks running off.
        for (const auto& [x, y, r] :
             {std::tuple{0.2f, -0.43f, 0.045f}, {0.46f, -0.42f, 0.04f}, {0.4f, -0.3f, 0.03f}})
            d.AddCircle(k.P(x, y), k.s * r, k.T(Hex(0xCDBFA6, 200)));
        DrawBoulder(k, k.P(0.34f, -0.34f), k.s * 0.125f, 1.0f);
        k.Stroke(k.P(0.2f, -0.46f), k.P(0.08f, -0.45f), k.s * 0.012f, kOutline);
        k.Stroke(k.P(0.45f, -0.46f), k.P(0.49f, -0.44f), k.s * 0.012f, kOutline);
    }
    EndPose(k);
}

}  // namespace rg::art::bosskit
