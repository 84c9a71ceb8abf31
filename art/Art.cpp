#include "art/Art.h"

#include "art/ScreenArt.h"

namespace rg::art {

void RegisterAllArt() {
    RegisterBlockArt();
    RegisterUnitArt();
    RegisterUiArt();
    RegisterScreenArt();
}

}  // namespace rg::art
