#pragma once
// A picture on a canvas: a flat rectangle of `color` (rounded by `cornerRadius`), or the art
// registered under `artId` (drawn through ArtRegistry, tinted by `color`). `fillAmount` (0..1)
// shows part of it: Horizontal grows from the left (from the right with `fillFromEnd`),
// Vertical from the bottom (from the top), Radial360 sweeps clockwise from twelve o'clock
// (counter-clockwise with `fillFromEnd`) - level bars, countdown rings, cooldown masks. Flat
// rectangles are cut exactly; art is clipped for the straight fills and is handed the fill for
// the radial one (ring art draws its own arc). `preserveAspect` fits a picture of
// `aspectRatio` (width / height) inside the rectangle instead of stretching it.
// Setters clamp, so fades and fills can be tweened straight into them. An animated picture
// moves on the real-time clock unless its motion is held.

#include <string>

#include "engine/ui/UIElement.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public UIElement {
public:
    Color color{255, 255, 255, 255};
    std::string artId;  // empty: a flat rectangle
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;
    bool preserveAspect = false;
    float aspectRatio = 1.0f;
    float cornerRadius = 0.0f;  // flat rectangles only, canvas units
    std::string pose;           // handed to the art (animated icons)
    int frame = 0;
    int variant = 0;

    // Holds the picture's idle motion at the look it has now (a screen nobody touches calms
    // down and stops asking for redraws); released, it moves on the clock again.
    void HoldMotion(bool hold);
    bool motionHeld() const { return motionHeld_; }

    void SetFillAmount(float amount);
    void SetColor(Color c) { color = c; }
    void SetAlpha(float alpha);  // 0..1
    // The rectangle the picture fills, in element-local units (after preserveAspect).
    Rect DrawRect(const UiFrame& frame) const;

    void Draw(UiDrawContext& context) override;

private:
    bool motionHeld_ = false;
    float heldTime_ = 0.0f;  // the clock the look is held at
};

}  // namespace engine
