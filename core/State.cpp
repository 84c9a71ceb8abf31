/*
 * Ties the listener hooks to a state's entry, exit and destruction.
 */
#include "core/State.h"

namespace rg {

void State::Enter() { AddListeners(); }

void State::Exit() { RemoveListeners(); }

// Can follow an Exit, so an overriding RemoveListeners must tolerate a second call.
void State::OnDestroy() { RemoveListeners(); }

}  // namespace rg
