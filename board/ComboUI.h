#pragma once
// The banner that announces a multi-row clear ("双消", "三消", "四消") with the attack bonus the
// released soldiers get. A panel of the battle HUD: while it is active it listens to the board's
// `OnCombo`; each combo shows the banner (`combo`) for 1.1 seconds of game time, sets the text
// and plays the text's "Active" pop, and a newer combo replaces a banner still showing. The
// panel object itself stays active; only the banner under it is shown and hidden. Built by
// `Build` into the HUD's banner layer (behind the battle's panels, see GameUI.h), owned by that
// scene.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "ui/View.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace rg {

class ComboUI : public View {
public:
    static constexpr float kShowSeconds = 1.1f;
    // The animation trigger and clip of the text's pop.
    static constexpr const char* kActiveTrigger = "Active";

    engine::Handle<engine::Text> comboText;
    engine::Handle<engine::GameObject> combo;
    engine::Handle<engine::Animator> comboTextAnim;
    engine::SequenceHandle comboSequence;

    // The banner's text for `comboCount` rows: "{0}<br>攻击力+{1}", the name of the clear (empty
    // beyond four rows) over the attack bonus of three per row. `<br>` is the line break.
    static std::string ComboMessage(int comboCount);
    // Builds the panel with its hidden banner under `parent` (a node of the HUD canvas), over
    // the middle of the board; null (logged) without a parent.
    static ComboUI* Build(engine::GameObject* parent);

    // The console's view: null without a banner, else its `text` and whether it is `drawn`
    // (false while a see-through layer above it hides it, as while time stands still).
    nlohmann::json ConsoleState() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The pop of the text while its "Active" clip plays.
    void LateUpdate() override;

private:
    engine::Sequence Display(int comboCount);
    void OnCombo(int comboCount);

    engine::Subscription comboSubscription_;
};

}  // namespace rg
