#pragma once
// The spotlight of a guided tour: a dim over the whole window with one hole cut out around a
// target element, so a new player sees (and can only touch) the control being taught. It sits
// on a UI object - the guide panel's own or one of its own - that it stretches over its parent
// on waking; put that object straight under the canvas, after the screens it covers in drawing
// order. Its children (hint, pointing hand) draw over the dim. Whoever runs the tour owns the
// object and calls Guide for each step; the mask keeps only a checked handle to the target.
//
// The hole is a padded rounded rectangle around the target or a circle through its corners. It
// follows the target live (a target that moves or scrolls keeps its hole) and animates in real
// time, so a paused game still sees it: on each Guide the hole grows (or shrinks) from `scale`
// times its size to its size over `scaleTime` seconds, and with TranslateType::Slow its centre
// glides from wherever the last highlight was over `transTime` seconds. The state is a function
// of the time since Guide and the target's rectangle, worked out whenever it is asked for, so
// Center read in any stage of a frame is where the hole is drawn that frame; LateUpdate only
// remembers the last place (see there).
//
// Fingers: outside the hole the mask is hit (buttons below do not click, Input::isOverGui says
// true, so the board ignores the finger); inside it the mask is not hit, so taps and drags reach
// whatever lies below. Hint texts and a pointing hand drawn over the hole should have
// `raycastTarget` off, or they would catch the taps meant for the target.
//
// Without a hole (never guided, Clear, a null target or canvas, a target that was destroyed) the
// mask draws nothing and blocks nothing: a step with a missing target must never leave a
// player behind a dim that swallows every tap.
//
// Units. Center, HoleRect and HoleRadius are in the mask object's element-local units: canvas
// units, y up, origin at the mask's pivot - the middle of the canvas, as the mask is stretched
// over it. A child of the mask (or of a full-stretch child of it) anchored at the middle with a
// zero anchored position lands its pivot on the hole's centre when its Transform's
// localPosition (or its anchoredPosition) is set to Center().

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UIElement.h"

namespace engine {

enum class GuideType { Rect = 0, Circle = 1 };
enum class TranslateType { Direct = 0, Slow = 1 };

class GuideMask : public UIElement {
public:
    // The look; set by whoever builds the mask, read on every draw.
    Color dimColor{10, 12, 24, 170};  // about two thirds opaque
    Color outlineColor{255, 236, 150, 255};
    float outlineWidth = 4.0f;   // canvas units
    float rectPadding = 10.0f;   // a rect hole's margin around the target, each side
    float cornerRadius = 18.0f;  // of a rect hole (clamped to half its shorter side)
    float circlePadding = 6.0f;  // added to a circle hole's radius
    float pulsePeriod = 1.4f;    // real seconds of one glow pulse; 0 keeps it steady

    // Highlights `target` (laid out on `canvas`; another canvas works too, through the window).
    // Null target or canvas: logged, and the mask is cleared. A Circle hole has the radius of
    // the target's half-diagonal; unknown shape values read as Rect, unknown moves as Direct.
    // `scale` below 0 reads as 0; times at or below 0 (or NaN) mean at once.
    void Guide(Canvas* canvas, RectTransform* target, GuideType guideType, float scale, float scaleTime,
               TranslateType translateType, float transTime);
    // Drops the highlight: nothing drawn, nothing blocked. Center keeps its last value, and the
    // next Slow highlight glides from there.
    void Clear();

    bool HasHole() const { return Current().has_value(); }
    // The hole's centre now; without a hole, the last centre it had (the pivot if none).
    Vec2 Center() const;
    // The hole's bounding box now (a circle's square); empty at Center without a hole.
    Rect HoleRect() const;
    // A circle hole's radius, or a rect hole's corner radius, now; 0 without a hole.
    float HoleRadius() const;
    // Whether an element-local point lies inside the hole now (false without a hole).
    bool HoleContains(Vec2 localPoint) const;
    // Whether the hole is still growing or gliding.
    bool IsAnimating() const;
    GuideType guideType() const { return type_; }
    RectTransform* target() const { return target_.Get(); }

    // True outside the hole (the finger stops here), false inside it and without a hole.
    bool Raycast(Vec2 localPoint, const UiFrame& frame) const override;
    void Draw(UiDrawContext& context) override;

protected:
    void Awake() override;
    // Notes where the hole is, after the frame's updates, sequences and tweens have moved the
    // target: a target that dies leaves Center where the hole was last seen.
    void LateUpdate() override;

private:
    struct Shape {
        Vec2 centre;
        Vec2 half;     // half extents of the box (a circle's: radius, radius)
        float radius;  // circle radius, or the rect's corner radius
    };

    // The hole at full size around the target as it lies now, in element-local units.
    std::optional<Shape> TargetShape() const;
    // The hole as drawn now, animation applied.
    std::optional<Shape> Current() const;
    float Elapsed() const;

    Handle<RectTransform> target_;
    GuideType type_ = GuideType::Rect;
    float scaleFrom_ = 1.0f;
    float scaleTime_ = 0.0f;
    float transTime_ = 0.0f;
    bool gliding_ = false;  // Slow, from `from_`
    Vec2 from_;
    double startTime_ = 0.0;        // Time::unscaledTime at Guide
    mutable Vec2 lastCentre_;       // where the hole was when last worked out
    mutable bool hadHole_ = false;  // a hole has been worked out at least once
    std::vector<float> angles_;     // drawing scratch, kept so that a warm frame allocates nothing
    std::vector<Vec2> path_;
};

}  // namespace engine
