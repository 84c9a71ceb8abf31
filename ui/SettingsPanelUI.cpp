#include "ui/SettingsPanelUI.h"

#include <array>
#include <cmath>
#include <fmt/format.h>

#include "common/BuildInfo.h"
#include "config/Texts.h"
#include "engine/core/GameObject.h"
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

// The controls table's rows by text key: the heading, then each control with its keys
// ("<key>Keys") and its controller buttons ("<key>Pad").
constexpr std::array<const char*, 5> kControls{"move", "rotate", "drop", "pause", "fullscreen"};

Box RowBox(float x, float y, Vec2 size) { return Box{{0.5f, 1.0f}, {x, y}, size}; }

// A row's name, left-aligned from the panel's inner edge.
engine::Text* RowLabel(engine::GameObject* panel, const std::string& name, const std::string& text, float y,
                       float width) {
    engine::Text* label = AddLabel(panel, name, text, kBodyFont, Box{{0.5f, 1.0f}, {-272, y}, {width, 64}, {0.0f, 0.5f}},
                                   true, engine::TextAnchor::MiddleLeft);
    label->wrap = false;
    return label;
}

SettingsService* Settings() { return SettingsService::Current(); }

}  // namespace

SettingsPanelUI* SettingsPanelUI::Build(engine::GameObject* parent) {
    engine::ModalPanel* modal = AddModalRoot(parent, "SettingsPanelUI");
    if (!modal) return nullptr;
    engine::GameObject* root = &modal->gameObject();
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
        engine::Image* fill = AddImage(p, key + "Fill", "", RowBox(20, y, {kTrackWidth, 26}), kFillColor);
        fill->cornerRadius = 13.0f;
        fill->fillMethod = engine::FillMethod::Horizontal;
        row.fill = fill;
        row.up = AddButton(p, key + "UpBtn", "+", ButtonColor::Blue, RowBox(160, y, {72, 72}));
        engine::Text* value = AddLabel(p, key + "Value", "100%", kBodyFont, RowBox(255, y, {100, 64}));
        value->wrap = false;
        row.value = value;
        return row;
    };
    auto switchRow = [&](const std::string& key, const std::string& text, float y, float width = 180.0f) {
        SwitchRow row;
        RowLabel(p, key + "Label", text, y, 300.0f);
        engine::Button* b =
            AddButton(p, key + "Btn", "", ButtonColor::Green, RowBox(200 - (width - 180.0f) / 2, y, {width, 84}), kBodyFont);
        row.button = b;
        row.label = ButtonLabel(*b);
        return row;
    };

    float y = kFirstRowY;
    ui->music_ = volumeRow("music", Tr("settings.music"), y);
    ui->effects_ = volumeRow("effects", Tr("settings.effects"), y -= kRowStep);
    ui->shake_ = switchRow("shake", Tr("settings.shake"), y -= kRowStep);
    ui->fullscreen_ = switchRow("fullscreen", Tr("settings.fullscreen"), y -= kRowStep);
    ui->language_ = switchRow("language", Tr("settings.language"), y -= kRowStep, 220.0f);

    // The controls table.
    y -= kRowStep;
    engine::Text* heading = AddLabel(p, "ControlsTitle", Tr("settings.controls"), kBodyFont, RowBox(0, y, {400, 56}));
    heading->bold = true;
    const float tableTop = y - 40.0f;
    constexpr float kLine = 44.0f;  // leaves the about line its own room above the close button
    const float tableHeight = kLine * static_cast<float>(kControls.size() + 1) + 16.0f;
    engine::Image* table = AddImage(p, "ControlsTable", "",
                                    Box{{0.5f, 1.0f}, {0, tableTop}, {600, tableHeight}, {0.5f, 1.0f}},
                                    Color::Hex(0x4A3222, 28));
    table->cornerRadius = 14.0f;
    table->raycastTarget = false;
    for (std::size_t i = 0; i <= kControls.size(); ++i) {
        const float rowY = tableTop - 8.0f - kLine * (static_cast<float>(i) + 0.5f);
        std::array<std::string, 3> texts;
        if (i == 0) {
            texts = {Tr("settings.controls.action"), Tr("settings.controls.keyboard"),
                     Tr("settings.controls.controller")};
        } else {
            const std::string key = fmt::format("settings.controls.{}", kControls[i - 1]);
            texts = {Tr(key), Tr(key + "Keys"), Tr(key + "Pad")};
        }
        constexpr std::array<std::pair<float, float>, 3> kColumns{{{-190.0f, 190.0f}, {10.0f, 210.0f}, {200.0f, 180.0f}}};
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            engine::Text* cell = AddLabel(p, fmt::format("Controls{}_{}", i, c), texts[c], kSmallFont,
                                          RowBox(kColumns[c].first, rowY, {kColumns[c].second, kLine}));
            cell->wrap = false;
            cell->bold = i == 0;
        }
    }

    // The about line: the version a bug report names.
    engine::Text* about = AddLabel(p, "AboutLine", Tr("settings.about", BuildInfo::VersionLine()), 22.0f,
                                   Box{{0.5f, 0.0f}, {0, 134}, {600, 34}});
    about->wrap = false;
    ui->close_ = AddButton(p, "closeBtn", Tr("settings.close"), ButtonColor::Yellow, Box{{0.5f, 0.0f}, {0, 72}, kHalfButton});
    const engine::Handle<SettingsPanelUI> self = ui;
    ui->listeners_ += modal->onDimClicked.Subscribe([self] {
        if (SettingsPanelUI* s = self.Get()) s->Hide();
    });
    return ui;
}

void SettingsPanelUI::OnEnable() {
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
    // Every change, made here or elsewhere while the panel shows (F11), redraws the rows.
    if (SettingsService* s = Settings()) buttonListeners_ += s->onChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void SettingsPanelUI::OnDisable() { buttonListeners_.Clear(); }

void SettingsPanelUI::ChangeVolume(bool music, float delta) {
    SettingsService* s = Settings();
    if (!s) return;
    const PlayerSettings& now = s->Get();
    if (music)
        s->SetMusicVolume(now.musicVolume + delta);
    else
        s->SetEffectsVolume(now.effectsVolume + delta);
}

void SettingsPanelUI::Refresh() {
    const SettingsService* s = Settings();
    const PlayerSettings shown = s ? s->Get() : PlayerSettings{};
    ShowVolume(music_, shown.musicVolume);
    ShowVolume(effects_, shown.effectsVolume);
    ShowSwitch(shake_, shown.screenShake);
    ShowSwitch(fullscreen_, shown.fullscreen);
    if (engine::Text* t = language_.label.Get()) t->SetText(CurrentLanguage() == Language::English ? "English" : "中文");
    if (engine::Button* b = language_.button.Get())
        if (engine::Image* face = b->GetComponent<engine::Image>()) face->artId = ButtonArt(ButtonColor::Blue);
    // Without a running game's settings nothing can change.
    for (const auto* b : {&music_.down, &music_.up, &effects_.down, &effects_.up, &shake_.button, &fullscreen_.button,
                          &language_.button})
        if (engine::Button* button = b->Get()) button->SetInteractable(s != nullptr);
    if (s) {
        if (engine::Button* b = music_.down.Get()) b->SetInteractable(shown.musicVolume > 0.0f);
        if (engine::Button* b = music_.up.Get()) b->SetInteractable(shown.musicVolume < 1.0f);
        if (engine::Button* b = effects_.down.Get()) b->SetInteractable(shown.effectsVolume > 0.0f);
        if (engine::Button* b = effects_.up.Get()) b->SetInteractable(shown.effectsVolume < 1.0f);
    }
}

void SettingsPanelUI::ShowVolume(const VolumeRow& row, float volume) {
    if (engine::Image* fill = row.fill.Get()) fill->SetFillAmount(volume);
    if (engine::Text* value = row.value.Get())
        value->SetText(fmt::format("{}%", static_cast<int>(std::lround(volume * 100.0f))));
}

void SettingsPanelUI::ShowSwitch(const SwitchRow& row, bool on) {
    if (engine::Text* label = row.label.Get()) label->SetText(Tr(on ? "settings.on" : "settings.off"));
    if (engine::Button* b = row.button.Get())
        if (engine::Image* face = b->GetComponent<engine::Image>()) face->artId = ButtonArt(on ? ButtonColor::Green : ButtonColor::Grey);
}

}  // namespace rg
