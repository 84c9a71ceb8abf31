/*
 * Combines the opacity and input flags of nested groups: StateOf collects the enabled groups from
 * an object upward, then folds them from the outermost down with Apply.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/base/Math.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { alpha = Mathf::Clamp01(a); }

GroupState CanvasGroup::Apply(const GroupState& above) const {
    // Starting from the defaults drops everything above: 0.5 inside 0.5 gives 0.25, but 0.5 when
    // the inner group ignores its parents.
    GroupState s = ignoreParentGroups ? GroupState{} : above;
    s.alpha *= Mathf::Clamp01(alpha);
    s.interactable = s.interactable && interactable;
    s.blocksRaycasts = s.blocksRaycasts && blocksRaycasts;
    return s;
}

GroupState CanvasGroup::StateOf(const GameObject& object) {
    // Gather the chain root-first, then apply downward as the tree walk would.
    const CanvasGroup* chain[64];
    int n = 0;
    // Stops after 64 enabled groups, nearest first, to stay within `chain`.
    for (const GameObject* o = &object; o && n < 64; o = o->parent())
        if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) chain[n++] = g;
    GroupState s;
    for (int i = n - 1; i >= 0; --i) s = chain[i]->Apply(s);
    return s;
}

float CanvasGroup::AlphaOf(const GameObject& object) { return StateOf(object).alpha; }
bool CanvasGroup::InteractableOf(const GameObject& object) { return StateOf(object).interactable; }
bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) { return StateOf(object).blocksRaycasts; }

}  // namespace engine
