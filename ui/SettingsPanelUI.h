#pragma once
// The settings panel: music and effects volumes, screen shake, full screen, the language, and
// the controls as a table (keyboard and game controller) whose cells change them: a cell
// pressed waits for the next key (or pad button, in the controller column) and gives it to
// that row's command, a key another command had being swapped; Escape (or the pad's Back)
// cancels, as closing the panel does. One panel, opened from the gear on
// the menu's top bar and from the pause panel's settings row; it reads and changes the running
// game's `SettingsService`, which applies each change at once and keeps it in settings.json.
// Built inactive under a screen's panel layer by Build; the scene owns it. Closed by its close
// button or a tap on the dim around it; nothing else below it can be touched while it shows.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/input/InputAction.h"
#include "ui/View.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace rg {

class SettingsService;

class SettingsPanelUI : public View {
public:
    // One step of the volume buttons.
    static constexpr float kVolumeStep = 0.1f;

    // Builds the panel, inactive, under `parent`.
    static SettingsPanelUI* Build(engine::GameObject* parent);

    // A control list as the table shows it ("← / A", "B / ↓").
    static std::string ControlsText(engine::InputSource source, const std::vector<int>& codes);
    // Whether a cell waits for its new control.
    bool IsWaiting() const { return waiting_.has_value(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct VolumeRow {
        engine::Handle<engine::Button> down;
        engine::Handle<engine::Button> up;
        engine::Handle<engine::Image> fill;
        engine::Handle<engine::Text> value;
    };
    struct SwitchRow {
        engine::Handle<engine::Button> button;
        engine::Handle<engine::Text> label;
    };

    // One bindable command's row of the controls table.
    struct BindingRow {
        engine::Handle<engine::Button> keys;
        engine::Handle<engine::Text> keysLabel;
        engine::Handle<engine::Button> pad;
        engine::Handle<engine::Text> padLabel;
    };
    struct Waiting {
        engine::InputAction action;
        engine::InputSource source;
    };

    // Redraws every row from the settings.
    void Refresh();
    void StartWaiting(engine::InputAction action, engine::InputSource source);
    void OnControl(engine::InputSource source, int code);
    void StopWaiting();
    void ChangeVolume(bool music, float delta);
    static void ShowVolume(const VolumeRow& row, float volume);
    static void ShowSwitch(const SwitchRow& row, bool on);

    VolumeRow music_;
    VolumeRow effects_;
    SwitchRow shake_;
    SwitchRow fullscreen_;
    SwitchRow language_;
    std::array<BindingRow, engine::kBindableActionCount> bindings_;
    std::optional<Waiting> waiting_;
    engine::Handle<engine::Button> close_;
    engine::SubscriptionBag listeners_;        // for the panel's life (the dim)
    engine::SubscriptionBag buttonListeners_;  // while it shows (and the settings' changes)
};

}  // namespace rg
