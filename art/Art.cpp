#include "art/Art.h"

namespace rg::art {

void RegisterAllArt() {
    RegisterBlockArt();
    RegisterUnitArt();
    RegisterUiArt();
}

}  // namespace rg::art
