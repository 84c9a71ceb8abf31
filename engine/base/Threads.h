#pragma once
// Whether this build can start threads. A browser page built without shared memory cannot:
// work that elsewhere runs on a thread of its own runs on the main thread there, at a moment
// that blocks nothing that is waiting for it.

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace engine
