#pragma once
// The battle HUD: the overlay of the stage scene, and the holder through which the game
// states reach the battle's panels (power-up menu, revive, pause, reminder, result, novice
// guide) and its pause button. It stores itself with the game manager when it starts. The
// battle state shows it on entry; it is destroyed with the stage scene. The wave counter and
// banners, the battle gold with its flying coins and the danger glow are built into the places
// "HudBar/WaveSlot", "HudBar/GoldSlot" and "DangerSlot".
//
// While active it follows, through the links the stage scene gives it, the wave spawner (day
// counter "第{0}/{1}天" and a banner for 3 seconds of game time), enemy deaths (a pooled coin
// effect "GoldParticle" flies from the kill to the gold icon; the counter catches up with the
// battle's gold when it lands) and the board's danger events (the red glow), and it answers the
// pause key. Becoming inactive hides the glow and drops every listener.
//
// The battle's banners (the wave banners, and what the stage scene adds under `bannerLayer`,
// the combo banner) lie behind every panel, and they wait in game time: while time stands
// still (a panel is up: the level-up offer, the pause, the revive, the result) the layer is
// see-through, and a banner that had time left shows it once the battle goes on.
//
// Lives in the stage scene, built shown by Build: it must be active to start and register.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "config/SoundName.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace rg {

class PausePanelUI;
class RemindUI;
class ReviveUI;
class StatisticUI;
class WaveAnimInfo;

// The next wave as the HUD previews it (the stage scene reads it from the wave spawner).
struct NextWaveView {
    int count = 0;
    std::string artId;  // the enemy kind's picture
    bool isBoss = false;
    float seconds = 0.0f;  // until its banner
};

class GameUI : public View {
public:
    // What `Build` and the stage scene set: the HUD's parts, the panels the game states drive
    // and the links to the battle.
    struct Tuning {
        // Wave, gold and danger displays.
        engine::Handle<engine::GameObject> LowHealthGlow;
        engine::Handle<engine::Text> waveText;
        engine::Handle<WaveAnimInfo> waveInfo;
        engine::Handle<WaveAnimInfo> bossInfo;
        // The layer of the battle's banners, behind the panels; hidden while time stands still.
        engine::Handle<engine::GameObject> bannerLayer;
        engine::Handle<engine::GameObject> coinTarget;
        engine::Handle<engine::Text> coinText;
        engine::Handle<engine::RectTransform> hudCanvasRectransform;
        // Panels and controls the game states drive.
        engine::Handle<View> powerUpMenu;
        engine::Handle<ReviveUI> reviveUI;
        engine::Handle<View> battleLevelUI;
        engine::Handle<engine::Button> pauseBtn;
        // The ×1/×2 switch beside the pause button (the player's double-speed setting).
        engine::Handle<engine::Button> speedBtn;
        engine::Handle<PausePanelUI> pausePanelUI;
        engine::Handle<RemindUI> remindUI;
        engine::Handle<StatisticUI> statisticUI;
        engine::Handle<View> NoviceGuide;
        engine::Handle<engine::GameObject> confettiParticle;
        // Plays the banners' sounds. Unset: silent.
        std::function<void(SoundName)> playSound;
        // What the HUD follows in the battle, handed in by the stage scene (the HUD knows neither the
        // board, the waves nor the stage manager): `followBattle` subscribes the HUD's handlers to the
        // battle's events into `into` each time the HUD becomes active, `battleGold` reads the
        // battle's gold. Unset: nothing is followed and the gold reads 0.
        std::function<void(GameUI& hud, engine::SubscriptionBag& into)> followBattle;
        std::function<int()> battleGold;
        // The next wave, or none after the last; unset: no preview.
        std::function<std::optional<NextWaveView>()> nextWave;
        // The preview under the day counter: the kind's picture, "×count" and the seconds left
        // ("首领" for a boss wave); hidden when no wave is to come.
        engine::Handle<engine::GameObject> nextWaveSlot;
        engine::Handle<engine::Image> nextWaveIcon;
        engine::Handle<engine::Text> nextWaveText;
    };
    Tuning tuning;

    // Coin effects made with the HUD: enough for the kills of a thick fight, so that the first
    // big clash does not stop to make more.
    static constexpr int InitialCoinEffects = 24;
    // Seconds of game time a wave banner stays up.
    static constexpr float BannerSeconds = 3.0f;
    // The day counter and the ordinary banner: day {0} of {1}.

    // Redraws the preview when what it says has changed (no text is made on other frames).
    void RefreshNextWave();
    // (Re)subscribes to the battle through `followBattle`, and to the pause key; runs whenever
    // the HUD becomes active, and again when the links are given to a HUD already active.
    void Follow();

    // The gold counter reads the stage manager's gold, one decimal with K and M.
    void RefreshGoldUI();
    // A wave has started (`currentWave` from 1): the day counter and the wave's banner.
    void OnRefreshCurrentWaveText(int currentWave, int waveAmount, bool isStrongEnemy, bool isBoss);
    // An enemy died at the world point `position`: a coin effect flies from there to the gold icon.
    void OnEnemyDieAddCoin(engine::Vec2 position, int maxHp);
    void ShowLowHealthGlow();
    void HideLowHealthGlow();
    // Turns double speed on or off (kept in the player's settings) and redraws the switch.
    void OnClickSpeedBtn();
    // Shows the switch as the setting stands: "×2" at double speed, else "×1".
    void RefreshSpeedButton();
    // A short "×2" toast when double speed is on; the stage scene calls it as the battle comes
    // out from under the loading cover.
    void SayDoubleSpeed();

    // The pause key (Esc, P, a controller's Start): taps the pause button, or the pause panel's
    // continue button while that panel is up, by the same rules as a finger (the settings
    // panel opened from the pause panel is closed first). True when tapped;
    // otherwise `error` (when given) says why not.
    bool OnPauseKey(std::string* error = nullptr);

    // The console's view of the HUD: day text, gold text, banners, glow and coins in flight.
    nlohmann::json ConsoleState() const;

    // Builds the HUD with its revive, pause, reminder and result panels under `parent` (the
    // stage's HUD canvas). Panels that later parts add go under "Panels", in front of the HUD;
    // the reminder stays in front of the pause panel.
    static GameUI* Build(engine::GameObject* parent);

protected:
    void Start() override;
    // Subscribes to the waves, the enemy deaths and the danger events.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The banners hide while time stands still.
    void LateUpdate() override;

private:
    engine::Sequence OrdinaryBanner(std::string text);
    engine::Sequence BossBanner(std::string text);
    void Play(SoundName sound) const;
    // Back to the pool, then the counter catches up.
    void OnCoinStopped(engine::GameObject& effect);

    engine::SubscriptionBag subscriptions;
    engine::SequenceHandle ordinaryBanner;
    engine::SequenceHandle bossBanner;
    int coinsInFlight = 0;
    // What the preview shows now: count, whole seconds, boss, shown.
    struct NextWaveShown {
        int count = -1, seconds = -1;
        bool boss = false, shown = false;
        bool operator==(const NextWaveShown&) const = default;
    } nextWaveShown;
};

}  // namespace rg
