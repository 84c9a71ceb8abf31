#pragma once
// The drawable area of the window in pixels. The app writes it once per frame (before the
// world steps) from the renderer's output size; cameras, canvases and fingers read it.
// Headless runs keep the portrait reference size unless a test sets another one.

namespace engine {

struct Screen {
    static inline int width = 720;
    static inline int height = 1280;
    static inline float pixelRatio = 1;  // drawable pixels per window point (high-DPI displays)
};

}  // namespace engine
