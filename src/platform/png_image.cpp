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
// The largest file we read whole: far more than any picture of that size
// compresses to in practice.
constexpr std::size_t MAX_FILE = 256u << 20;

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

// RAII for the stdio stream a file is read from or written to.
struct Stream {
    std::FILE* f = nullptr;
    ~Stream() {
        if (f) std::fclose(f);
    }
};

// Where libpng writes to and reads from: the caller's buffers, never a file.
struct Sink {
    std::vector<std::uint8_t>* bytes;
};
struct Source {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t at;
};

void on_write(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    sink->bytes->insert(sink->bytes->end(), data, data + length);
}

void on_flush(png_structp) {}

void on_read(png_structp png, png_bytep data, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->size - source->at < length) png_error(png, "the file ends too early");
    std::memcpy(data, source->bytes + source->at, length);
    source->at += length;
}

// The libpng part of a write. Returns false with sink filled on failure.
bool write_png(Sink* out, int width, int height, const std::uint8_t* indexes,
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
    png_set_write_fn(png, out, on_write, on_flush);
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

// The libpng part of a read, as red, green, blue and alpha into the caller's
// buffers: every colour type is expanded to 8-bit RGBA, opaque where the file
// has no alpha.
bool read_png(Source* in, png_uint_32* width, png_uint_32* height, std::vector<std::uint8_t>* rgba,
              std::vector<png_bytep>* rows, ErrorSink* sink) {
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
    png_set_read_fn(png, in, on_read);
    png_set_user_limits(png, MAX_SIDE, MAX_SIDE);
    png_read_info(png, info);

    const png_byte type = png_get_color_type(png, info);
    const png_byte depth = png_get_bit_depth(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // only where there is none
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(*width) * 4) {
        std::snprintf(sink->message, sizeof sink->message, "unexpected row layout");
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    rgba->assign(static_cast<std::size_t>(*width) * *height * 4, 0);
    rows->resize(*height);
    for (png_uint_32 y = 0; y < *height; ++y) {
        (*rows)[y] = rgba->data() + static_cast<std::size_t>(y) * *width * 4;
    }
    png_read_image(png, rows->data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool write_bytes(const char* path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    Stream out;
    out.f = std::fopen(path, "wb");
    if (out.f == nullptr) {
        error = std::string("cannot create ") + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.f) == bytes.size();
    std::FILE* f = out.f;
    out.f = nullptr;
    if (std::fclose(f) != 0 || !written) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// The whole file, or as much of it as shows it is no PNG (a device or a
// FIFO that never ends is not read on), up to MAX_FILE bytes.
bool read_bytes(const char* path, std::vector<std::uint8_t>& bytes, std::string& error) {
    Stream in;
    in.f = std::fopen(path, "rb");
    if (in.f == nullptr) {
        error = std::string("cannot open ") + path + ": " + std::strerror(errno);
        return false;
    }
    std::uint8_t buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in.f)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() >= 8 && !has_png_signature(bytes)) return true;
        if (bytes.size() > MAX_FILE) {
            error = std::string(path) + ": too large a picture";
            return false;
        }
    }
    if (std::ferror(in.f) != 0) {
        error = std::string("cannot read ") + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool encode_indexed(int width, int height, std::span<const std::uint8_t> indexes,
                    std::span<const std::uint32_t, 16> palette, std::vector<std::uint8_t>& png,
                    std::string& error) {
    png.clear();
    if (width <= 0 || height <= 0 || width > static_cast<int>(MAX_SIDE) ||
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
    Sink out{&png};
    ErrorSink sink{};
    if (!write_png(&out, width, height, indexes.data(), colours, rows.data(), &sink)) {
        error = sink.message;
        png.clear();
        return false;
    }
    return true;
}

bool write_indexed(const char* path, int width, int height, std::span<const std::uint8_t> indexes,
                   std::span<const std::uint32_t, 16> palette, std::string& error) {
    if (path == nullptr) {
        error = "no file name";
        return false;
    }
    std::vector<std::uint8_t> png;
    if (!encode_indexed(width, height, indexes, palette, png, error)) return false;
    return write_bytes(path, png, error);
}

bool has_png_signature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool decode_rgb(std::span<const std::uint8_t> bytes, RgbImage& image, std::string& error) {
    image = RgbImage{};
    if (!has_png_signature(bytes)) {
        error = "not a PNG picture";
        return false;
    }
    Source in{bytes.data(), bytes.size(), 0};
    png_uint_32 width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<png_bytep> rows;
    ErrorSink sink{};
    if (!read_png(&in, &width, &height, &rgba, &rows, &sink)) {
        // libpng's own words name its internals; the caller wants to know
        // only whether the picture is too big or broken.
        error = std::strstr(sink.message, "exceed") != nullptr || std::strstr(sink.message, "large")
                    ? "too large a picture"
                    : "a damaged PNG picture";
        return false;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
        image.rgb[i * 3] = rgba[i * 4];
        image.rgb[i * 3 + 1] = rgba[i * 4 + 1];
        image.rgb[i * 3 + 2] = rgba[i * 4 + 2];
        if (rgba[i * 4 + 3] != 0xFF) ++image.translucent;
    }
    return true;
}

bool read_rgb(const char* path, RgbImage& image, std::string& error) {
    image = RgbImage{};
    if (path == nullptr) {
        error = "no file name";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!read_bytes(path, bytes, error)) return false;
    if (!decode_rgb(bytes, image, error)) {
        error = std::string(path) + ": " + error;
        return false;
    }
    return true;
}

}  // namespace pngfile
