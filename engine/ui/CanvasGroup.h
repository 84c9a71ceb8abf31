#pragma once
// Opacity and input switches for a whole subtree of a canvas: `alpha` multiplies the colour of
// every descendant, `interactable` false makes every button and toggle below it refuse presses
// (they show their disabled tint), and `blocksRaycasts` false lets fingers pass through the
// subtree to whatever lies under it. A subtree whose combined alpha is 0 is not hit either.
// Groups nest by multiplying alpha and and-ing the flags, unless `ignoreParentGroups` is set.
// Lives on any UI object; fades tween `alpha` through SetAlpha.

#include "engine/core/Component.h"

namespace engine {

// The combined group values at one point of the tree (walked down while drawing and hitting).
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float a);  // clamped to 0..1
    void SetInteractable(bool on) { interactable = on; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

    // The state below this group, given the state above it.
    GroupState Apply(const GroupState& above) const;
    // The combined state of the enabled groups on `object` and above it.
    static GroupState StateOf(const GameObject& object);
    // The combined values of the enabled groups on `object` and above it.
    static float AlphaOf(const GameObject& object);
    static bool InteractableOf(const GameObject& object);
    static bool BlocksRaycastsOf(const GameObject& object);
};

}  // namespace engine
