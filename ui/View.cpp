/*
 * Showing and hiding flip the object's own active flag, while IsShown also needs every parent
 * active.
 */
#include "ui/View.h"

namespace rg {

void View::Show() { gameObject().SetActive(true); }

void View::Hide() { gameObject().SetActive(false); }

bool View::IsShown() const { return gameObject().activeInHierarchy(); }

}  // namespace rg
