#pragma once
// Pictures drawn by code, registered by id. Every sprite, tile, particle shape and UI image
// names its art by a string id ("block_I", "soldier_archer", "icon_coin"); the art function
// draws it into a DrawList whose transform already maps the art's local units to the screen:
// origin at the centre of the picture, y up, `size` the width and height to fill (so the
// picture spans -size/2 .. +size/2). Mirroring (flipX/flipY) is already applied to the
// transform; the flags are passed so that art can keep details such as writing unmirrored.
//
// The registry is a process-wide table filled once at start-up (the art/ folder registers
// everything from one function); drawing only reads it. Drawing an unknown id draws a magenta
// placeholder box and logs the id once, so a typo shows on screen instead of crashing.
//
// Each picture also has a cache policy (see ArtCache.h): whether the renderer may draw it once
// into a texture and reuse that, and how its look depends on the art's clock. Pictures are
// drawn as shapes until a policy says otherwise.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class DrawList;

// How a partial fill (health bars, cooldown wipes) is laid out; art that supports fills reads it.
enum class ArtFillMethod { Horizontal, Vertical, Radial };

// What an art function needs to know to draw one picture.
struct ArtContext {
    Vec2 size{1.0f, 1.0f};  // local units to fill, centred on the origin
    Color tint{};           // multiply into the art's own colours (see Tinted)
    float time = 0.0f;      // seconds, for idle motion (game time for sprites)
    std::string_view pose;  // e.g. "walk", "attack", "die"; empty for the default pose
    int frame = 0;          // frame of the pose
    bool flipX = false;
    bool flipY = false;
    float fill = 1.0f;  // 0..1, how much of the picture to show
    ArtFillMethod fillMethod = ArtFillMethod::Horizontal;
    int variant = 0;             // free per-instance number (a seed for small variations)
    float pixelsPerUnit = 1.0f;  // screen pixels per local unit (to keep hairlines visible)

    // A colour multiplied by the tint, channel by channel.
    Color Tinted(Color c) const {
        return {static_cast<std::uint8_t>(c.r * tint.r / 255), static_cast<std::uint8_t>(c.g * tint.g / 255),
                static_cast<std::uint8_t>(c.b * tint.b / 255), static_cast<std::uint8_t>(c.a * tint.a / 255)};
    }
    float halfWidth() const { return size.x * 0.5f; }
    float halfHeight() const { return size.y * 0.5f; }
    // The picture's rectangle in local units (lower-left corner first).
    Rect Bounds() const { return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}; }
    bool IsPose(std::string_view name) const { return pose == name; }
};

using ArtFunction = std::function<void(DrawList&, const ArtContext&)>;

enum class ArtCacheKind {
    None,   // always drawn as shapes (its look follows the clock, or changes every frame)
    Still,  // the look never depends on the clock
    Cycle,  // the look repeats every `period` seconds of the clock: `steps` looks per period
};

struct ArtCachePolicy {
    ArtCacheKind kind = ArtCacheKind::None;
    float period = 0.0f;
    int steps = 0;
    // A cycling picture asked for in the pose `coarsePose` makes only `coarseSteps` looks per
    // period (when above 0): a picture that moves less there, or is shown where each new look
    // costs a whole present, changes less often.
    std::string coarsePose;
    int coarseSteps = 0;
    // The poses in which the picture reads the context's frame; in any other pose the frame is
    // left out of the look (0), so that an animator's frames make no extra looks. Empty: every pose.
    std::vector<std::string> framePoses;

    static ArtCachePolicy Still() {
        ArtCachePolicy p;
        p.kind = ArtCacheKind::Still;
        return p;
    }
    static ArtCachePolicy Cycle(float seconds, int looks) {
        ArtCachePolicy p;
        p.kind = ArtCacheKind::Cycle;
        p.period = seconds;
        p.steps = looks;
        return p;
    }
    ArtCachePolicy WithPoseSteps(std::string pose, int looks) const {
        ArtCachePolicy p = *this;
        p.coarsePose = std::move(pose);
        p.coarseSteps = looks;
        return p;
    }
    ArtCachePolicy WithFrameOnlyIn(std::vector<std::string> poses) const {
        ArtCachePolicy p = *this;
        p.framePoses = std::move(poses);
        return p;
    }
    bool ReadsFrameIn(std::string_view pose) const {
        return framePoses.empty() ||
               std::find(framePoses.begin(), framePoses.end(), pose) != framePoses.end();
    }
    // The looks per period for a picture asked for in `pose`.
    int StepsFor(std::string_view pose) const {
        return coarseSteps > 0 && pose == coarsePose ? coarseSteps : steps;
    }
};

// One registered picture.
struct ArtEntry {
    ArtFunction draw;
    ArtCachePolicy cache;
    // The picture paints every pixel of its bounds with full opacity (at a tint of full alpha):
    // what lies under it there cannot be seen.
    bool opaque = false;
};

class ArtRegistry {
public:
    // Adds or replaces the art for `id`. An empty id or an empty function is refused (logged).
    static void Register(std::string id, ArtFunction draw);
    static bool Has(std::string_view id);
    // The function for `id`, or null.
    static const ArtFunction* Find(std::string_view id);
    // The whole entry for `id`, or null; stays valid until `id` is registered again or removed.
    static const ArtEntry* FindEntry(std::string_view id);
    // Sets how `id` may be cached; an unknown id is reported and ignored. Registering the id
    // again keeps its policy.
    static void SetCachePolicy(std::string_view id, ArtCachePolicy policy);
    // Says that `id` paints the whole of its bounds opaque (see ArtEntry::opaque); an unknown
    // id is reported and ignored. Registering the id again keeps it.
    static void SetOpaque(std::string_view id, bool opaque);
    // Draws a found entry: through the active art cache when there is one, else as shapes.
    static void DrawEntry(const ArtEntry& entry, DrawList& list, const ArtContext& context);
    // Draws `id`; unknown ids draw the placeholder and return false.
    static bool Draw(std::string_view id, DrawList& list, const ArtContext& context);
    // Every registered id, sorted (for tools and tests).
    static std::vector<std::string> Ids();
    // The id an entry is registered under, or "" (for reports of what was drawn).
    static std::string IdOf(const ArtEntry* entry);
    static void Unregister(std::string_view id);
    // Empties the table (tests that register their own art).
    static void Clear();
    // Changes whenever the table changes (lets drawers cache a Find result).
    static std::uint64_t Generation();
    // The box drawn for unknown ids.
    static void DrawPlaceholder(DrawList& list, const ArtContext& context);
};

}  // namespace engine
