// The bosses who cast: the storm shaman, the frost witch, the laser mage and the wind spirit.

#include "art/BossKit.h"

namespace rg::art::bosskit {

// ---- the storm shaman: a hunched figure in grey with a feathered mantle, a long white beard
// and a thundercloud that floats at his back and rains ----

void DrawCloudBoss(DrawList& d, const ArtContext& c) {
    const BossPose p = PoseOf(c);
    const BossPen k(d, c);
    const Color robe = Hex(0x737C99), robeDark = Hex(0x4B536B), mantle = Hex(0x3E4457), bolt = Hex(0xFFD447);
    const Color skin = Hex(0xE0C4A8), beard = Hex(0xF3F5F8), hood = Hex(0x5A6280);
    Shadow(k, 0.31f);
    BeginTopple(k, p);
    const Vec2 bob{0, p.bob * k.s * 0.015f};
    const float t = p.time;
    // The cloud floats at his back and rains; it moves over his head, swells and darkens to
    // gather the storm, leaps up ahead to send it, and hangs small and pale when spent.
    Vec2 cloud = k.P(-0.2f + 0.015f * std::sin(t * 1.7f), 0.36f + 0.012f * std::sin(t * 2.3f));
    float radius = 0.15f, dark = 0.6f;
    if (p.windUp) radius = 0.18f + 0.008f * p.charge, dark = 0.9f, cloud = k.P(0.02f, 0.33f);
    if (p.cast) radius = 0.14f, dark = 0.8f, cloud = k.P(0.2f, 0.39f);
    if (p.recover) radius = 0.12f, dark = 0.35f, cloud = k.P(-0.18f, 0.36f);
    if (!p.attacking && !p.dying)
        for (int i = 0; i < 4; ++i) {
            const float fall = std::fmod(t * 1.8f + 0.27f * static_cast<float>(i), 1.0f);
            const Vec2 at =
                cloud + k.Q(-0.09f + 0.06f * static_cast<float>(i) - 0.03f * fall, -0.1f - 0.16f * fall);
            k.Stroke(at, at + k.Q(-0.012f, -0.04f), k.s * 0.012f, WithAlpha(Hex(0x9FD0F5), 1.0f - fall));
        }
    if (p.dying) {
        d.PushAlpha(1.0f - p.dieAmount);
        DrawStormCloud(d, c, cloud + k.Q(-0.1f, 0.0f) * p.dieAmount, k.s * radius * 0.6f, dark, 3);
        DrawStormCloud(d, c, cloud + k.Q(0.12f, 0.05f) * p.dieAmount, k.s * radius * 0.6f, dark, 4);
        d.PopAlpha();
    } else {
        DrawStormCloud(d, c, cloud, k.s * radius, dark, 1);
    }
    if (p.windUp) {
        k.Glow(cloud, k.s * 0.15f, bolt, p.charge);
        DrawLightning(k, cloud + k.Q(-0.06f, 0.04f), cloud + k.Q(0.04f, -0.08f), k.s * 0.022f, p.charge);
    } else if (p.cast) {
        DrawLightning(k, cloud + k.Q(0.02f, 0.03f), cloud + k.Q(-0.06f, -0.08f), k.s * 0.02f, 1.0f);
        DrawStormCloud(d, c, k.P(0.4f, 0.28f), k.s * 0.05f, 0.8f, 5);
        DrawStormCloud(d, c, k.P(0.05f, 0.45f), k.s * 0.04f, 0.8f, 6);
    } else if (p.walking && std::fmod(t, 2.3f) < 0.12f) {
        DrawLightning(k, cloud + k.Q(0.0f, -0.06f), cloud + k.Q(0.04f, -0.2f), k.s * 0.014f, 1.0f);
    }
    // Arms: raised under the cloud to gather, flung up and forward to send it.
    Vec2 handB = k.P(-0.1f, -0.12f + 0.02f * p.step), handF = k.P(0.27f, 0.0f - 0.02f * p.step);
    if (p.windUp) handB = k.P(-0.07f, 0.27f), handF = k.P(0.17f, 0.28f);
    if (p.cast) handB = k.P(0.2f, 0.24f), handF = k.P(0.31f, 0.2f);
    if (p.recover) handB = k.P(-0.1f, -0.06f), handF = k.P(0.26f, 0.0f);
    k.Limb(k.P(-0.02f, 0.05f) + bob, handB, k.s * 0.03f, robeDark);
    k.Circle(handB, k.s * 0.03f, skin);
    // Feet under the robe; the robe with a hunched back and a lightning hem.
    const float sway = p.walking ? p.step * 0.015f : 0.0f;
    for (int side = -1; side <= 1; side += 2)
        k.Ellipse(
            k.P(0.01f + 0.09f * static_cast<float>(side) + 0.05f * p.step * static_cast<float>(side), -0.43f),
            {k.w * 0.055f, k.s * 0.028f}, Hex(0x3A3F4F));
    const Vec2 hemL = k.P(-0.3f + sway, -0.42f), hemR = k.P(0.25f + sway, -0.42f);
    k.Poly({k.P(-0.05f, 0.15f) + bob, k.P(0.12f, 0.08f) + bob, hemR, hemL, k.P(-0.21f, 0.04f) + bob}, robe);
    k.Flat({hemL, hemR, k.P(0.235f + sway, -0.35f), k.P(-0.285f + sway, -0.35f)}, robeDark);
    std::array<Vec2, 9> zig{};
    for (std::size_t i = 0; i < zig.size(); ++i)
        zig[i] = k.P(-0.26f + sway + 0.061f * static_cast<float>(i), i % 2 == 0 ? -0.405f : -0.37f);
    d.AddPolyline(zig, k.s * 0.014f, k.T(bolt));
    // The robe's shaded back, and a shawl of dark feathers over the hunched shoulders.
    k.Flat({k.P(-0.2f, 0.03f) + bob, k.P(-0.1f, 0.1f) + bob, k.P(-0.12f + sway, -0.35f),
            k.P(-0.285f + sway, -0.35f)},
           Hex(0x646C88));
    k.Stroke(k.P(-0.24f, -0.08f) + bob, k.P(0.18f, -0.08f) + bob, k.s * 0.03f, Hex(0x9A7B4F));
    k.Ellipse(k.P(-0.05f, 0.07f) + bob, {k.w * 0.19f, k.s * 0.07f}, mantle);
    for (float x : {-0.2f, -0.12f, -0.04f})
        k.Flat({k.P(x, 0.02f) + bob, k.P(x + 0.07f, 0.02f) + bob, k.P(x + 0.02f, -0.05f) + bob}, mantle);
    k.Stroke(k.P(-0.16f, 0.09f) + bob, k.P(-0.08f, 0.05f) + bob, k.s * 0.01f, Hex(0x6A7390));
    k.Stroke(k.P(-0.04f, 0.1f) + bob, k.P(0.04f, 0.06f) + bob, k.s * 0.01f, Hex(0x6A7390));
    // The head thrust forward: a pointed grey hood, a big nose, white brows and a long beard.
    const Vec2 head = k.P(0.1f, 0.14f) + bob;
    k.Poly({head + k.Q(-0.08f, 0.07f), head + k.Q(-0.26f, 0.03f), head + k.Q(-0.07f, -0.03f)}, hood);
    k.Circle(head + k.Q(-0.015f, 0.01f), k.s * 0.105f, hood);
    k.Dot(head + k.Q(0.014f, -0.005f), k.s * 0.082f, skin);
    d.AddPie(head + k.Q(-0.015f, 0.01f), k.s * 0.105f, 38.0f, 150.0f, k.T(hood));
    k.Poly({head + k.Q(-0.035f, -0.02f), head + k.Q(0.1f, -0.03f), head + k.Q(0.03f, -0.27f)}, beard);
    d.AddEllipse(head + k.Q(0.065f, -0.03f), {k.s * 0.05f, k.s * 0.02f}, k.T(beard));
    k.Circle(head + k.Q(0.095f, -0.002f), k.s * 0.024f, Hex(0xD2A88A));
    if (p.windUp || p.cast)
        GlowEye(k, head + k.Q(0.05f, 0.028f), k.s * 0.016f, bolt, p.charge);
    else
        k.Dot(head + k.Q(0.05f, 0.028f), p.dying ? k.s * 0.006f : k.s * 0.014f, kOutline);
    k.Stroke(head + k.Q(0.015f, 0.056f), head + k.Q(0.095f, 0.046f), k.s * 0.024f, beard);
    Crown(k, head + k.Q(-0.02f, 0.108f), k.s * 0.1f, -8.0f);
    // The front arm in a wide sleeve.
    const Vec2 shoulderF = k.P(0.06f, 0.05f) + bob, cuff = Vec2::Lerp(shoulderF, handF, 0.72f);
    const Vec2 across = (handF - shoulderF).Normalized() * (k.s * 0.055f), side{-across.y, across.x};
    k.Limb(shoulderF, cuff, k.s * 0.03f, robe);
    k.Poly({cuff + side * 0.5f, cuff - side * 0.5f, cuff - side + across * 0.6f, cuff + side + across * 0.6f},
           robe);
    k.Circle(handF, k.s * 0.03f, skin);
    EndPose(k);
}

// ---- the frost witch: navy gown, pointed hat, long white hair, a staff of frozen water ----

void DrawFrozenWaterBoss(DrawList& d, const ArtContext& c) {
    const BossPose p = PoseOf(c);
    const BossPen k(d, c);
    const Color dress = Hex(0x2B4A9E), dressDark = Hex(0x1E3272), aqua = Hex(0x7FE0F5);
    const Color skin = Hex(0xD3E6F5), hair = Hex(0xE8F6FF), hairShade = Hex(0xB9D7EE);
    Shadow(k, 0.27f);
    if (p.dying)  // she melts into a spreading puddle of meltwater
        d.AddEllipse({0, k.s * kFeet},
                     {k.w * (0.1f + 0.24f * p.dieAmount), k.s * (0.02f + 0.03f * p.dieAmount)},
                     k.T(Hex(0x7FD8F0, 200)));
    BeginSink(k, p, 0.7f);
    const Vec2 bob{0, p.bob * k.s * 0.015f};
    const float sway = p.walking ? p.step * 0.02f : 0.0f, wave = 0.03f * std::sin(p.time * 3.0f);
    const Vec2 head = k.P(0.04f, 0.2f) + bob;
    // Hair streaming back behind the gown.
    k.Poly(
        {head + k.Q(-0.02f, 0.05f), head + k.Q(-0.1f, 0.03f), k.P(-0.26f + wave, -0.1f), k.P(-0.1f, -0.04f)},
        hair);
    k.Flat({head + k.Q(-0.06f, 0.0f), k.P(-0.2f + wave, -0.06f), k.P(-0.1f, -0.02f)}, hairShade);
    // The back arm, raised with a frost sparkle while she gathers.
    Vec2 handB = k.P(-0.13f, -0.1f + 0.02f * p.step);
    if (p.windUp) handB = k.P(-0.17f, 0.24f);
    if (p.cast) handB = k.P(-0.15f, 0.1f);
    if (p.recover) handB = k.P(-0.12f, -0.06f);
    k.Limb(k.P(-0.06f, 0.08f) + bob, handB, k.s * 0.024f, dressDark);
    k.Circle(handB, k.s * 0.026f, skin);
    if (p.windUp) k.Glow(handB, k.s * 0.08f, Hex(0x9BF0FF), p.charge);
    // The gown: a long bell with a darker fold and an ice-trimmed hem.
    const Vec2 hemL = k.P(-0.27f + sway, -0.43f), hemR = k.P(0.24f + sway, -0.43f);
    k.Poly({k.P(-0.1f, 0.11f) + bob, k.P(0.1f, 0.11f) + bob, hemR, hemL}, dress);
    k.Flat({k.P(-0.01f, 0.1f) + bob, k.P(0.05f, 0.1f) + bob, k.P(0.1f + sway, -0.43f),
            k.P(-0.05f + sway, -0.43f)},
           dressDark);
    k.Flat({hemL, hemR, k.P(0.225f + sway, -0.38f), k.P(-0.255f + sway, -0.38f)}, aqua);
    for (int i = 0; i < 6; ++i) {
        const float x = -0.23f + sway + 0.075f * static_cast<float>(i);
        k.Flat({k.P(x, -0.38f), k.P(x + 0.05f, -0.38f), k.P(x + 0.025f, -0.33f)}, aqua);
    }
    k.Stroke(k.P(-0.12f, 0.0f) + bob, k.P(0.13f, 0.0f) + bob, k.s * 0.03f, aqua);
    k.Dot(k.P(0.03f, 0.0f) + bob, k.s * 0.022f, kWhite);
    // Head: pale skin, glowing eye, a white fringe; the tall hat with a bent tip and the crown
    // as its band.
    k.Circle(head, k.s * 0.075f, skin);
    d.AddPie(head, k.s * 0.078f, 70.0f, 160.0f, k.T(hair));
    GlowEye(k, head + k.Q(0.04f, 0.0f), k.s * 0.014f, Hex(0x4FD6F5), p.charge);
    k.Dot(head + k.Q(0.055f, -0.04f), k.s * 0.01f, Hex(0x3B5FAF));
    k.Ellipse(head + k.Q(0.0f, 0.06f), {k.s * 0.15f, k.s * 0.026f}, dress);
    k.Poly({head + k.Q(-0.035f, 0.185f), head + k.Q(0.045f, 0.195f), head + k.Q(-0.13f, 0.265f)}, dress);
    k.Poly({head + k.Q(-0.08f, 0.065f), head + k.Q(0.09f, 0.065f), head + k.Q(0.045f, 0.2f),
            head + k.Q(-0.035f, 0.205f)},
           dress);
    Crown(k, head + k.Q(0.005f, 0.068f), k.s * 0.11f, -4.0f);
    // The staff: upright while walking, raised to gather, swept forward to freeze the water.
    Vec2 hand = k.P(0.22f, -0.02f + 0.01f * p.step) + bob;
    float angle = 0.0f;
    if (p.windUp) hand = k.P(0.2f, 0.06f), angle = 8.0f;
    if (p.cast) hand = k.P(0.15f, 0.04f), angle = -45.0f;
    if (p.recover) hand = k.P(0.22f, 0.0f), angle = -15.0f;
    DrawFrozenStaff(k, hand, angle, p.charge, p.cast);
    k.Limb(k.P(0.06f, 0.08f) + bob, hand, k.s * 0.024f, dress);
    k.Circle(hand, k.s * 0.026f, skin);
    EndPose(k);
}

// ---- the laser mage: violet robes, a hood with one burning eye, a floating lens of gold ----

void DrawLazerBoss(DrawList& d, const ArtContext& c) {
    const BossPose p = PoseOf(c);
    const BossPen k(d, c);
    const Color robe = Hex(0x5E2E94), robeDark = Hex(0x3F1D6A), gold = Hex(0xF2C14E);
    const Color beam = Hex(0xFF3B6B), hands = Hex(0xD8C8F0);
    Shadow(k, 0.28f);
    BeginSink(k, p, 0.6f);
    const Vec2 bob{0, p.bob * k.s * 0.015f};
    const float sway = p.walking ? p.step * 0.015f : 0.0f, t = p.time;
    // Pointed shoes under the robe; the back arm.
    for (int side = -1; side <= 1; side += 2) {
        const float sd = static_cast<float>(side);
        k.Ellipse(k.P(0.0f + 0.09f * sd + 0.05f * p.step * sd, -0.43f), {k.w * 0.06f, k.s * 0.025f},
                  robeDark);
    }
    Vec2 handB = k.P(-0.13f, -0.08f + 0.02f * p.step), handF = k.P(0.2f, 0.02f - 0.01f * p.step);
    if (p.windUp) handB = k.P(0.17f, 0.12f), handF = k.P(0.22f, 0.07f);
    if (p.cast) handB = k.P(0.15f, 0.08f), handF = k.P(0.2f, 0.09f);
    if (p.recover) handB = k.P(-0.12f, -0.06f), handF = k.P(0.2f, 0.0f);
    k.Limb(k.P(-0.06f, 0.08f) + bob, handB, k.s * 0.032f, robeDark);
    k.Circle(handB, k.s * 0.026f, hands);
    // A spiked collar rising behind the head.
    k.Poly({k.P(-0.15f, 0.1f) + bob, k.P(-0.04f, 0.13f) + bob, k.P(-0.19f, 0.3f) + bob}, robeDark);
    k.Poly({k.P(-0.1f, 0.11f) + bob, k.P(0.0f, 0.13f) + bob, k.P(-0.07f, 0.34f) + bob}, robeDark);
    // The robe, with a gold hem and a gold panel down the front.
    const Vec2 hemL = k.P(-0.23f + sway, -0.42f), hemR = k.P(0.21f + sway, -0.42f);
    k.Poly({k.P(-0.12f, 0.13f) + bob, k.P(0.12f, 0.13f) + bob, hemR, hemL}, robe);
    k.Flat({k.P(0.0f, 0.13f) + bob, k.P(0.045f, 0.13f) + bob, k.P(0.07f + sway, -0.42f),
            k.P(-0.02f + sway, -0.42f)},
           gold);
    k.Flat({hemL, hemR, k.P(0.2f + sway, -0.37f), k.P(-0.22f + sway, -0.37f)}, gold);
    for (float y : {-0.2f, -0.05f}) k.Dot(k.P(0.025f + sway * (0.3f - y), y) + bob, k.s * 0.014f, beam);
    // The hood: tall and pointed, a dark void for a face and one burning eye in it.
    const Vec2 head = k.P(0.04f, 0.22f) + bob;
    k.Poly({head + k.Q(-0.085f, 0.03f), head + k.Q(0.04f, 0.08f), head + k.Q(-0.11f, 0.2f)}, robeDark);
    k.Circle(head, k.s * 0.1f, robeDark);
    d.AddEllipse(head + k.Q(0.04f, -0.008f), {k.s * 0.06f, k.s * 0.066f}, k.T(Hex(0x160C28)));
    if (p.dying)
        k.Dot(head + k.Q(0.05f, 0.0f), k.s * 0.012f, Hex(0x5A2A3A));
    else
        GlowEye(k, head + k.Q(0.05f, 0.0f), k.s * (0.022f + 0.006f * p.charge), beam,
                p.windUp ? p.charge : (p.cast ? 1.0f : 0.4f));
    Crown(k, head + k.Q(-0.005f, 0.093f), k.s * 0.1f, -8.0f);
    k.Limb(k.P(0.07f, 0.08f) + bob, handF, k.s * 0.034f, robe);
    k.Circle(handF, k.s * 0.026f, hands);
    // The lens floats before his hands: it gathers light, then fires the beam and kicks back.
    Vec2 lens = k.P(0.33f, 0.06f + 0.015f * std::sin(t * 2.2f)) + bob;
    if (p.windUp) lens = k.P(0.33f, 0.08f);
    if (p.cast) lens = k.P(0.3f, 0.09f);
    if (p.dying) lens = lens + k.Q(-0.02f, -0.3f) * p.dieAmount;
    const float r = k.s * 0.07f;
    if (p.windUp) {
        k.Glow(lens, k.s * (0.13f + 0.02f * p.charge), beam, p.charge);
        for (int i = 0; i < 5; ++i) {
            const Vec2 dir = Dir(72.0f * static_cast<float>(i) + 30.0f);
            const float reach =
                k.s * (0.16f - 0.07f * std::fmod(t * 3.0f + 0.2f * static_cast<float>(i), 1.0f));
            k.Stroke(lens + dir * reach, lens + dir * (reach - k.s * 0.05f), k.s * 0.012f, Hex(0xFFC2D4));
        }
    }
    if (p.cast) DrawLaserBeam(d, c, Rect{lens.x, lens.y - k.s * 0.07f, k.w * 0.5f - lens.x, k.s * 0.14f});
    for (int i = 0; i < 3; ++i) {
        const Vec2 dir = Dir(t * 60.0f + 120.0f * static_cast<float>(i)), side{-dir.y, dir.x};
        k.Poly({lens + dir * (r + k.s * 0.045f), lens + dir * (r * 0.8f) + side * (k.s * 0.025f),
                lens + dir * (r * 0.8f) - side * (k.s * 0.025f)},
               gold);
    }
    d.AddRing(lens, r, k.s * 0.026f + 2.0f * k.line, k.outline);
    d.AddRing(lens, r, k.s * 0.026f, k.T(gold));
    d.AddCircle(lens, r - k.s * 0.013f, k.T(WithAlpha(Hex(0xFF5C8A), p.cast || p.windUp ? 1.0f : 0.8f)));
    k.Dot(lens + k.Q(-0.02f, 0.02f), k.s * 0.016f, Hex(0xFFE0EA));
    if (p.cast) k.Glow(lens, k.s * 0.16f, beam, 1.0f);
    EndPose(k);
}

// ---- the wind spirit: a floating mint body on a whirlwind funnel, a long teal scarf ----

// A ribbon along `points` that thins from `from` to `to`, outlined.
template <std::size_t N>
void Ribbon(const BossPen& k, const std::array<Vec2, N>& points, float from, float to, Color fill) {
    for (int pass = 0; pass < 2; ++pass) {
        const Color col = pass == 0 ? k.outline : k.T(fill);
        for (std::size_t i = 0; i + 1 < N; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(N - 1);
            const float r = (from + (to - from) * u) * 0.5f + (pass == 0 ? k.line : 0.0f);
            k.d.AddLine(points[i], points[i + 1], r * 2.0f, col);
            k.d.AddCircle(points[i + 1], r, col, 8);
        }
    }
}

void DrawWindBoss(DrawList& d, const ArtContext& c) {
    const BossPose p = PoseOf(c);
    const BossPen k(d, c);
    const Color body = Hex(0xA9EBD3), bodyShade = Hex(0x6FCCB0), bodyLight = Hex(0xE2FFF4);
    const Color scarf = Hex(0x14A58C), scarfDark = Hex(0x0C7465);
    const float t = p.time, hover = 0.04f + 0.02f * std::sin(t * 3.0f);
    d.AddEllipse({0, k.s * kFeet}, {k.w * (0.2f - 0.04f * std::sin(t * 3.0f)), k.s * 0.035f}, k.T(kShadow));
    d.PushTransform();
    if (p.dying) {  // it spins, shrinks and blows away
        const float a = p.dieAmount;
        d.Translate(k.P(0, -0.05f));
        d.Rotate(-240.0f * a);
        d.Scale(1.0f - 0.55f * a);
        d.Translate(k.P(0, 0.05f));
    }
    d.Translate({0, k.s * hover});
    if (p.cast) d.Rotate(-10.0f);
    // The whirlwind funnel it rides instead of legs, with streaks spiralling down it.
    const float tip = 0.07f * std::sin(t * 4.0f);
    k.Poly({k.P(-0.15f, -0.04f), k.P(0.15f, -0.04f), k.P(tip + 0.03f, -0.37f), k.P(tip - 0.03f, -0.37f)},
           body);
    for (int i = 0; i < 4; ++i) {
        const float u = (static_cast<float>(i) + std::fmod(t * 2.5f, 1.0f)) / 4.0f;
        const float y = -0.07f - 0.28f * u, half = 0.14f - 0.11f * u, x = tip * u;
        const std::array<Vec2, 4> band{k.P(x - half, y + 0.02f), k.P(x - half * 0.3f, y - 0.01f),
                                       k.P(x + half * 0.4f, y - 0.015f), k.P(x + half, y + 0.005f)};
        d.AddPolyline(band, k.s * 0.016f, k.T(i % 2 == 0 ? bodyLight : bodyShade));
    }
    // The scarf's tails stream behind: lifted while it gathers, flat out as it blows.
    const float flare = p.windUp ? 1.0f : (p.cast ? -0.2f : 0.25f);
    std::array<Vec2, 10> tail1{};
    std::array<Vec2, 8> tail2{};
    for (std::size_t j = 0; j < tail1.size(); ++j) {
        const float fj = static_cast<float>(j);
        tail1[j] =
            k.P(-0.04f - 0.045f * fj, 0.14f + 0.022f * fj * flare + 0.03f * std::sin(t * 7.0f - fj * 0.9f));
    }
    for (std::size_t j = 0; j < tail2.size(); ++j) {
        const float fj = static_cast<float>(j);
        tail2[j] = k.P(-0.03f - 0.045f * fj,
                       0.11f + 0.01f * fj * flare + 0.03f * std::sin(t * 7.0f - fj * 0.9f + 1.5f));
    }
    Ribbon(k, tail2, k.s * 0.05f, k.s * 0.02f, scarfDark);
    Ribbon(k, tail1, k.s * 0.07f, k.s * 0.025f, scarf);
    // Wispy arms: spread wide to gather the wind, thrust forward to blow.
    Vec2 handB = k.P(-0.2f, -0.04f + 0.02f * p.step), handF = k.P(0.21f, -0.05f - 0.02f * p.step);
    if (p.windUp) handB = k.P(-0.28f, 0.24f), handF = k.P(0.29f, 0.26f);
    if (p.cast) handB = k.P(0.26f, 0.13f), handF = k.P(0.33f, 0.05f);
    if (p.recover) handB = k.P(-0.2f, -0.06f), handF = k.P(0.22f, -0.04f);
    const auto arm = [&](Vec2 shoulder, Vec2 hand) {
        k.Limb(shoulder, hand, k.s * 0.026f, body);
        k.Circle(hand, k.s * 0.034f, bodyLight);
    };
    arm(k.P(-0.11f, 0.06f), handB);
    // The body with a swirl on the chest.
    k.Ellipse(k.P(0.0f, 0.02f), {k.w * 0.16f, k.s * 0.14f}, body);
    d.AddEllipse(k.P(-0.04f, 0.06f), {k.w * 0.07f, k.s * 0.06f}, k.T(bodyLight));
    std::array<Vec2, 7> swirl{};
    for (std::size_t i = 0; i < swirl.size(); ++i) {
        const float a = static_cast<float>(i) * 0.9f, r = 0.018f + 0.011f * static_cast<float>(i);
        swirl[i] = k.P(0.04f + r * std::cos(a), -0.01f + r * std::sin(a));
    }
    d.AddPolyline(swirl, k.s * 0.014f, k.T(bodyShade));
    // The head: a curl of wind for hair, two big glowing eyes, the scarf wound at the neck.
    const Vec2 head = k.P(0.05f, 0.23f);
    std::array<Vec2, 6> curl{};
    for (std::size_t i = 0; i < curl.size(); ++i) {
        const float a = 1.2f + static_cast<float>(i) * 0.75f + 0.15f * std::sin(t * 4.0f);
        const float r = 0.1f - 0.012f * static_cast<float>(i);
        curl[i] = head + k.Q(-0.05f + r * std::cos(a) * 0.8f, 0.04f + r * std::sin(a));
    }
    Ribbon(k, curl, k.s * 0.05f, k.s * 0.02f, bodyLight);
    k.Circle(head, k.s * 0.095f, body);
    d.AddEllipse(head + k.Q(-0.03f, 0.035f), {k.s * 0.04f, k.s * 0.03f}, k.T(bodyLight));
    for (float x : {0.02f, 0.065f}) {
        const Vec2 eye = head + k.Q(x, 0.005f);
        if (p.dying) {
            k.Stroke(eye + k.Q(-0.014f, 0), eye + k.Q(0.014f, 0), k.s * 0.01f, scarfDark);
            continue;
        }
        k.Glow(eye, k.s * 0.05f, kWhite, p.charge);
        d.AddEllipse(eye, {k.s * 0.017f, k.s * 0.026f}, k.T(scarfDark));
        d.AddEllipse(eye + k.Q(0.004f, 0.004f), {k.s * 0.009f, k.s * 0.014f}, k.T(kWhite));
    }
    k.Box({head.x - k.s * 0.1f, head.y - k.s * 0.125f, k.s * 0.19f, k.s * 0.055f}, k.s * 0.025f, scarf);
    k.Stroke(head + k.Q(-0.06f, -0.124f), head + k.Q(-0.04f, -0.072f), k.s * 0.014f, scarfDark);
    k.Stroke(head + k.Q(0.0f, -0.124f), head + k.Q(0.02f, -0.072f), k.s * 0.014f, scarfDark);
    Crown(k, head + k.Q(0.0f, 0.088f), k.s * 0.1f, -8.0f);
    arm(k.P(0.1f, 0.06f), handF);
    if (p.windUp) {
        // A ring of wind winds up round the body.
        for (int j = 0; j < 3; ++j) {
            std::array<Vec2, 8> arc{};
            for (std::size_t i = 0; i < arc.size(); ++i) {
                const float a = t * 9.0f + static_cast<float>(j) * 2.1f + static_cast<float>(i) * 0.14f;
                arc[i] = k.P(0.38f * std::cos(a), 0.04f + 0.14f * std::sin(a));
            }
            d.AddPolyline(arc, k.s * 0.02f * (0.6f + 0.4f * p.charge), k.T(Hex(0xFFFFFF, 220)));
        }
    }
    if (p.cast) {
        DrawWindGust(d, c, Rect{k.w * 0.22f, k.s * 0.06f, k.s * 0.26f, k.s * 0.2f});
        DrawWindGust(d, c, Rect{k.w * 0.3f, -k.s * 0.14f, k.s * 0.2f, k.s * 0.16f});
    }
    d.PopTransform();
}

}  // namespace rg::art::bosskit
