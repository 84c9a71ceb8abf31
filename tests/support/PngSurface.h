#pragma once
// Reads a PNG the game wrote back as an RGBA32 SDL surface for the look tests' pixel checks.
// Null with SDL's error set when the file is not a whole PNG picture; the caller frees it.

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/sdl/PngCodec.h"

namespace looktest {

inline SDL_Surface* LoadPng(const std::string& path) {
    engine::PngPicture picture;
    std::string error;
    if (!engine::ReadPngFile(path, picture, &error)) {
        SDL_SetError("%s", error.c_str());
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(
            static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
            picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4,
            static_cast<std::size_t>(picture.width) * 4);
    return surface;
}

}  // namespace looktest
