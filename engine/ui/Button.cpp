/*
 * Turns the OnClicked hook into a call to onClick's listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnClicked() { onClick.Invoke(); }

}  // namespace engine
