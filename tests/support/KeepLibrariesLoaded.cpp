// Keeps every shared library the test process loads mapped until it exits, in sanitizer builds.
//
// SDL opens the video driver (Mesa's), the sound plugins and their helpers with dlopen and
// closes them again when a test shuts its window or mixer down. What those libraries keep for
// the process is then reported by the leak checker at exit, from a module it can no longer name,
// so no suppression can match it, and the report would drown a leak of the game's own. With the
// libraries left in place, what they keep stays reachable from their globals and is not a leak;
// a leak in the game's code still is. A definition in the executable wins over the C library's
// for every library the process loads, SDL's and Mesa's included.

#include "engine/base/Sanitizer.h"

#if ROWGUARD_ADDRESS_SANITIZER
// Leaves the library loaded and answers success, as the real call does for a handle that is
// still in use elsewhere.
extern "C" int dlclose(void*) { return 0; }
#endif
