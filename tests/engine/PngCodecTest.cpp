// The PNG codec the screenshots and icons are written with: pixels come back exactly, and what
// is not a whole PNG picture is refused with a reason instead of being read as one.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl/PngCodec.h"

namespace {

// The factor 37 sets neighbouring bytes apart, and i / 7 keeps the run from repeating every 256
// bytes, so a swapped channel, row or alpha byte is likely to show. Byte 7 is 259 + 1 = 260,
// stored as 4. The cast comes first so that the product is worked out in size_t.
std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    return rgba;
}

TEST(PngCodec, KeepsEveryPixelAndItsAlpha) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{96, 54}}) {
        SCOPED_TRACE(w);
        const std::vector<std::uint8_t> rgba = Pattern(w, h);
        std::string png, error;
        ASSERT_TRUE(engine::EncodePng(w, h, rgba.data(), png, &error)) << error;
        // Skips the signature's first byte, which is 0x89 and not a letter.
        EXPECT_EQ(png.compare(1, 3, "PNG"), 0);
        engine::PngPicture back;
        ASSERT_TRUE(engine::DecodePng(png, back, &error)) << error;
        EXPECT_EQ(back.width, w);
        EXPECT_EQ(back.height, h);
        EXPECT_EQ(back.rgba, rgba);
    }
}

TEST(PngCodec, RefusesWhatIsNotAWholePicture) {
    const std::vector<std::uint8_t> rgba = Pattern(16, 16);
    std::string png, error;
    ASSERT_TRUE(engine::EncodePng(16, 16, rgba.data(), png, &error));
    std::string flipped = png;
    flipped[png.size() / 2] ^= 0x5a;  // inside the picture's data: its check fails
    const std::pair<const char*, std::string> faults[] = {
        {"empty", ""},
        {"not a PNG", "GIF89a and then some bytes"},
        {"cut in half", png.substr(0, png.size() / 2)},
        {"only the signature", png.substr(0, 8)},
        {"damaged data", flipped},
    };
    for (const auto& [what, bytes] : faults) {
        SCOPED_TRACE(what);
        engine::PngPicture out;
        // Cleared for each case, since text left by the one before would satisfy the check for a
        // reason.
        error.clear();
        EXPECT_FALSE(engine::DecodePng(bytes, out, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(out.rgba.empty());
    }
    // A zero side is refused although the pixel pointer is good, and the reason names the size
    // asked for.
    EXPECT_FALSE(engine::EncodePng(0, 5, rgba.data(), png, &error));
    EXPECT_NE(error.find("0 x 5"), std::string::npos) << error;
    engine::PngPicture out;
    // The path in the reason ties it to this call, as error still holds earlier text.
    EXPECT_FALSE(engine::ReadPngFile("/nonexistent/shot.png", out, &error));
    EXPECT_NE(error.find("/nonexistent/shot.png"), std::string::npos) << error;
}

}  // namespace
