/*
 * Writes the rung numbers once at start, counting only children that hold a text, so one without a
 * text uses up no number.
 */
#include "progression/screens/SkillLevelPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace rg {

void SkillLevelPanel::Start() {
    int rung = 1;
    for (engine::GameObject* child : gameObject().children())
        if (auto* text = child->GetComponentInChildren<engine::Text>(true))
            text->SetText(std::to_string(rung++));
}

}  // namespace rg
