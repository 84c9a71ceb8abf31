#include "art/Art.h"

#include "art/BaseArt.h"
#include "art/BoardArt.h"
#include "art/EffectArt.h"
#include "art/EnemyArt.h"
#include "art/HudArt.h"
#include "art/LaneArt.h"
#include "art/ResultArt.h"
#include "art/ScreenArt.h"
#include "art/SoldierArt.h"
#include "art/TitleArt.h"

namespace rg::art {

void RegisterAllArt() {
    RegisterBlockArt();
    RegisterUnitArt();
    RegisterUiArt();
    RegisterScreenArt();
    RegisterBoardArt();
    RegisterSoldierArt();
    RegisterEnemyArt();
    RegisterLaneArt();
    RegisterBaseArt();
    RegisterEffectArt();
    RegisterHudArt();
    RegisterPowerUpArt();
    RegisterGuideArt();
    RegisterBossArt();
    RegisterMenuArt();
    RegisterSkillArt();
    RegisterChestArt();
    RegisterTitleArt();
    RegisterResultArt();
}

}  // namespace rg::art
