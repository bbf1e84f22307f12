// varlo-setconv: turns a stone set into a PNG sheet a paint program can edit,
// turns such a sheet back into a set, and draws the game's icon from a set.
// Pictures go through the game's own graphics library (putimage, getimage), so
// a set made here is read exactly as the game reads it.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/png_image.h"

namespace {

constexpr int PICTURE_W = 44;
constexpr int PICTURE_H = 49;
constexpr int RECORD_BYTES = 1182;
constexpr int PICTURES = 36;
constexpr int SET_BYTES = RECORD_BYTES * PICTURES;  // 42,552
constexpr int SHEET_W = PICTURE_W * 6;             // 264
constexpr int SHEET_H = PICTURE_H * 6;             // 294

void usage(std::FILE* out) {
    std::fputs(
        "Usage: varlo-setconv to-png SET PNG\n"
        "       varlo-setconv from-png PNG SET\n"
        "       varlo-setconv icon SET SIZE PNG\n"
        "\n"
        "to-png    writes the 36 pictures of a stone set as one 264 x 294 sheet:\n"
        "          6 rows of 6 pictures of 44 x 49 pixels, one row per colour,\n"
        "          one column per symbol, in the 16 standard colours.\n"
        "from-png  reads such a sheet (any RGB or palette PNG of exactly 264 x 294\n"
        "          pixels), maps every pixel to the nearest of the 16 colours and\n"
        "          writes a 42,552-byte set the game loads. Put it in your game\n"
        "          folder with a name ending in .set.\n"
        "icon      draws picture 14 of a set, scaled to SIZE x SIZE, as a PNG.\n"
        "\n"
        "Nothing is left half-written: a file is replaced only when it is complete.\n"
        "Exit status 0 on success, 1 with a message on any problem.\n",
        out);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "varlo-setconv: %s\n", message.c_str());
    return 1;
}


// Reads a whole set; a short file keeps zero bytes in its missing tail, as the
// game's loader would leave a fresh set.
bool read_set(const char* path, std::vector<std::uint8_t>& set, std::string& error) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        error = std::string(path) + ": cannot open: " + std::strerror(errno);
        return false;
    }
    set.assign(SET_BYTES, 0);
    const std::size_t got = std::fread(set.data(), 1, set.size(), f);
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) {
        error = std::string(path) + ": read error";
        return false;
    }
    if (got < static_cast<std::size_t>(SET_BYTES)) {
        std::fprintf(stderr, "varlo-setconv: %s: only %zu of %d bytes; the rest is blank\n", path,
                     got, SET_BYTES);
    }
    return true;
}

// Draws the 36 pictures as the sheet's layout in the top-left of the screen.
void draw_sheet(const std::vector<std::uint8_t>& set) {
    bgi::cleardevice();
    for (int k = 0; k < PICTURES; ++k) {
        const std::span<const std::uint8_t> record(set.data() + k * RECORD_BYTES, RECORD_BYTES);
        bgi::putimage((k % 6) * PICTURE_W, (k / 6) * PICTURE_H, record, bgi::COPY_PUT);
    }
}

// Writes a PNG under a temporary name and renames it into place when whole.
bool write_png(const char* path, int w, int h, const std::vector<std::uint8_t>& pixels,
               std::string& error) {
    const std::string temp = std::string(path) + ".tmp~";
    if (!pngfile::write_indexed(temp.c_str(), w, h, pixels, bgi::palette_rgb(), error)) {
        std::remove(temp.c_str());
        error = std::string(path) + ": " + error;
        return false;
    }
    if (std::rename(temp.c_str(), path) != 0) {
        error = std::string(path) + ": cannot write: " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::vector<std::uint8_t> screen_area(int w, int h) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = bgi::getpixel(x, y);
    return pixels;
}

int to_png(const char* set_path, const char* png_path) {
    std::vector<std::uint8_t> set;
    std::string error;
    if (!read_set(set_path, set, error)) return fail(error);
    draw_sheet(set);
    if (!write_png(png_path, SHEET_W, SHEET_H, screen_area(SHEET_W, SHEET_H), error))
        return fail(error);
    return 0;
}

// The palette colour nearest to an RGB value, by squared distance.
int nearest_colour(std::uint32_t rgb) {
    const auto palette = bgi::palette_rgb();
    int best = 0;
    long best_distance = -1;
    for (int c = 0; c < 16; ++c) {
        const long dr = long((rgb >> 16) & 0xFF) - long((palette[c] >> 16) & 0xFF);
        const long dg = long((rgb >> 8) & 0xFF) - long((palette[c] >> 8) & 0xFF);
        const long db = long(rgb & 0xFF) - long(palette[c] & 0xFF);
        const long distance = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || distance < best_distance) {
            best = c;
            best_distance = distance;
        }
    }
    return best;
}

int from_png(const char* png_path, const char* set_path) {
    pngfile::RgbImage sheet;
    std::string error;
    if (!pngfile::read_rgb(png_path, sheet, error))
        return fail(std::string(png_path) + ": " + error);
    if (sheet.width != SHEET_W || sheet.height != SHEET_H) {
        return fail(std::string(png_path) + ": the sheet is " + std::to_string(sheet.width) +
                    " x " + std::to_string(sheet.height) + " pixels; a stone-set sheet is " +
                    std::to_string(SHEET_W) + " x " + std::to_string(SHEET_H));
    }
    bgi::cleardevice();
    for (int y = 0; y < SHEET_H; ++y)
        for (int x = 0; x < SHEET_W; ++x) bgi::putpixel(x, y, nearest_colour(sheet.at(x, y)));

    std::vector<std::uint8_t> set(SET_BYTES);
    for (int k = 0; k < PICTURES; ++k) {
        const int x = (k % 6) * PICTURE_W;
        const int y = (k / 6) * PICTURE_H;
        bgi::getimage(x, y, x + PICTURE_W - 1, y + PICTURE_H - 1,
                      std::span<std::uint8_t>(set.data() + k * RECORD_BYTES, RECORD_BYTES));
    }

    dos::ReplaceFile out(set_path);
    if (!out.is_open()) return fail(std::string(set_path) + ": cannot create the file");
    if (out.write(set.data(), set.size(), 1) != 1 || out.commit() != 0)
        return fail(std::string(set_path) + ": cannot write the file");
    return 0;
}

int icon(const char* set_path, const char* size_text, const char* png_path) {
    char* end = nullptr;
    const long size = std::strtol(size_text, &end, 10);
    if (!end || *end != '\0' || size < 16 || size > 512)
        return fail(std::string("icon size ") + size_text + ": give a number from 16 to 512");
    std::vector<std::uint8_t> set;
    std::string error;
    if (!read_set(set_path, set, error)) return fail(error);
    draw_sheet(set);
    // Picture 14 is colour 2 with symbol 2; scale it to fit the square,
    // nearest neighbour so the pixels stay crisp, centred on black.
    const int px = 2 * PICTURE_W, py = 2 * PICTURE_H;
    const int n = static_cast<int>(size);
    const double scale = double(n) / PICTURE_H;
    const int drawn_w = static_cast<int>(PICTURE_W * scale);
    const int left = (n - drawn_w) / 2;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * n, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < drawn_w; ++x) {
            const int sx = std::min(PICTURE_W - 1, static_cast<int>(x / scale));
            const int sy = std::min(PICTURE_H - 1, static_cast<int>(y / scale));
            pixels[static_cast<std::size_t>(y) * n + left + x] = bgi::getpixel(px + sx, py + sy);
        }
    }
    if (!write_png(png_path, n, n, pixels, error)) return fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        usage(stdout);
        return 0;
    }
    const std::string command = argc > 1 ? argv[1] : "";
    const bool known = (command == "to-png" && argc == 4) || (command == "from-png" && argc == 4) ||
                       (command == "icon" && argc == 5);
    if (!known) {
        usage(stderr);
        return 1;
    }
    // The graphics library draws into its in-memory screen; no window is needed.
    if (!headless::start_graphics()) return fail("the graphics library did not start");
    if (command == "to-png") return to_png(argv[2], argv[3]);
    if (command == "from-png") return from_png(argv[2], argv[3]);
    return icon(argv[2], argv[3], argv[4]);
}
