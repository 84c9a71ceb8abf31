#pragma once
// The shop as the menu's screens use it: over the screen services' live record, saving through
// their "save now" after every purchase. Made at each purchase; it holds nothing between them.

#include "progression/Shop.h"
#include "ui/ScreenServices.h"

namespace rg {

inline Shop ScreenShop() {
    ScreenServices& services = ScreenServices::Get();
    return Shop(services.SaveData(), [&services] { services.SaveNow(); });
}

}  // namespace rg
