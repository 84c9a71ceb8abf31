#pragma once
// PNG pictures in memory, through libpng: the screenshots and the icons the game draws are
// encoded here, and the look tests read them back. Pixels are 8-bit RGBA, rows top down, packed
// (no padding between rows). Both calls are pure functions of their inputs and safe on any
// thread; libpng's own errors come back as text, never as a jump out of the caller.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

// Encodes `width` x `height` RGBA pixels as a PNG file's bytes into `out`. False with the reason
// in `error` for an empty or oversized picture or when libpng fails.
bool EncodePng(int width, int height, const std::uint8_t* rgba, std::string& out,
               std::string* error = nullptr);

// Reads a PNG file's bytes (any colour type and depth) as 8-bit RGBA. False with the reason in
// `error` when the bytes are not a whole PNG picture.
bool DecodePng(const std::string& bytes, PngPicture& out, std::string* error = nullptr);

// Reads the PNG file at `path`; false with the path and reason in `error`.
bool ReadPngFile(const std::string& path, PngPicture& out, std::string* error = nullptr);

}  // namespace engine
