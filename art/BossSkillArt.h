#pragma once
// The things the bosses' skills put on screen, drawn by code: "boss_arrow" (a big glowing arrow
// flying up into the board), "boss_tnt" (a dynamite bundle with a lit fuse, drawn upright; the
// game spins it and blinks it by tint, so it is light enough for a red tint to show), "boss_laser"
// (a beam of hot light filling its rectangle from side to side, shimmering with the sprite's
// time), and the particle pictures "fx_cloud" (an opaque storm-cloud puff) and "fx_wind" (a white
// curling wind streak). The bosses hold the same pictures before they let them go, so the pieces
// a boss drawing shares are declared here too: the pen every boss picture draws with, the
// pictures of what they hold and throw, and the props that cast each skill (the great bow, the
// frozen staff, the shoulder crystals, the boulder, the lightning).

#include <array>
#include <initializer_list>
#include <string_view>

#include "art/OutlinedShapes.h"
#include "art/Palette.h"
#include "engine/base/Math.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace rg::art {

inline constexpr std::array<std::string_view, 5> BossSkillArtIds = {"boss_arrow", "boss_tnt", "boss_laser",
                                                                    "fx_cloud", "fx_wind"};

// Registers the five pictures above; called by RegisterBossArt.
void RegisterBossSkillArt();

// The glowing arrow filling `box`, point up; `glow` 0..1 scales its halo.
void DrawGlowArrow(engine::DrawList& d, const engine::ArtContext& c, const engine::Rect& box, float glow);
// The dynamite bundle centred on `centre`, `size` across; a lit fuse sparks with the context's time.
void DrawDynamiteBundle(engine::DrawList& d, const engine::ArtContext& c, engine::Vec2 centre, float size,
                        bool lit);
// A storm cloud of overlapping puffs centred on `centre`, `radius` its half width; `dark` 0..1
// from a pale spent cloud to a black thunderhead; `seed` varies the puffs a little.
void DrawStormCloud(engine::DrawList& d, const engine::ArtContext& c, engine::Vec2 centre, float radius,
                    float dark, int seed);
// The laser beam filling `box` from its left edge to its right edge.
void DrawLaserBeam(engine::DrawList& d, const engine::ArtContext& c, const engine::Rect& box);
// The curling wind streak filling `box`, blowing to the right.
void DrawWindGust(engine::DrawList& d, const engine::ArtContext& c, const engine::Rect& box);

// What a boss picture draws with: the list, the context, the box (w wide, s tall) and the
// outline, which grows with the box. Shapes take points already in local units; P() turns box
// fractions into them and Q() offsets in heights of the box. Lives for one draw call.
struct BossPen {
    engine::DrawList& d;
    const engine::ArtContext& c;
    float s, w, line;
    Color outline;

    BossPen(engine::DrawList& list, const engine::ArtContext& context)
        : d(list),
          c(context),
          s(context.size.y),
          w(context.size.x),
          line(context.size.y * 0.016f),
          outline(context.Tinted(kOutline)) {}
    engine::Vec2 P(float x, float y) const { return {x * w, y * s}; }
    engine::Vec2 Q(float x, float y) const { return {x * s, y * s}; }
    Color T(Color x) const { return c.Tinted(x); }
    void Circle(engine::Vec2 at, float r, Color fill) const {
        OutlinedCircle(d, at, r, line, T(fill), outline);
    }
    void Ellipse(engine::Vec2 at, engine::Vec2 radii, Color fill) const {
        OutlinedEllipse(d, at, radii, line, T(fill), outline);
    }
    void Box(const engine::Rect& r, float radius, Color fill) const {
        OutlinedRect(d, r, radius, line, T(fill), outline);
    }
    void Poly(std::initializer_list<engine::Vec2> points, Color fill) const {
        OutlinedPolygon(d, points, line, T(fill), outline);
    }
    // An arm, leg or pole: an outlined capsule of radius r from a to b.
    void Limb(engine::Vec2 a, engine::Vec2 b, float r, Color fill) const {
        for (int pass = 0; pass < 2; ++pass) {
            const Color col = pass == 0 ? outline : T(fill);
            const float rr = pass == 0 ? r + line : r;
            d.AddLine(a, b, rr * 2.0f, col);
            d.AddCircle(a, rr, col);
            d.AddCircle(b, rr, col);
        }
    }
    void Dot(engine::Vec2 at, float r, Color fill) const { d.AddCircle(at, r, T(fill)); }
    void Flat(std::initializer_list<engine::Vec2> points, Color fill) const { d.AddPolygon(points, T(fill)); }
    void Stroke(engine::Vec2 a, engine::Vec2 b, float thick, Color color) const {
        d.AddLine(a, b, thick, T(color));
    }
    // A soft round glow: three rings of light round a white heart, `strength` 0..1.
    void Glow(engine::Vec2 at, float r, Color color, float strength) const {
        if (strength <= 0.0f) return;
        d.AddCircle(at, r, T(color.Faded(0.22f * strength)));
        d.AddCircle(at, r * 0.68f, T(color.Faded(0.35f * strength)));
        d.AddCircle(at, r * 0.4f, T(color.Faded(0.6f * strength)));
        d.AddCircle(at, r * 0.18f, T(kWhite.Faded(0.9f * strength)));
    }
};

// The great bow in the hand at `grip`, aimed `aim` degrees above the facing; the string drawn
// back by `draw`, with the glowing arrow on it when `nocked`.
void DrawGreatBow(const BossPen& k, engine::Vec2 grip, float aim, float draw, bool nocked, float glow);
// The staff of frozen water in the hand at `hand`, tilted `angle` degrees from upright; droplets
// circle its head while `charge` gathers, shards burst from it on the `burst`.
void DrawFrozenStaff(const BossPen& k, engine::Vec2 hand, float angle, float charge, bool burst);
// A cluster of ice crystals growing from a shoulder at `base`, glowing by `glow`.
void DrawIceCrystals(const BossPen& k, engine::Vec2 base, float scale, float glow);
// A rough boulder with a lit facet, a dark facet and magma veins that brighten with `glow`.
void DrawBoulder(const BossPen& k, engine::Vec2 at, float r, float glow);
// A zigzag bolt of lightning from `top` down to `bottom`.
void DrawLightning(const BossPen& k, engine::Vec2 top, engine::Vec2 bottom, float thick, float strength);

}  // namespace rg::art
