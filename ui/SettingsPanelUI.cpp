/*
 * Builds the settings panel's widgets once, keeps handles to those that change, and links them to
 * the running `SettingsService`. A press goes to the service, whose change event calls `Refresh`,
 * and that redraws every row from the settings rather than from what was pressed. Button and
 * service listeners live from `OnEnable` to `OnDisable`. Rebinding a control adds one piece of
 * shared state, `waiting_`: `StartWaiting` sets it, `OnControl` consumes the next press,
 * `StopWaiting` clears it and `Refresh` draws it. It must change together with the input's
 * `capturingControl` flag.
 */
#include "ui/SettingsPanelUI.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "common/BuildInfo.h"
#include "config/Texts.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ControlBindings.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "platform/SettingsService.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

namespace {

using namespace ui;

constexpr Vec2 kPanelSize{640.0f, 1100.0f};
constexpr float kFirstRowY = -150.0f;  // from the panel's top edge
constexpr float kRowStep = 90.0f;
constexpr float kTrackWidth = 190.0f;
constexpr Color kTrackColor = Color::Hex(0x4A3222, 60);
constexpr Color kFillColor = Color::Hex(0x4A9BF0);

// The controls table's rows by text key, in InputAction order, then the fixed full-screen row.
constexpr std::array<const char*, engine::kBindableActionCount> kControls{"moveLeft", "moveRight", "rotate",
                                                                          "drop", "pause"};

// A box hung from the middle of the panel's top edge: x counts from the centre line and y is
// negative going down.
Box RowBox(float x, float y, Vec2 size) { return Box{{0.5f, 1.0f}, {x, y}, size}; }

// A row's name, left-aligned from the panel's inner edge.
engine::Text* RowLabel(engine::GameObject* panel, const std::string& name, const std::string& text, float y,
                       float width) {
    // The last pair puts the pivot on the label's left edge, so x is where the text starts: -272
    // lies 48 units inside the panel's left edge at -320, whatever the width.
    engine::Text* label =
        AddLabel(panel, name, text, kBodyFont, Box{{0.5f, 1.0f}, {-272, y}, {width, 64}, {0.0f, 0.5f}}, true,
                 engine::TextAnchor::MiddleLeft);
    label->wrap = false;
    return label;
}

// Null when no service is current, so each caller here tests the result.
SettingsService* Settings() { return SettingsService::Current(); }

}  // namespace

SettingsPanelUI* SettingsPanelUI::Build(engine::GameObject* parent) {
    engine::ModalPanel* modal = AddModalRoot(parent, "SettingsPanelUI");
    if (!modal) return nullptr;
    engine::GameObject* root = &modal->gameObject();
    // Switched off before the component is added and its handles are filled. `OnEnable` skips
    // empty handles, so running it too early would leave the buttons without listeners.
    root->SetActive(false);

    engine::Image* panel = AddPanel(root, "Panel", Centered(kPanelSize));
    engine::GameObject* p = &panel->gameObject();
    AddTitle(p, Tr("settings.title"));

    auto* ui = root->AddComponent<SettingsPanelUI>();

    auto volumeRow = [&](const std::string& key, const std::string& text, float y) {
        VolumeRow row;
        RowLabel(p, key + "Label", text, y, 120.0f);
        row.down = AddButton(p, key + "DownBtn", "−", ButtonColor::Blue, RowBox(-120, y, {72, 72}));
        AddImage(p, key + "Track", "", RowBox(20, y, {kTrackWidth, 26}), kTrackColor)->cornerRadius = 13.0f;
        // Same box as the track and added after it, so the bar covers the track from one side as
        // the fill amount grows.
        engine::Image* fill = AddImage(p, key + "Fill", "", RowBox(20, y, {kTrackWidth, 26}), kFillColor);
        fill->cornerRadius = 13.0f;
        fill->fillMethod = engine::FillMethod::Horizontal;
        row.fill = fill;
        row.up = AddButton(p, key + "UpBtn", "+", ButtonColor::Blue, RowBox(160, y, {72, 72}));
        // The text is only a placeholder; `Refresh` writes the real percentage when the panel is
        // enabled.
        engine::Text* value = AddLabel(p, key + "Value", "100%", kBodyFont, RowBox(255, y, {100, 64}));
        value->wrap = false;
        row.value = value;
        return row;
    };
    auto switchRow = [&](const std::string& key, const std::string& text, float y, float width = 180.0f) {
        SwitchRow row;
        RowLabel(p, key + "Label", text, y, 300.0f);
        // Shifts the centre by half the extra width so that all switches end at the same right
        // edge: width 180 gives 200 + 90 = 290, and width 220 gives 180 + 110 = 290.
        engine::Button* b = AddButton(p, key + "Btn", "", ButtonColor::Green,
                                      RowBox(200 - (width - 180.0f) / 2, y, {width, 84}), kBodyFont);
        row.button = b;
        row.label = ButtonLabel(*b);
        return row;
    };

    float y = kFirstRowY;
    // `y -= kRowStep` passes the lowered value, so the rows sit at -150, -240, -330, -420 and
    // -510. A row inserted here moves everything below it, the controls table included.
    ui->music_ = volumeRow("music", Tr("settings.music"), y);
    ui->effects_ = volumeRow("effects", Tr("settings.effects"), y -= kRowStep);
    ui->shake_ = switchRow("shake", Tr("settings.shake"), y -= kRowStep);
    ui->fullscreen_ = switchRow("fullscreen", Tr("settings.fullscreen"), y -= kRowStep);
    ui->language_ = switchRow("language", Tr("settings.language"), y -= kRowStep, 220.0f);

    // The controls table.
    y -= kRowStep;
    engine::Text* heading =
        AddLabel(p, "ControlsTitle", Tr("settings.controls"), kBodyFont, RowBox(0, y, {400, 56}));
    heading->bold = true;
    const float tableTop = y - 40.0f;
    constexpr float kLine = 44.0f;  // leaves the about line its own room above the close button
    // Room for the head, one line per command and the fixed full-screen line, plus 8 units of
    // padding above and below: with five commands, 44 * 7 + 16 = 324.
    const float tableHeight = kLine * static_cast<float>(kControls.size() + 2) + 16.0f;
    engine::Image* table =
        AddImage(p, "ControlsTable", "", Box{{0.5f, 1.0f}, {0, tableTop}, {600, tableHeight}, {0.5f, 1.0f}},
                 Color::Hex(0x4A3222, 28));
    table->cornerRadius = 14.0f;
    table->raycastTarget = false;
    // Centre and width of the action, keyboard and controller columns. They span -290 to -120,
    // -115 to 125 and 132 to 292, which keeps them inside the 600-wide table.
    constexpr std::array<std::pair<float, float>, 3> kColumns{
        {{-205.0f, 170.0f}, {5.0f, 240.0f}, {212.0f, 160.0f}}};
    auto cell = [&](const std::string& name, const std::string& text, std::size_t column, float rowY,
                    bool bold) {
        engine::Text* t = AddLabel(p, name, text, kSmallFont,
                                   RowBox(kColumns[column].first, rowY, {kColumns[column].second, kLine}));
        t->wrap = false;
        t->bold = bold;
    };
    auto rowY = [&](std::size_t i) { return tableTop - 8.0f - kLine * (static_cast<float>(i) + 0.5f); };
    cell("ControlsHead_0", Tr("settings.controls.action"), 0, rowY(0), true);
    cell("ControlsHead_1", Tr("settings.controls.keyboard"), 1, rowY(0), true);
    cell("ControlsHead_2", Tr("settings.controls.controller"), 2, rowY(0), true);
    // The index ties three things together: the text key, the slot in `bindings_` and the
    // `InputAction` value that `OnEnable` and `Refresh` cast it to. Reordering `kControls` alone
    // would put the wrong names beside the buttons.
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const float at = rowY(i + 1);
        const std::string key = kControls[i];
        cell("Controls_" + key, Tr("settings.controls." + key), 0, at, false);
        BindingRow& row = ui->bindings_[i];
        // Column 1 is the keyboard and column 2 the controller. The buttons are made 10 units
        // narrower and 5 lower than their cells, so neighbours keep a gap.
        for (std::size_t column : {std::size_t{1}, std::size_t{2}}) {
            engine::Button* b =
                AddButton(p, key + (column == 1 ? "KeysBtn" : "PadBtn"), "", ButtonColor::Blue,
                          RowBox(kColumns[column].first, at, {kColumns[column].second - 10.0f, kLine - 5.0f}),
                          kSmallFont);
            (column == 1 ? row.keys : row.pad) = b;
            (column == 1 ? row.keysLabel : row.padLabel) = ButtonLabel(*b);
        }
    }
    // The line after the last command. Its cells are plain labels, not buttons, so this panel
    // offers no way to rebind it.
    const float fixedY = rowY(kControls.size() + 1);
    cell("Controls_fullscreen", Tr("settings.controls.fullscreen"), 0, fixedY, false);
    cell("Controls_fullscreenKeys", Tr("settings.controls.fullscreenKeys"), 1, fixedY, false);
    cell("Controls_fullscreenPad", Tr("settings.controls.fullscreenPad"), 2, fixedY, false);

    // The about line: the version a bug report names.
    engine::Text* about = AddLabel(p, "AboutLine", Tr("settings.about", BuildInfo::VersionLine()), 22.0f,
                                   Box{{0.5f, 0.0f}, {0, 134}, {600, 34}});
    about->wrap = false;
    ui->close_ = AddButton(p, "closeBtn", Tr("settings.close"), ButtonColor::Yellow,
                           Box{{0.5f, 0.0f}, {0, 72}, kHalfButton});
    modal->backControl = ui->close_.Get();
    const engine::Handle<SettingsPanelUI> self = ui;
    // Subscribed once here and kept in `listeners_`, which `OnDisable` leaves alone. The handler
    // holds a handle instead of the bare pointer and does nothing if that no longer yields the
    // panel.
    ui->listeners_ += modal->onDimClicked.Subscribe([self] {
        if (SettingsPanelUI* s = self.Get()) s->Hide();
    });
    return ui;
}

// Subscribes afresh each time the panel is enabled and relies on `OnDisable` having dropped the
// previous set. Were the old listeners kept, a second showing would make one press of "+" move the
// volume by two steps.
void SettingsPanelUI::OnEnable() {
    // Wraps a button's action so that the click sound is played first, and skips a button whose
    // handle is empty.
    auto on = [this](const engine::Handle<engine::Button>& button, auto handler) {
        if (engine::Button* b = button.Get())
            buttonListeners_ += b->onClick.Subscribe([handler] {
                ScreenServices::Get().PlayBtnClick();
                handler();
            });
    };
    on(music_.down, [this] { ChangeVolume(true, -kVolumeStep); });
    on(music_.up, [this] { ChangeVolume(true, kVolumeStep); });
    on(effects_.down, [this] { ChangeVolume(false, -kVolumeStep); });
    on(effects_.up, [this] { ChangeVolume(false, kVolumeStep); });
    // The value to flip is read at the press, not at subscription, so a change made elsewhere in
    // the meantime is taken into account.
    on(shake_.button, [] {
        if (SettingsService* s = Settings()) s->SetScreenShake(!s->Get().screenShake);
    });
    on(fullscreen_.button, [] {
        if (SettingsService* s = Settings()) s->SetFullscreen(!s->Get().fullscreen);
    });
    on(language_.button, [this] {
        // The other of the language on screen (a run started with --lang may differ from the
        // setting, which then stays as it is: the switch is redrawn here).
        if (SettingsService* s = Settings())
            s->SetLanguage(CurrentLanguage() == Language::Chinese ? Language::English : Language::Chinese);
        Refresh();
    });
    on(close_, [this] { Hide(); });
    // `action` is captured by value because the handlers outlive the loop that made them.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const auto action = static_cast<engine::InputAction>(i);
        on(bindings_[i].keys, [this, action] { StartWaiting(action, engine::InputSource::Keyboard); });
        on(bindings_[i].pad, [this, action] { StartWaiting(action, engine::InputSource::Controller); });
    }
    // Hears every control pressed while the panel is enabled; `OnControl` ignores them unless a
    // cell waits.
    buttonListeners_ += world().input().onControlPressed.Subscribe(
        [this](engine::InputSource source, int code) { OnControl(source, code); });
    // Every change, made here or elsewhere while the panel shows (F11), redraws the rows.
    if (SettingsService* s = Settings()) buttonListeners_ += s->onChanged.Subscribe([this] { Refresh(); });
    // Catches up with changes made while the panel was disabled and had no listener on the
    // service.
    Refresh();
}

// The wait must end first: hiding the panel in the middle of one would otherwise leave
// `capturingControl` set with nobody listening to clear it.
void SettingsPanelUI::OnDisable() {
    StopWaiting();
    buttonListeners_.Clear();
}

// Replaces any wait already under way, so at most one cell waits, and the redraw returns the
// former cell to its normal look. Without settings it leaves before touching the input flag.
void SettingsPanelUI::StartWaiting(engine::InputAction action, engine::InputSource source) {
    if (!Settings()) return;
    waiting_ = Waiting{action, source};
    // The key chosen must not also press the focused control or pause the game.
    world().input().capturingControl = true;
    Refresh();
}

// Does nothing when no cell waits, so `OnDisable` may call it freely and the flag is cleared only
// after this panel has set it. `waiting_` is emptied before the redraw, which would otherwise
// still paint the cell as waiting.
void SettingsPanelUI::StopWaiting() {
    if (!waiting_) return;
    waiting_.reset();
    world().input().capturingControl = false;
    Refresh();
}

void SettingsPanelUI::OnControl(engine::InputSource source, int code) {
    if (!waiting_) return;
    // Tested before the source is compared, so Escape also cancels a wait for a pad button, and
    // Back one for a key. It follows that neither can be bound from this panel.
    const bool cancel = (source == engine::InputSource::Keyboard && code == engine::Key::Escape) ||
                        (source == engine::InputSource::Controller && code == engine::PadButton::Back);
    if (cancel) return StopWaiting();
    if (source != waiting_->source) return;  // a pad button for a keyboard cell, or the other way
    // A refused control is only logged. The wait ends either way, and the cell must be pressed
    // again for another try.
    if (SettingsService* s = Settings(); s && !s->BindControl(waiting_->action, source, code))
        engine::Log::Info("settings: {} cannot be given to {}", engine::ControlName(source, code),
                          engine::InputActionName(waiting_->action));
    StopWaiting();
}

// Joins the readable names of the codes with " / "; an empty list gives an empty text. The names
// "Left" and "A" become "← / A".
std::string SettingsPanelUI::ControlsText(engine::InputSource source, const std::vector<int>& codes) {
    static const std::pair<const char*, const char*> kShown[] = {
        {"Left", "←"},           {"Right", "→"},       {"Up", "↑"},           {"Down", "↓"},
        {"Escape", "Esc"},       {"Return", "Enter"},  {"Backspace", "⌫"},    {"LeftShift", "Shift"},
        {"RightShift", "Shift"}, {"LeftCtrl", "Ctrl"}, {"RightCtrl", "Ctrl"}, {"LeftAlt", "Alt"},
        {"RightAlt", "Alt"}};
    std::string text;
    for (int code : codes) {
        std::string name = engine::ControlName(source, code);
        // `rfind` with position 0 tests for a prefix. It is cut before the lookup below so that
        // pad names share the table: "PadUp" becomes "Up", then "↑".
        if (source == engine::InputSource::Controller && name.rfind("Pad", 0) == 0) name = name.substr(3);
        // The loop runs on after a match, so no replacement may equal a later entry's first name,
        // or the name would be replaced twice.
        for (const auto& [from, to] : kShown)
            if (name == from) name = to;
        // Kept out of the static table because its text depends on the language and has to be
        // looked up at each call.
        if (name == "Space") name = Tr("settings.controls.space");
        text += (text.empty() ? "" : " / ") + name;
    }
    return text;
}

// Hands the plain sum to the service. The range is respected through the buttons: `Refresh`
// disables the one that would step past 0 or 1.
void SettingsPanelUI::ChangeVolume(bool music, float delta) {
    SettingsService* s = Settings();
    if (!s) return;
    const PlayerSettings& now = s->Get();
    if (music)
        s->SetMusicVolume(now.musicVolume + delta);
    else
        s->SetEffectsVolume(now.effectsVolume + delta);
}

// Draws everything from one copy of the settings, or from default values when there is no service.
// It changes no setting, so the service's change event can call it without starting a loop.
void SettingsPanelUI::Refresh() {
    const SettingsService* s = Settings();
    const PlayerSettings shown = s ? s->Get() : PlayerSettings{};
    ShowVolume(music_, shown.musicVolume);
    ShowVolume(effects_, shown.effectsVolume);
    ShowSwitch(shake_, shown.screenShake);
    ShowSwitch(fullscreen_, shown.fullscreen);
    if (engine::Text* t = language_.label.Get())
        t->SetText(CurrentLanguage() == Language::English ? "English" : "中文");
    // `switchRow` builds every switch green, and `ShowSwitch` would write on or off here, so the
    // language button gets its text and its blue face separately.
    if (engine::Button* b = language_.button.Get())
        if (engine::Image* face = b->GetComponent<engine::Image>())
            face->artId = ButtonArt(ButtonColor::Blue);
    // Without a running game's settings nothing can change.
    for (const auto* b : {&music_.down, &music_.up, &effects_.down, &effects_.up, &shake_.button,
                          &fullscreen_.button, &language_.button})
        if (engine::Button* button = b->Get()) button->SetInteractable(s != nullptr);
    // The controls in force; the cell that waits says so.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const auto action = static_cast<engine::InputAction>(i);
        const BindingRow& row = bindings_[i];
        for (auto source : {engine::InputSource::Keyboard, engine::InputSource::Controller}) {
            const bool keys = source == engine::InputSource::Keyboard;
            // True for at most one cell: both the command and the device must match, since a row
            // has a cell for each device.
            const bool waits = waiting_ && waiting_->action == action && waiting_->source == source;
            if (engine::Text* t = (keys ? row.keysLabel : row.padLabel).Get())
                t->SetText(waits ? Tr("settings.controls.waiting")
                                 : ControlsText(source, shown.controls.Of(source, action)));
            if (engine::Button* b = (keys ? row.keys : row.pad).Get()) {
                b->SetInteractable(s != nullptr);
                if (engine::Image* face = b->GetComponent<engine::Image>())
                    face->artId = ButtonArt(waits ? ButtonColor::Yellow : ButtonColor::Blue);
            }
        }
    }
    // Has to follow the loop above, which enables all the volume buttons together; here the ones
    // at a limit are switched off again. At volume 0 only "+" works, at 1 only "−", and at 0.5
    // both.
    if (s) {
        if (engine::Button* b = music_.down.Get()) b->SetInteractable(shown.musicVolume > 0.0f);
        if (engine::Button* b = music_.up.Get()) b->SetInteractable(shown.musicVolume < 1.0f);
        if (engine::Button* b = effects_.down.Get()) b->SetInteractable(shown.effectsVolume > 0.0f);
        if (engine::Button* b = effects_.up.Get()) b->SetInteractable(shown.effectsVolume < 1.0f);
    }
}

// Rounds instead of truncating because repeated steps of 0.1 are not exact in floating point:
// 0.6999999 shows as 70%, where a plain cast would give 69%.
void SettingsPanelUI::ShowVolume(const VolumeRow& row, float volume) {
    if (engine::Image* fill = row.fill.Get()) fill->SetFillAmount(volume);
    if (engine::Text* value = row.value.Get())
        value->SetText(fmt::format("{}%", static_cast<int>(std::lround(volume * 100.0f))));
}

// The state is shown twice, by the word and by the face: green for on, grey for off.
void SettingsPanelUI::ShowSwitch(const SwitchRow& row, bool on) {
    if (engine::Text* label = row.label.Get()) label->SetText(Tr(on ? "settings.on" : "settings.off"));
    if (engine::Button* b = row.button.Get())
        if (engine::Image* face = b->GetComponent<engine::Image>())
            face->artId = ButtonArt(on ? ButtonColor::Green : ButtonColor::Grey);
}

}  // namespace rg
