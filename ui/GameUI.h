#pragma once
// The battle HUD: the overlay of the stage scene, and the holder through which the game
// states reach the battle's panels (power-up menu, revive, pause, reminder, result, novice
// guide) and its pause button. It stores itself with the game manager when it starts. The
// battle state shows it on entry; it is destroyed with the stage scene. The wave counter and
// banners, the battle gold with its flying coins and the danger glow are built into the places
// "HudBar/WaveSlot", "HudBar/GoldSlot" and "DangerSlot" by their own builders.
//
// Lives in the stage scene, built shown by Build: it must be active to start and register.

#include "engine/Object.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace rg {

class PausePanelUI;
class RemindUI;
class ReviveUI;
class StatisticUI;

class GameUI : public View {
public:
    // Wave, gold and danger displays.
    engine::Handle<engine::GameObject> LowHealthGlow;
    engine::Handle<engine::Text> waveText;
    engine::Handle<View> waveInfo;
    engine::Handle<View> bossInfo;
    engine::Handle<engine::GameObject> coinTarget;
    engine::Handle<engine::Text> coinText;
    engine::Handle<engine::RectTransform> hudCanvasRectransform;
    // Panels and controls the game states drive.
    engine::Handle<View> powerUpMenu;
    engine::Handle<ReviveUI> reviveUI;
    engine::Handle<View> battleLevelUI;
    engine::Handle<engine::Button> pauseBtn;
    engine::Handle<PausePanelUI> pausePanelUI;
    engine::Handle<RemindUI> remindUI;
    engine::Handle<StatisticUI> statisticUI;
    engine::Handle<View> NoviceGuide;
    engine::Handle<engine::GameObject> confettiParticle;

    // Builds the HUD with its revive, pause, reminder and result panels under `parent` (the
    // stage's HUD canvas). Panels that later parts add go under "Panels", in front of the HUD;
    // the reminder stays in front of the pause panel.
    static GameUI* Build(engine::GameObject* parent);

protected:
    void Start() override;
    void OnDisable() override;
};

}  // namespace rg
