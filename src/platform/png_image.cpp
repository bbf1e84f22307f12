// Writing and reading PNG files with libpng. libpng reports errors by
// longjmp, so the code between setjmp and the end of each call owns nothing
// that needs a destructor: buffers belong to the caller's frame.
#include "platform/png_image.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace pngfile {

namespace {

// The largest side we read: a picture we need is never near it, and it keeps
// a damaged header from asking for gigabytes.
constexpr png_uint_32 MAX_SIDE = 16384;

struct ErrorSink {
    char message[200];
};

[[noreturn]] void on_error(png_structp png, png_const_charp text) {
    auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
    if (sink != nullptr) {
        std::snprintf(sink->message, sizeof sink->message, "%s", text ? text : "libpng error");
    }
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// RAII for the stdio stream libpng reads from or writes to.
struct Stream {
    std::FILE* f = nullptr;
    ~Stream() {
        if (f) std::fclose(f);
    }
};

// The libpng part of a write. Returns false with sink filled on failure.
bool write_png(std::FILE* f, int width, int height, const std::uint8_t* indexes,
               const png_color* palette, png_bytep* rows, ErrorSink* sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, on_error, on_warning);
    if (png == nullptr) {
        std::snprintf(sink->message, sizeof sink->message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(sink->message, sizeof sink->message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    png_set_packing(png);  // one index a byte in, two a byte out
    for (int y = 0; y < height; ++y) {
        rows[y] = const_cast<png_bytep>(indexes + static_cast<std::size_t>(y) * width);
    }
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The libpng part of a read, into the caller's buffers.
bool read_png(std::FILE* f, RgbImage* image, std::vector<png_bytep>* rows, ErrorSink* sink) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, sink, on_error, on_warning);
    if (png == nullptr) {
        std::snprintf(sink->message, sizeof sink->message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(sink->message, sizeof sink->message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_user_limits(png, MAX_SIDE, MAX_SIDE);
    png_read_info(png, info);

    const png_byte type = png_get_color_type(png, info);
    const png_byte depth = png_get_bit_depth(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(w) * 3) {
        std::snprintf(sink->message, sizeof sink->message, "unexpected row layout");
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    image->width = static_cast<int>(w);
    image->height = static_cast<int>(h);
    image->rgb.assign(static_cast<std::size_t>(w) * h * 3, 0);
    rows->resize(h);
    for (png_uint_32 y = 0; y < h; ++y) {
        (*rows)[y] = image->rgb.data() + static_cast<std::size_t>(y) * w * 3;
    }
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool write_indexed(const char* path, int width, int height, std::span<const std::uint8_t> indexes,
                   std::span<const std::uint32_t, 16> palette, std::string& error) {
    if (path == nullptr || width <= 0 || height <= 0 || width > static_cast<int>(MAX_SIDE) ||
        height > static_cast<int>(MAX_SIDE)) {
        error = "bad picture size";
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(width) * height;
    if (indexes.size() < count) {
        error = "fewer pixels than the picture size";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (indexes[i] > 15) {
            error = "pixel value outside the 16 colours";
            return false;
        }
    }
    png_color colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i].red = static_cast<png_byte>(palette[i] >> 16);
        colours[i].green = static_cast<png_byte>(palette[i] >> 8);
        colours[i].blue = static_cast<png_byte>(palette[i]);
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));

    Stream out;
    out.f = std::fopen(path, "wb");
    if (out.f == nullptr) {
        error = std::string("cannot create ") + path + ": " + std::strerror(errno);
        return false;
    }
    ErrorSink sink{};
    if (!write_png(out.f, width, height, indexes.data(), colours, rows.data(), &sink)) {
        error = std::string("cannot write ") + path + ": " + sink.message;
        return false;
    }
    std::FILE* f = out.f;
    out.f = nullptr;
    if (std::fclose(f) != 0) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool read_rgb(const char* path, RgbImage& image, std::string& error) {
    image = RgbImage{};
    if (path == nullptr) {
        error = "no file name";
        return false;
    }
    Stream in;
    in.f = std::fopen(path, "rb");
    if (in.f == nullptr) {
        error = std::string("cannot open ") + path + ": " + std::strerror(errno);
        return false;
    }
    unsigned char signature[8];
    if (std::fread(signature, 1, 8, in.f) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        error = std::string(path) + ": not a PNG file";
        return false;
    }
    std::rewind(in.f);
    std::vector<png_bytep> rows;
    ErrorSink sink{};
    if (!read_png(in.f, &image, &rows, &sink)) {
        error = std::string(path) + ": " + sink.message;
        image = RgbImage{};
        return false;
    }
    return true;
}

}  // namespace pngfile
