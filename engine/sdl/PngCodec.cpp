/*
 * Converts between 8-bit RGBA pixels and PNG bytes held in memory, with libpng doing the coding.
 * The encode and decode calls check their input, create libpng's structs, point its callbacks at a
 * PngStream on their own stack and hand over to a runner that holds the setjmp. An error in libpng
 * or in a callback records its message and jumps back to the runner, which returns false; the
 * caller then frees the structs and empties the output. File reading goes through the in-memory
 * decoder. In an Emscripten build each call just fails with one fixed message.
 */
#include "engine/sdl/PngCodec.h"

// The browser build has no libpng: a page's pictures come from its canvas.
#ifndef __EMSCRIPTEN__
#include <png.h>
#endif

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

#ifndef __EMSCRIPTEN__

namespace {

// The largest side either call accepts: far beyond any window, well inside libpng's limits.
constexpr int kMaxSide = 16384;

// What libpng's callbacks write to: the bytes so far and the first error it reported.
struct PngStream {
    std::string* out = nullptr;
    const std::string* in = nullptr;
    // Never exceeds in->size(), because Take checks what is left before it advances.
    std::size_t readAt = 0;
    std::string error;
};

// libpng requires that an error handler does not return, so this must end in the jump.
void OnError(png_structp png, png_const_charp message) {
    auto* stream = static_cast<PngStream*>(png_get_error_ptr(png));
    if (stream && stream->error.empty()) stream->error = message ? message : "libpng failed";
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* stream = static_cast<PngStream*>(png_get_io_ptr(png));
    stream->out->append(reinterpret_cast<const char*>(data), length);
}
void Flush(png_structp) {}

void Take(png_structp png, png_bytep data, png_size_t length) {
    auto* stream = static_cast<PngStream*>(png_get_io_ptr(png));
    // Comparing with the remainder cannot overflow as a sum could. With 100 bytes, 90 of them read
    // and 16 wanted, 10 < 16 ends the decode.
    if (stream->in->size() - stream->readAt < length) png_error(png, "the picture is cut short");
    std::memcpy(data, stream->in->data() + stream->readAt, length);
    stream->readAt += length;
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Runs libpng's encoder; kept apart from anything with a destructor, since an error jumps out.
bool RunEncoder(png_structp png, png_infop info, int width, int height, const std::uint8_t* rgba,
                std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The rows point straight into the caller's tightly packed pixels, top row first: at width 3,
    // row 2 starts at byte 24. The const_cast is only for libpng's signature, as writing reads
    // them.
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

// The picture and the row table belong to the caller, so a jump out of a half-read file skips no
// destructor here.
bool RunDecoder(png_structp png, png_infop info, PngPicture& out, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    // The signature test in DecodePng did not advance readAt, so libpng still reads those 8 bytes
    // itself.
    png_set_sig_bytes(png, 0);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Checked before pixel memory is requested; the largest picture accepted needs 16384 x 16384 x
    // 4 bytes, 1 GiB.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        png_error(png, "the picture's size is out of range");
    // Every colour type and depth becomes 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds opaque alpha only where there is none; png_set_expand has already turned tRNS
    // transparency into alpha.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // libpng fills this many bytes per row, so the w * 4 spacing below holds only if both agree.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) png_error(png, "unexpected row size");
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    rows.resize(h);
    // Taken once the buffer has its final size, since resizing it later would leave these pointers
    // dangling.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.rgba.data() + static_cast<std::size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its last pixel row still fails.
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

// A refused size or a failed start leaves `out` as it was; a failure during encoding leaves it
// empty.
bool EncodePng(int width, int height, const std::uint8_t* rgba, std::string& out, std::string* error) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !rgba)
        return Fail(error, "a " + std::to_string(width) + " x " + std::to_string(height) +
                               " picture cannot be encoded");
    PngStream stream;
    stream.out = &out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &stream, OnError, OnWarning);
    if (!png) return Fail(error, "libpng could not start");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return Fail(error, "libpng could not start");
    }
    png_set_write_fn(png, &stream, Append, Flush);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    // Append only adds, so bytes from an earlier picture must go first.
    out.clear();
    const bool ok = RunEncoder(png, info, width, height, rgba, rows);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        out.clear();
        return Fail(error, "PNG encoding failed: " + stream.error);
    }
    return true;
}

bool DecodePng(const std::string& bytes, PngPicture& out, std::string* error) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        return Fail(error, "not a PNG picture");
    PngStream stream;
    stream.in = &bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &stream, OnError, OnWarning);
    if (!png) return Fail(error, "libpng could not start");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Fail(error, "libpng could not start");
    }
    png_set_read_fn(png, &stream, Take);
    std::vector<png_bytep> rows;
    const bool ok = RunDecoder(png, info, out, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        // The size and some rows may already be filled in when the error strikes.
        out = PngPicture{};
        return Fail(error, "not a whole PNG picture: " + stream.error);
    }
    return true;
}

bool ReadPngFile(const std::string& path, PngPicture& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "'" + path + "' cannot be opened");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    if (!DecodePng(bytes, out, &why)) return Fail(error, "'" + path + "': " + why);
    return true;
}

#else

namespace {
bool NoPng(std::string* error) {
    if (error)
        *error = "this build reads and writes no PNG files (in a browser, the page's canvas is the picture)";
    return false;
}
}  // namespace

// These leave their output arguments untouched.
bool EncodePng(int, int, const std::uint8_t*, std::string&, std::string* error) { return NoPng(error); }
bool DecodePng(const std::string&, PngPicture&, std::string* error) { return NoPng(error); }
bool ReadPngFile(const std::string&, PngPicture&, std::string* error) { return NoPng(error); }

#endif

}  // namespace engine
