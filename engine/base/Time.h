#pragma once
// The frame clock. The world writes it once at the start of every frame; everything else only
// reads it. `deltaTime` is scaled by `timeScale` (0 while the game is paused); the unscaled
// values keep running and serve waits that must go on during a pause.

namespace engine {

struct Time {
    static inline float deltaTime = 0.0f;          // game seconds of this frame
    static inline float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    static inline float timeScale = 1.0f;          // 0 pauses game time
    static inline double time = 0.0;               // game seconds since the world began
    static inline double unscaledTime = 0.0;       // real seconds since the world began
    static inline long long frameCount = 0;        // frames stepped so far
    static inline int targetFrameRate = 60;        // the app's frame cap

    // Back to the state of a new world (tests make many worlds in one process).
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        time = unscaledTime = 0.0;
        frameCount = 0;
        targetFrameRate = 60;
    }
};

}  // namespace engine
