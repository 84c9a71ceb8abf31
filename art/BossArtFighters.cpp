// The bosses who fight by hand: the hooded archer and his bow, the goblin bomber and his dynamite.

#include "art/BossKit.h"

namespace rg::art::bosskit {

// ---- the archer: green hood and cloak, quiver on the back, a bow as tall as himself ----

void DrawArcherBoss(DrawList& d, const ArtContext& c) {
    const BossPose p = PoseOf(c);
    const BossPen k(d, c);
    const Color hood = Hex(0x2F7A3A), hoodDark = Hex(0x215A2B), tunic = Hex(0x63B34C);
    const Color leather = Hex(0x8A5A2B), glove = Hex(0x6B4424), trousers = Hex(0x4B3A2C);
    Shadow(k, 0.3f);
    BeginTopple(k, p);
    const Vec2 bob{0, p.bob * k.s * 0.02f};
    const Vec2 shoulderF = k.P(0.07f, 0.1f) + bob, shoulderB = k.P(-0.07f, 0.1f) + bob;
    float aim = 0.0f, draw = 0.0f;
    Vec2 grip = k.P(0.27f, -0.02f + 0.015f * p.step) + bob;
    if (p.attacking) {
        aim = p.windUp ? 50.0f : (p.cast ? 62.0f : 18.0f);
        draw = p.windUp ? k.s * 0.14f : 0.0f;
        grip = shoulderF + Dir(aim) * (k.s * 0.19f);
    }
    const Vec2 nock = grip + Dir(aim) * (-k.s * 0.08f - draw);
    // The back arm hangs behind while walking; it draws the string across the chest to shoot.
    if (!p.attacking) {
        const Vec2 hand = k.P(-0.11f - 0.04f * p.step, -0.08f) + bob;
        k.Limb(shoulderB, hand, k.s * 0.028f, hoodDark);
        k.Circle(hand, k.s * 0.03f, glove);
    }
    // The cloak flaps behind; the quiver sits on the back, green fletchings showing.
    const float flap = p.walking ? 0.03f * std::fabs(p.step) : 0.02f;
    k.Poly({k.P(-0.09f, 0.15f) + bob, k.P(0.03f, 0.15f) + bob, k.P(0.05f, -0.3f), k.P(-0.28f - flap, -0.36f),
            k.P(-0.22f - flap, -0.06f)},
           hoodDark);
    d.PushTransform();
    d.Translate(k.P(-0.13f, 0.08f) + bob);
    d.Rotate(28.0f);
    for (float x : {-0.025f, 0.0f, 0.025f})
        k.Poly({k.Q(x - 0.018f, 0.14f), k.Q(x + 0.018f, 0.14f), k.Q(x, 0.22f)}, Hex(0x6CD35A));
    k.Box({-k.s * 0.045f, -k.s * 0.15f, k.s * 0.09f, k.s * 0.3f}, k.s * 0.02f, leather);
    d.AddRect({-k.s * 0.045f, k.s * 0.08f, k.s * 0.09f, k.s * 0.03f}, k.T(kGoldDark));
    d.PopTransform();
    // Legs and boots.
    for (int side = -1; side <= 1; side += 2) {
        const float sd = static_cast<float>(side);
        const Vec2 foot = k.P(sd * 0.06f + sd * 0.07f * p.step, -0.42f);
        k.Limb(k.P(sd * 0.05f, -0.2f), foot, k.s * 0.035f, trousers);
        k.Ellipse(foot + k.Q(0.02f, -0.005f), {k.w * 0.05f, k.s * 0.028f}, Hex(0x3A2A1C));
    }
    // The tunic with its belt and the quiver strap.
    k.Poly({k.P(-0.14f, -0.23f) + bob, k.P(0.15f, -0.23f) + bob, k.P(0.12f, 0.13f) + bob,
            k.P(-0.11f, 0.13f) + bob},
           tunic);
    k.Stroke(k.P(-0.1f, 0.12f) + bob, k.P(0.12f, -0.12f) + bob, k.s * 0.03f, Hex(0x5A3A20));
    d.AddRect({-k.w * 0.14f, -k.s * 0.13f + bob.y, k.w * 0.29f, k.s * 0.045f}, k.T(leather));
    d.AddRect({k.w * 0.02f, -k.s * 0.13f + bob.y, k.w * 0.05f, k.s * 0.045f}, k.T(kGold));
    if (p.attacking) {
        k.Limb(shoulderB, nock, k.s * 0.028f, tunic);
        k.Circle(nock, k.s * 0.03f, glove);
    }
    // The hood: a mantle on the shoulders, a pointed cowl, a shadowed face with glowing eyes.
    k.Ellipse(k.P(0.0f, 0.12f) + bob, {k.w * 0.15f, k.s * 0.06f}, hood);
    const Vec2 head = k.P(0.04f, 0.24f) + bob;
    k.Poly({head + k.Q(-0.06f, 0.06f), head + k.Q(-0.21f, 0.15f), head + k.Q(0.0f, 0.1f)}, hood);
    k.Circle(head, k.s * 0.11f, hood);
    d.AddEllipse(head + k.Q(0.045f, -0.012f), {k.s * 0.062f, k.s * 0.07f}, k.T(Hex(0x1F2B23)));
    const float eye = p.dying ? 0.0f : p.charge;
    GlowEye(k, head + k.Q(0.045f, 0.0f), k.s * 0.015f, Hex(0xFFE45C), eye);
    GlowEye(k, head + k.Q(0.088f, 0.0f), k.s * 0.015f, Hex(0xFFE45C), eye);
    Crown(k, head + k.Q(0.0f, 0.098f), k.s * 0.11f, -10.0f);
    // The bow, gripped by the front hand.
    DrawGreatBow(k, grip, aim, draw, p.windUp, 0.6f + 0.4f * p.charge);
    if (p.cast) {
        // The arrow is away: a streak of light leaves the bow.
        const Vec2 dir = Dir(aim);
        d.AddLine(grip + dir * (k.s * 0.06f), grip + dir * (k.s * 0.2f), k.s * 0.05f,
                  k.T(Hex(0xFFE27A, 110)));
        d.AddLine(grip + dir * (k.s * 0.08f), grip + dir * (k.s * 0.19f), k.s * 0.018f, k.T(kWhite));
    }
    k.Limb(shoulderF, grip, k.s * 0.03f, tunic);
    k.Circle(grip, k.s * 0.034f, glove);
    EndPose(k);
}

// ---- the goblin bomber: big ears, goggles, a grin, dynamite across the chest and in hand ----

void DrawTntBoss(DrawList& d, const ArtContext& c) {
    const BossPose p = PoseOf(c);
    const BossPen k(d, c);
    const Color skin = Hex(0x86C34E), skinDark = Hex(0x5E9A36), vest = Hex(0x8B5A36),
                vestDark = Hex(0x5E3B22);
    const Color strap = Hex(0x4A2E1A), brass = Hex(0xD9A441);
    Shadow(k, 0.34f);
    BeginTopple(k, p);
    Rock(k, p.walking ? p.step * 4.0f : (p.cast ? -8.0f : (p.windUp ? 6.0f : 0.0f)));
    const Vec2 bob{0, p.bob * k.s * 0.03f};
    for (int side = -1; side <= 1; side += 2) {
        const float sd = static_cast<float>(side);
        const Vec2 foot = k.P(sd * 0.1f + sd * 0.07f * p.step, -0.42f);
        k.Limb(k.P(sd * 0.08f, -0.27f), foot, k.s * 0.04f, skinDark);
        k.Ellipse(foot + k.Q(0.035f, -0.005f), {k.w * 0.075f, k.s * 0.035f}, vestDark);
    }
    Vec2 handB = k.P(-0.22f, -0.14f + 0.02f * p.step) + bob, handF = k.P(0.23f, -0.1f - 0.02f * p.step) + bob;
    if (p.windUp) handB = k.P(0.17f, 0.06f), handF = k.P(-0.2f, 0.24f);
    if (p.cast) handB = k.P(-0.22f, 0.02f), handF = k.P(0.3f, 0.16f);
    if (p.recover) handB = k.P(-0.2f, -0.12f), handF = k.P(0.26f, 0.0f);
    k.Limb(k.P(-0.15f, 0.0f) + bob, handB, k.s * 0.034f, skin);
    k.Circle(handB, k.s * 0.034f, skin);
    // The arm that throws goes behind the head while it winds up, the lit bundle held up high.
    const float bundle = p.windUp ? 0.21f : 0.17f;
    const Vec2 held = handF + k.Q(-0.02f, p.windUp ? 0.075f : 0.06f);
    const auto throwingArm = [&] {
        if (!p.cast && !p.windUp) DrawDynamiteBundle(d, c, held, k.s * bundle, false);
        k.Limb(k.P(0.14f, 0.02f) + bob, handF, k.s * 0.036f, skin);
        k.Circle(handF, k.s * (p.cast ? 0.042f : 0.036f), skin);
    };
    if (p.windUp) throwingArm();
    // A round belly in an open vest, a belt, and the bandolier of red sticks.
    k.Ellipse(k.P(0.0f, -0.1f) + bob, {k.w * 0.22f, k.s * 0.19f}, vest);
    d.AddEllipse(k.P(0.06f, -0.12f) + bob, {k.w * 0.1f, k.s * 0.13f}, k.T(Hex(0xB3DC78)));
    k.Stroke(k.P(-0.21f, -0.2f) + bob, k.P(0.21f, -0.2f) + bob, k.s * 0.035f, strap);
    k.Dot(k.P(0.06f, -0.2f) + bob, k.s * 0.022f, brass);
    const Vec2 from = k.P(-0.14f, 0.06f) + bob, to = k.P(0.17f, -0.22f) + bob;
    k.Stroke(from, to, k.s * 0.05f + 2.0f * k.line, kOutline);
    k.Stroke(from, to, k.s * 0.05f, strap);
    const float strapAngle = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / kPi;
    for (int i = 0; i < 5; ++i) {
        d.PushTransform();
        d.Translate(Vec2::Lerp(from, to, 0.12f + 0.19f * static_cast<float>(i)));
        d.Rotate(strapAngle + 90.0f);
        k.Box({-k.s * 0.022f, -k.s * 0.05f, k.s * 0.044f, k.s * 0.1f}, k.s * 0.01f, Hex(0xE2493B));
        d.AddRect({-k.s * 0.022f, k.s * 0.03f, k.s * 0.044f, k.s * 0.018f}, k.T(Hex(0xFFF1DA)));
        d.PopTransform();
    }
    // The head: ears out wide, a long nose, a toothy grin, brass goggles and a tilted crown.
    const Vec2 head = k.P(0.05f, 0.17f) + bob;
    k.Poly({head + k.Q(-0.04f, 0.11f), head + k.Q(-0.1f, 0.06f), head + k.Q(-0.24f, 0.24f)}, skinDark);
    k.Poly({head + k.Q(-0.06f, 0.06f), head + k.Q(-0.08f, -0.03f), head + k.Q(-0.32f, 0.08f)}, skin);
    k.Flat({head + k.Q(-0.09f, 0.03f), head + k.Q(-0.1f, 0.0f), head + k.Q(-0.24f, 0.065f)}, Hex(0xE89A9A));
    k.Circle(head, k.s * 0.13f, skin);
    k.Poly({head + k.Q(0.1f, 0.035f), head + k.Q(0.105f, -0.03f), head + k.Q(0.21f, -0.025f)}, skin);
    d.AddPie(head + k.Q(0.055f, -0.05f), k.s * 0.065f, 190.0f, 160.0f, k.T(Hex(0x7A2230)));
    for (int i = 0; i < 4; ++i) {
        const float x = 0.0f + 0.028f * static_cast<float>(i);
        k.Flat({head + k.Q(x, -0.05f), head + k.Q(x + 0.024f, -0.05f), head + k.Q(x + 0.012f, -0.075f)},
               Hex(0xFFF8E6));
    }
    k.Stroke(head + k.Q(0.02f, 0.055f), head + k.Q(-0.125f, 0.07f), k.s * 0.025f, strap);
    k.Circle(head + k.Q(0.07f, 0.05f), k.s * 0.042f, brass);
    k.Dot(head + k.Q(0.07f, 0.05f), k.s * 0.029f, p.dying ? Hex(0x3F5A66) : Hex(0x7FE3FF));
    k.Dot(head + k.Q(0.078f, 0.047f), k.s * 0.012f, kOutline);
    k.Dot(head + k.Q(0.058f, 0.064f), k.s * 0.008f, kWhite);
    k.Stroke(head + k.Q(0.03f, 0.1f), head + k.Q(0.11f, 0.085f), k.s * 0.02f, skinDark);
    Crown(k, head + k.Q(-0.02f, 0.12f), k.s * 0.1f, 14.0f);
    if (!p.windUp) throwingArm();
    if (p.windUp) {
        k.Glow(held + k.Q(0.034f, 0.08f), k.s * 0.1f, Hex(0xFFB03A), p.charge);
        DrawDynamiteBundle(d, c, held, k.s * bundle, true);
    }
    if (p.cast) {
        // The bundle is away: the arc it flew along and a puff of smoke at the hand.
        std::array<Vec2, 7> arc{};
        for (std::size_t i = 0; i < arc.size(); ++i) {
            const float u = static_cast<float>(i) / 6.0f;
            arc[i] = k.P(-0.16f + 0.44f * u, 0.3f + 0.12f * std::sin(u * kPi));
        }
        d.AddPolyline(arc, k.s * 0.016f, k.T(Hex(0xFFFFFF, 150)));
        k.Dot(handF + k.Q(0.03f, 0.06f), k.s * 0.035f, Hex(0xB8B2A8, 200));
        k.Dot(handF + k.Q(0.07f, 0.03f), k.s * 0.025f, Hex(0xB8B2A8, 170));
    }
    EndPose(k);
}

}  // namespace rg::art::bosskit
