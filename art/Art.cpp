#include "art/Art.h"

#include "art/BoardArt.h"
#include "art/ScreenArt.h"
#include "art/SoldierArt.h"

namespace rg::art {

void RegisterAllArt() {
    RegisterBlockArt();
    RegisterUnitArt();
    RegisterUiArt();
    RegisterScreenArt();
    RegisterBoardArt();
    RegisterSoldierArt();
}

}  // namespace rg::art
