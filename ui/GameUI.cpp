/*
 * Connects the battle's events to the HUD's texts, pictures and panels, which it reaches through
 * handles in `tuning` that may be empty; a part that is missing is skipped. Build makes the object
 * tree and fills those handles, and Follow subscribes to the battle links given from outside. Wave
 * starts and kills arrive as events, while the next-wave preview is polled from Update. A kill
 * borrows a coin effect from the pool, and OnCoinStopped gives it back and redraws the gold.
 * Banners are sequences that show, wait and hide themselves again.
 */
#include "ui/GameUI.h"

#include <fmt/format.h>

#include <cmath>

#include "art/HudArt.h"
#include "config/Texts.h"
#include "engine/anim/Tween.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/SettingsService.h"
#include "platform/ToastMessage.h"
#include "ui/CoinFly.h"
#include "ui/DangerGlow.h"
#include "ui/PausePanelUI.h"
#include "ui/RemindUI.h"
#include "ui/ReviveUI.h"
#include "ui/ScreenServices.h"
#include "ui/SettingsPanelUI.h"
#include "ui/StatisticUI.h"
#include "ui/StringUtils.h"
#include "ui/UiBuilders.h"
#include "ui/WaveAnimInfo.h"

namespace rg {

// The banners are put away here so that they stay unseen until a wave starts, and the gold text is
// given its first value.
void GameUI::Start() {
    ScreenServices::Get().RegisterGameUI(*this);
    // The arrows steer the piece: keys reach the battle screen's controls only in its panels.
    const engine::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    // The canvas is looked up on the topmost object, hence the climb through the parents; if that
    // object has none, the focus rule is left as it was.
    if (auto* canvas = root->GetComponent<engine::Canvas>()) canvas->focusOnlyInPanels = true;
    if (WaveAnimInfo* banner = tuning.waveInfo.Get()) banner->Hide();
    if (WaveAnimInfo* banner = tuning.bossInfo.Get()) banner->Hide();
    RefreshGoldUI();
}

void GameUI::SayDoubleSpeed() {
    const SettingsService* settings = SettingsService::Current();
    if (settings && settings->Get().doubleSpeed)
        ToastMessage::ShowBeside(gameObject(), Tr("battle.doubleSpeed"));
}

void GameUI::OnEnable() { Follow(); }

void GameUI::Follow() {
    // Dropping the old listeners first makes Follow repeatable: without it a second call would
    // handle each kill and key press twice. It also comes before the active check, so a call on an
    // inactive HUD leaves no listeners behind.
    subscriptions.Clear();
    if (!isActiveAndEnabled()) return;
    if (tuning.followBattle) tuning.followBattle(*this, subscriptions);
    subscriptions += world().input().onActionPressed.Subscribe([this](engine::InputAction action) {
        if (action != engine::InputAction::Pause) return;
        // While a panel shows, the key is its back key (the event system presses it).
        const engine::EventSystem* events = engine::EventSystem::Of(world());
        if (!events || !events->ModalShownBefore()) OnPauseKey();
    });
    // The handlers capture `this` directly, which holds because OnDisable clears the bag they live
    // in.
    if (engine::Button* b = tuning.speedBtn.Get())
        subscriptions += b->onClick.Subscribe([this] { OnClickSpeedBtn(); });
    RefreshSpeedButton();
    // Coins that were cut short while the HUD was away still count.
    if (tuning.battleGold) RefreshGoldUI();
}

// Works without `error`, which is written only when given. Closing the settings counts as success
// but leaves the pause panel up, so it takes another call to tap the continue button.
bool GameUI::OnPauseKey(std::string* error) {
    engine::EventSystem* events = engine::EventSystem::Of(world());
    if (!events) {
        if (error) *error = "no user interface is up";
        return false;
    }
    // The key taps what a finger would: the continue button while the pause panel is up, else
    // the pause button, each only when a player could tap it now (shown, enabled, uncovered),
    // and only the game state that listens to it acts.
    engine::Button* target = nullptr;
    if (PausePanelUI* panel = tuning.pausePanelUI.Get(); panel && panel->IsShown()) {
        // The settings opened from the pause panel close first, as their close button would.
        if (View* settings = panel->settingsPanel.Get(); settings && settings->IsShown()) {
            settings->Hide();
            return true;
        }
        target = panel->continueBtn.Get();
    } else
        target = tuning.pauseBtn.Get();
    if (!target) {
        if (error) *error = "the battle screen has no pause button";
        return false;
    }
    // Going through the event system instead of calling a handler keeps the finger's rules; its
    // answer and its reason for a refusal are passed on unchanged.
    return events->Click(&target->gameObject(), error);
}

void GameUI::OnClickSpeedBtn() {
    ScreenServices::Get().PlayBtnClick();
    if (SettingsService* settings = SettingsService::Current())
        settings->SetDoubleSpeed(!settings->Get().doubleSpeed);
    // Redraws from the stored setting and not from the click, so the switch keeps showing the
    // truth when there was no settings service to change.
    RefreshSpeedButton();
}

// Without a settings service the switch reads ×1 in blue and cannot be pressed, since there would
// be nowhere to keep the choice.
void GameUI::RefreshSpeedButton() {
    engine::Button* b = tuning.speedBtn.Get();
    if (!b) return;
    const SettingsService* settings = SettingsService::Current();
    const bool fast = settings && settings->Get().doubleSpeed;
    if (engine::Text* label = ui::ButtonLabel(*b)) label->SetText(fast ? "×2" : "×1");
    if (engine::Image* face = b->GetComponent<engine::Image>())
        face->artId = ui::ButtonArt(fast ? ui::ButtonColor::Yellow : ui::ButtonColor::Blue);
    b->SetInteractable(settings != nullptr);
}

void GameUI::OnDisable() {
    // A new battle must not start with the glow of the last one.
    HideLowHealthGlow();
    subscriptions.Clear();
}

void GameUI::ShowLowHealthGlow() {
    if (engine::GameObject* glow = tuning.LowHealthGlow.Get()) glow->SetActive(true);
}

void GameUI::HideLowHealthGlow() {
    if (engine::GameObject* glow = tuning.LowHealthGlow.Get()) glow->SetActive(false);
}

// Always reads the battle's current total instead of adding to the shown number, so a coin effect
// that was cut short or landed late cannot make the counter drift.
void GameUI::RefreshGoldUI() {
    engine::Text* text = tuning.coinText.Get();
    if (!text) return;
    text->SetText(StringUtils::FormatCurrency(tuning.battleGold ? tuning.battleGold() : 0, 1));
}

void GameUI::Play(SoundName sound) const {
    if (tuning.playSound) tuning.playSound(sound);
}

void GameUI::OnRefreshCurrentWaveText(int currentWave, int waveAmount, bool isStrongEnemy, bool isBoss) {
    const std::string day = Tr("battle.day", currentWave, waveAmount);
    if (engine::Text* text = tuning.waveText.Get()) {
        text->SetText(day);
        // The day pill waits for the first day.
        if (engine::GameObject* slot = text->gameObject().parent()) slot->SetActive(true);
    }
    if (isStrongEnemy || isBoss) {
        // The running sequence is stopped before a new one starts, or its ending would hide the
        // new banner early: with waves at 0 and 2 seconds, the first would close the second's
        // banner at 3, after one second. When both flags are set, the strong enemy's text wins.
        StopSequence(bossBanner);
        bossBanner = StartSequence(BossBanner(Tr(isStrongEnemy ? "battle.strongEnemy" : "battle.boss")));
    } else {
        StopSequence(ordinaryBanner);
        ordinaryBanner = StartSequence(OrdinaryBanner(day));
    }
}

// The text is taken by value because a coroutine keeps its parameters in its own frame, where a
// reference could outlive the caller's string.
engine::Sequence GameUI::BossBanner(std::string text) {
    Play(SoundName::FinalBossComing);
    // The strong wave takes the screen from an ordinary banner still showing.
    StopSequence(ordinaryBanner);
    // Stopping the ordinary sequence also cancels the hide at its end, so its banner has to be
    // hidden here by hand.
    if (WaveAnimInfo* banner = tuning.waveInfo.Get()) banner->Hide();
    if (WaveAnimInfo* banner = tuning.bossInfo.Get()) {
        banner->SetText(text);
        banner->Show();
    }
    co_await engine::WaitSeconds(BannerSeconds);
    // The handle is read again after the wait, because the banner may have been destroyed in those
    // seconds.
    if (WaveAnimInfo* banner = tuning.bossInfo.Get()) banner->Hide();
}

engine::Sequence GameUI::OrdinaryBanner(std::string text) {
    if (WaveAnimInfo* banner = tuning.waveInfo.Get()) {
        banner->SetText(text);
        banner->Show();
    }
    Play(SoundName::WaveRemind);
    co_await engine::WaitSeconds(BannerSeconds);
    if (WaveAnimInfo* banner = tuning.waveInfo.Get()) banner->Hide();
}

// Prepares a pooled effect completely and enables it last. Parent, place, target and callback may
// all be left over from an earlier kill, so each is set again here.
void GameUI::OnEnemyDieAddCoin(engine::Vec2 position, int /*maxHp*/) {
    engine::RectTransform* layer = tuning.hudCanvasRectransform.Get();
    if (!layer) return;
    engine::GameObject* effectObject = world().pool().Get(CoinFly::PoolTag);
    if (!effectObject) return;
    auto* effect = effectObject->GetComponent<CoinFly>();
    auto* rect = effectObject->GetComponent<engine::RectTransform>();
    if (!effect || !rect) {
        // An object without the needed components goes straight back, so that the pool does not
        // lose it.
        world().pool().Return(effectObject);
        return;
    }
    effectObject->SetParent(&layer->gameObject(), false);
    // The kill seen through the main camera, as a point of the coin layer.
    const engine::Canvas* canvas = layer->canvas();
    const engine::Vec2 canvasPoint = canvas ? canvas->WorldToCanvasPoint(position) : position;
    // CanvasToLocal measures from the layer's pivot, so both anchors are put on that pivot; the
    // anchored position then has the same origin and needs no further offset.
    rect->anchorMin = layer->pivot;
    rect->anchorMax = layer->pivot;
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = layer->CanvasToLocal(canvasPoint);
    effectObject->transform().localPosition = {};
    effect->attractionTarget = tuning.coinTarget;
    // A weak handle instead of `this`: the effect belongs to the world's pool and can outlast the
    // HUD, in which case the callback does nothing.
    engine::Handle<GameUI> self = this;
    effect->onStop = [self](CoinFly& stopped) {
        if (GameUI* hud = self.Get()) hud->OnCoinStopped(stopped.gameObject());
    };
    // Enabling starts the burst at once, so everything above must already be in place.
    effectObject->SetActive(true);
}

// Called from inside the effect's own Stop, as its final step. The effect is returned first and
// not touched again afterwards.
void GameUI::OnCoinStopped(engine::GameObject& effect) {
    world().pool().Return(&effect);
    RefreshGoldUI();
    // The gold icon swells as the coins land in it.
    if (engine::GameObject* icon = tuning.coinTarget.Get()) {
        // Kills often land close together. Ending the earlier tween keeps two of them from pulling
        // at one scale, and setting 1.3 outright keeps the swelling from adding up.
        world().tweens().KillTweensOf(icon);
        icon->transform().localScale = {1.3f, 1.3f};
        // OutBack overshoots its goal, so the icon dips slightly below full size before it settles
        // at 1.
        world().tweens().DoScale(icon->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    }
}

void GameUI::Update() { RefreshNextWave(); }

void GameUI::LateUpdate() {
    engine::GameObject* layer = tuning.bannerLayer.Get();
    auto* group = layer ? layer->GetComponent<engine::CanvasGroup>() : nullptr;
    // Only the opacity changes, not the active state, so each banner keeps its own shown state and
    // its sequence is left alone. The value is written every frame, which brings the layer back as
    // soon as time runs again.
    if (group) group->SetAlpha(engine::Time::timeScale > 0.0f ? 1.0f : 0.0f);
}

// Polled every frame, but it compares what would be shown with what is shown and returns early
// when they match, so a countdown makes new text about once a second.
void GameUI::RefreshNextWave() {
    const std::optional<NextWaveView> next = tuning.nextWave ? tuning.nextWave() : std::nullopt;
    NextWaveShown now;
    // Rounded up, so 2.1 seconds reads 3 and the preview reaches 0 only when no time is left.
    // Without a next wave `now` keeps its defaults, which equal the initial `nextWaveShown`, so
    // the slot built hidden needs no work.
    if (next) now = {next->count, static_cast<int>(std::ceil(next->seconds)), next->isBoss, true};
    if (now == nextWaveShown) return;
    nextWaveShown = now;
    if (engine::GameObject* slot = tuning.nextWaveSlot.Get()) slot->SetActive(now.shown);
    if (!now.shown) return;
    // Reading `next` is valid here because `now.shown` is true only when it holds a value.
    if (engine::Image* icon = tuning.nextWaveIcon.Get()) icon->artId = next->artId;
    if (engine::Text* text = tuning.nextWaveText.Get()) {
        text->text = Tr(now.boss ? "battle.nextBoss" : "battle.nextWave", now.count, now.seconds);
        text->color = now.boss ? engine::Color::Hex(0xFF7A6B) : engine::Color::Hex(0xFFFFFF);
    }
}

nlohmann::json GameUI::ConsoleState() const {
    auto textOf = [](const engine::Handle<engine::Text>& text) {
        return text.Get() ? text.Get()->text : std::string();
    };
    // A hidden banner gives null and not its old text, which stays in the label after hiding.
    auto bannerOf = [](const engine::Handle<WaveAnimInfo>& banner) -> nlohmann::json {
        const WaveAnimInfo* b = banner.Get();
        if (!b || !b->IsShown() || !b->waveInfo.Get()) return nullptr;
        return b->waveInfo.Get()->text;
    };
    int coins = 0;
    if (const engine::RectTransform* layer = tuning.hudCanvasRectransform.Get()) {
        for (const engine::GameObject* child : layer->gameObject().children()) {
            const CoinFly* effect = child->GetComponent<CoinFly>();
            // Counts effects, not single coins: one kill with six coins in the air adds 1. Idle
            // effects that still sit under the layer are left out.
            if (effect && child->activeInHierarchy() && effect->isPlaying()) ++coins;
        }
    }
    // The glow is reported only if its parents are active too, while the preview looks at its own
    // slot alone, so the two can differ while the HUD is hidden.
    const engine::GameObject* glow = tuning.LowHealthGlow.Get();
    const engine::GameObject* nextSlot = tuning.nextWaveSlot.Get();
    return nlohmann::json{
        {"wave", textOf(tuning.waveText)},
        {"nextWave", nextSlot && nextSlot->activeSelf() ? nlohmann::json(textOf(tuning.nextWaveText))
                                                        : nlohmann::json(nullptr)},
        {"gold", textOf(tuning.coinText)},
        {"waveBanner", bannerOf(tuning.waveInfo)},
        {"bossBanner", bannerOf(tuning.bossInfo)},
        {"dangerGlow", glow && glow->activeInHierarchy()},
        {"speed", tuning.speedBtn.Get() && ui::ButtonLabel(*tuning.speedBtn.Get())
                      ? ui::ButtonLabel(*tuning.speedBtn.Get())->text
                      : ""},
        {"coinsInFlight", coins}};
}

// Builds the tree in drawing order, later siblings in front, so moving a block changes what covers
// what. Returns null if the root cannot be made.
GameUI* GameUI::Build(engine::GameObject* parent) {
    using namespace ui;
    engine::GameObject* root = AddStretchNode(parent, "GameUI");
    if (!root) return nullptr;
    // The probe id tells whether the HUD pictures are registered already, so building another HUD
    // does not register them again.
    if (!engine::ArtRegistry::Has(art::HudArtProbeId)) art::RegisterHudArt();

    // Back to front: the danger glow, the top bar, the banners, the flying coins, the panels.
    engine::GameObject* dangerSlot = AddStretchNode(root, "DangerSlot");
    DangerGlow* glow = DangerGlow::Build(dangerSlot);

    engine::GameObject* bar = AddNode(root, "HudBar", Box{{0.5f, 1.0f}, {0, -60}, {720, 120}});
    engine::GameObject* goldSlot = AddNode(bar, "GoldSlot", Box{{0.0f, 0.5f}, {130, 0}, {220, 80}});
    // The bar's pictures take no touches, so they cannot steal a tap from the controls.
    AddImage(goldSlot, "GoldPill", "hud_gold_pill", Centered({220, 70}))->raycastTarget = false;
    engine::Image* coinIcon =
        AddImage(goldSlot, "coinIcon", "icon_coin", Box{{0.0f, 0.5f}, {34, 0}, {66, 66}});
    coinIcon->raycastTarget = false;
    engine::Text* gold =
        AddLabel(goldSlot, "coinText", "0", 40.0f, Box{{0.0f, 0.5f}, {134, 2}, {140, 60}}, false);
    gold->bold = true;
    gold->outline = 3.0f;
    gold->wrap = false;

    engine::GameObject* waveSlot = AddNode(bar, "WaveSlot", Box{{0.5f, 0.5f}, {0, 0}, {240, 80}});
    AddImage(waveSlot, "WavePill", "hud_wave_pill", Centered({240, 76}))->raycastTarget = false;
    engine::Text* wave = AddLabel(waveSlot, "waveText", "", 40.0f, Centered({220, 64}, {0, 2}), false);
    wave->bold = true;
    wave->outline = 3.0f;
    wave->wrap = false;
    // OnRefreshCurrentWaveText shows this slot as the direct parent of `waveText`; putting another
    // object between them would leave the pill hidden.
    waveSlot->SetActive(false);

    // The next wave's preview under the day counter.
    engine::GameObject* nextSlot = AddNode(bar, "NextWaveSlot", Box{{0.5f, 0.5f}, {0, -66}, {270, 44}});
    engine::Image* nextBack = AddImage(nextSlot, "Back", "", Centered({270, 44}), Color::Hex(0x1E2233, 170));
    nextBack->cornerRadius = 22.0f;
    nextBack->raycastTarget = false;
    engine::Image* nextIcon = AddImage(nextSlot, "nextWaveIcon", "", Box{{0.0f, 0.5f}, {30, 0}, {40, 40}});
    nextIcon->preserveAspect = true;
    nextIcon->raycastTarget = false;
    engine::Text* nextText =
        AddLabel(nextSlot, "nextWaveText", "", 24.0f, Box{{0.0f, 0.5f}, {56, 1}, {206, 40}, {0.0f, 0.5f}},
                 false, engine::TextAnchor::MiddleLeft);
    nextText->wrap = false;
    // Hidden to match the initial `nextWaveShown`; if it started visible, a battle without a next
    // wave would never hide it.
    nextSlot->SetActive(false);

    engine::Button* pause =
        AddIconButton(bar, "pauseBtn", "icon_pause", Box{{1.0f, 0.5f}, {-64, 0}, {88, 88}});
    engine::Button* speed =
        AddButton(bar, "speedBtn", "×1", ButtonColor::Blue, Box{{1.0f, 0.5f}, {-172, 0}, {100, 80}}, 34.0f);

    engine::GameObject* banners = AddStretchNode(root, "BannerLayer");
    auto* bannerGroup = banners->AddComponent<engine::CanvasGroup>();
    // The banner layer spans the whole screen, so without this it could catch taps meant for what
    // lies behind it.
    bannerGroup->SetBlocksRaycasts(false);
    WaveAnimInfo* ordinary = WaveAnimInfo::Build(banners, "waveInfo", "hud_banner_wave", -300.0f);
    WaveAnimInfo* strong = WaveAnimInfo::Build(banners, "bossInfo", "hud_banner_boss", -300.0f);
    // Stretched like the HUD itself, and placed after the bar so that coins pass in front of the
    // gold pill and the icon they fly to, yet behind the panels.
    engine::GameObject* coinLayer = AddStretchNode(root, "CoinLayer");

    engine::GameObject* panels = AddStretchNode(root, "Panels");
    ReviveUI* revive = ReviveUI::Build(panels);
    StatisticUI* result = StatisticUI::Build(panels);
    PausePanelUI* pausePanel = PausePanelUI::Build(panels);
    SettingsPanelUI* settings = SettingsPanelUI::Build(panels);
    // OnPauseKey finds the open settings through this link. The settings panel is built after the
    // pause panel so that it appears in front of it.
    if (pausePanel) pausePanel->settingsPanel = settings;
    RemindUI* remind = RemindUI::Build(panels);

    engine::ObjectPool& pool = root->world().pool();
    // The pool belongs to the world and may know this tag from an earlier HUD, so the effects are
    // registered only once.
    if (!pool.IsRegistered(CoinFly::PoolTag))
        pool.Register(CoinFly::PoolTag, CoinFly::Create, InitialCoinEffects, true);

    // The handles are filled after the component is added, so anything that runs during the adding
    // sees an empty `tuning`. Follow copes with that, and calling it again once the links are set
    // picks up the button and the battle.
    auto* ui = root->AddComponent<GameUI>();
    ui->tuning.LowHealthGlow = glow ? &glow->gameObject() : nullptr;
    ui->tuning.waveText = wave;
    ui->tuning.nextWaveSlot = nextSlot;
    ui->tuning.nextWaveIcon = nextIcon;
    ui->tuning.nextWaveText = nextText;
    ui->tuning.waveInfo = ordinary;
    ui->tuning.bossInfo = strong;
    ui->tuning.bannerLayer = banners;
    // The icon serves twice: the coins aim at its pivot, and OnCoinStopped makes it swell.
    ui->tuning.coinTarget = &coinIcon->gameObject();
    ui->tuning.coinText = gold;
    ui->tuning.hudCanvasRectransform = coinLayer->GetComponent<engine::RectTransform>();
    ui->tuning.pauseBtn = pause;
    ui->tuning.speedBtn = speed;
    ui->tuning.reviveUI = revive;
    ui->tuning.statisticUI = result;
    ui->tuning.pausePanelUI = pausePanel;
    ui->tuning.remindUI = remind;
    return ui;
}

}  // namespace rg
