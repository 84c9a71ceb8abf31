// rowguard_icon: renders one picture of the game's art to a square PNG, for the desktop icon
// made at build time. Runs without a display (SDL's offscreen video driver, software renderer).
//
//     rowguard_icon OUTPUT.png [SIZE] [ART_ID]     (SIZE 16..1024, default 256; ART_ID app_icon)

#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/Art.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"
#include "engine/sdl/SdlRenderBackend.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: rowguard_icon OUTPUT.png [SIZE] [ART_ID]\n");
        return 2;
    }
    const std::string output = argv[1];
    const int size = argc >= 3 ? std::atoi(argv[2]) : 256;
    const std::string artId = argc >= 4 ? argv[3] : "app_icon";
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "rowguard_icon: size %s is not 16..1024\n", argc >= 3 ? argv[2] : "");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    rg::art::RegisterAllArt();
    if (!engine::ArtRegistry::Has(artId)) {
        std::fprintf(stderr, "rowguard_icon: no art named '%s'\n", artId.c_str());
        return 1;
    }
    engine::SdlRenderOptions options;
    options.title = "rowguard_icon";
    options.width = size;
    options.height = size;
    options.vsync = false;
    options.resizable = false;
    options.hidden = true;
    options.software = true;
    std::string error;
    auto backend = engine::SdlRenderBackend::Create(options, &error);
    if (!backend) {
        std::fprintf(stderr, "rowguard_icon: no renderer: %s\n", error.c_str());
        return 1;
    }

    // The art is drawn y up on a unit square; the output is pixels, y down.
    const float s = static_cast<float>(size);
    engine::DrawList list;
    list.Translate({s * 0.5f, s * 0.5f});
    list.Scale(engine::Vec2{s * 0.96f, -s * 0.96f});
    engine::ArtContext context;
    context.size = {1.0f, 1.0f};
    context.pixelsPerUnit = s;
    engine::ArtRegistry::Draw(artId, list, context);

    // The frame once on screen, then again on a transparent ground for the picture.
    backend->BeginFrame(engine::Color{0, 0, 0, 0});
    backend->Submit(list);
    backend->EndFrame();
    if (!backend->SaveScreenshot(list, engine::Color{0, 0, 0, 0}, output, &error)) {
        std::fprintf(stderr, "rowguard_icon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
