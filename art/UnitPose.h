#pragma once
// How a unit picture reads its pose from the art context: walk, attack, die or stand, the frame,
// the walk phase and the body's bob. Soldiers and enemies share it; each kind of picture passes
// its own style (stride speed, how instances fall out of step, whether standing still breathes).

#include <algorithm>
#include <cmath>

#include "engine/draw/ArtRegistry.h"

namespace rg::art {

struct UnitPose {
    bool walking = false;
    bool attacking = false;
    bool dying = false;
    int frame = 0;
    float step = 0.0f;       // -1 .. 1, the stride
    float bob = 0.0f;        // 0 .. 1, the body's lift
    float time = 0.0f;       // the picture's own clock (time plus its variant's offset)
    float dieAmount = 0.0f;  // 0 .. 1 through the three die frames
};

struct UnitPoseStyle {
    float variantPhase = 0.37f;  // seconds of offset per variant, so a crowd is out of step
    float strideSpeed = 10.0f;   // radians of stride per second
    bool idleWalks = false;      // the "idle" pose walks on the spot
    bool breathes = true;        // standing still bobs slowly
};

inline UnitPose ReadUnitPose(const engine::ArtContext& c, const UnitPoseStyle& style) {
    UnitPose p;
    p.walking = c.IsPose("walk") || c.pose.empty() || (style.idleWalks && c.IsPose("idle"));
    p.attacking = c.IsPose("attack");
    p.dying = c.IsPose("die");
    p.frame = std::clamp(c.frame, 0, 2);
    p.time = c.time + static_cast<float>(c.variant) * style.variantPhase;
    if (p.walking) {
        p.step = std::sin(p.time * style.strideSpeed);
        p.bob = std::fabs(p.step);
    } else if (!p.dying && style.breathes) {
        p.bob = 0.25f * (0.5f + 0.5f * std::sin(p.time * 2.5f));
    }
    if (p.dying) p.dieAmount = static_cast<float>(p.frame + 1) / 3.0f;
    return p;
}

}  // namespace rg::art
