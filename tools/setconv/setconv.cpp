// varlo-setconv: turns a stone set into a PNG sheet a paint program can edit,
// turns such a sheet back into a set, and draws the game's icon from a set.
// Pictures go through the game's own graphics library (putimage, getimage), so
// a set made here is read exactly as the game reads it. It refuses whatever
// would destroy a file it was not asked to make: a set where a picture is
// expected and the other way round, an output that is the input.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../common/standard_options.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/png_image.h"
#include "setconv_files.h"

namespace {

constexpr int PICTURE_W = 44;
constexpr int PICTURE_H = 49;
constexpr int RECORD_BYTES = 1182;
constexpr int PICTURES = 36;
constexpr std::size_t SET_BYTES = RECORD_BYTES * PICTURES;  // 42,552
constexpr int SHEET_W = PICTURE_W * 6;                      // 264
constexpr int SHEET_H = PICTURE_H * 6;                      // 294
// A sheet compresses to a few kilobytes; anything near this is no sheet.
constexpr std::size_t PNG_LIMIT = 64u << 20;

constexpr const char* USAGE =
    "Usage: varlo-setconv to-png SET PNG\n"
    "       varlo-setconv from-png PNG SET\n"
    "       varlo-setconv icon SET SIZE PNG\n"
    "       varlo-setconv --help | --version\n"
    "\n"
    "to-png    writes the 36 pictures of a stone set as one 264 x 294 sheet:\n"
    "          6 rows of 6 pictures of 44 x 49 pixels, one row per colour,\n"
    "          one column per symbol, in the 16 standard colours.\n"
    "from-png  reads such a sheet (any PNG of exactly 264 x 294 pixels), maps\n"
    "          every pixel to the nearest of the 16 colours and writes a\n"
    "          42,552-byte set the game loads. Put it in your game folder with\n"
    "          a name ending in .set. Pixels that change colour and dropped\n"
    "          transparency are counted and reported.\n"
    "icon      draws picture 14 of a set, scaled to SIZE x SIZE, as a PNG.\n"
    "\n"
    "Nothing is left half-written: a file is replaced only when the new one is\n"
    "complete. A set is never replaced by a picture nor a picture by a set, and\n"
    "the output may not be the input.\n"
    "Exit status 0 on success, 1 with a message on any problem, 2 on a wrong\n"
    "command line.\n";

// The 16 standard colours by name, for the report of a remapped sheet.
constexpr const char* COLOUR_NAMES[16] = {"black",     "blue",          "green",       "cyan",
                                          "red",       "magenta",       "brown",       "light grey",
                                          "dark grey", "light blue",    "light green", "light cyan",
                                          "light red", "light magenta", "yellow",      "white"};

// Every message names its file once, first: "varlo-setconv: mine.set: ...".
int fail(const char* path, const std::string& message) {
    std::fprintf(stderr, "varlo-setconv: %s: %s\n", path, message.c_str());
    return 1;
}

void note(const char* path, const std::string& message) {
    std::fprintf(stderr, "varlo-setconv: %s: %s\n", path, message.c_str());
}

// A stone set is exactly 36 records; anything else is not one, and a PNG is
// the usual mistake (the file names given the wrong way round).
bool read_set(const char* path, tools::Input& set, std::string& error) {
    if (!tools::read_input(path, SET_BYTES + 1, set, error)) return false;
    if (pngfile::has_png_signature(set.bytes)) {
        error = "is a PNG picture, not a stone set (from-png turns a sheet into a set)";
        return false;
    }
    if (set.size != SET_BYTES) {
        error = "is not a stone set: a set is " + tools::with_commas(SET_BYTES) +
                " bytes, this file is " + tools::with_commas(static_cast<long long>(set.size));
        return false;
    }
    return true;
}

// The output must not be the input, and what stands at its name must be of
// the kind about to replace it: a picture for a picture, a set for a set.
bool may_replace(const char* output, const tools::Input& input, const char* input_path,
                 bool writing_png, std::string& error) {
    const setconv::Existing old = setconv::look_at(output);
    if (!old.present) return true;
    if (old.device == input.device && old.inode == input.inode) {
        error = std::strcmp(output, input_path) == 0
                    ? "is both the input and the output; nothing was written"
                    : std::string("is the same file as ") + input_path + "; nothing was written";
        return false;
    }
    if (old.folder) {
        error = "is a folder";
        return false;
    }
    if (!old.regular) {
        error = "is not a file; nothing was written";
        return false;
    }
    if (writing_png && !old.png && old.size > 0) {
        error = std::string("exists and is not a PNG picture") +
                (old.size == SET_BYTES ? " (it looks like a stone set)" : "") +
                "; nothing was written. Name a new file or remove this one first";
        return false;
    }
    if (!writing_png && (old.png || old.size != SET_BYTES) && old.size > 0) {
        error = std::string("exists and is not a stone set") +
                (old.png ? " but a PNG picture" : "") +
                "; nothing was written. Name a new file or remove this one first";
        return false;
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

int write_png(const char* path, int w, int h, const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> png;
    std::string error;
    if (!pngfile::encode_indexed(w, h, pixels, bgi::palette_rgb(), png, error))
        return fail(path, "the picture could not be made: " + error);
    if (!setconv::replace_output(path, png, error)) return fail(path, error);
    return 0;
}

std::vector<std::uint8_t> screen_area(int w, int h) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y) * w + x] = bgi::getpixel(x, y);
    return pixels;
}

int to_png(const char* set_path, const char* png_path) {
    tools::Input set;
    std::string error;
    if (!read_set(set_path, set, error)) return fail(set_path, error);
    if (!may_replace(png_path, set, set_path, true, error)) return fail(png_path, error);
    draw_sheet(set.bytes);
    return write_png(png_path, SHEET_W, SHEET_H, screen_area(SHEET_W, SHEET_H));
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

// Tells the player which painted colours were not among the 16 and what
// they became, the commonest first.
void report_remapped(const char* path, const std::map<std::uint32_t, long>& remapped) {
    long total = 0;
    for (const auto& [rgb, count] : remapped) total += count;
    if (total == 0) return;
    std::vector<std::pair<std::uint32_t, long>> by_count(remapped.begin(), remapped.end());
    std::stable_sort(by_count.begin(), by_count.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text = tools::with_commas(total) + (total == 1 ? " pixel was" : " pixels were") +
                       " not in the 16 colours and took the nearest one:";
    const std::size_t shown = std::min<std::size_t>(by_count.size(), 5);
    for (std::size_t i = 0; i < shown; ++i) {
        char colour[16];
        std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(by_count[i].first));
        text += std::string(i == 0 ? " " : ", ") + colour + " became " +
                COLOUR_NAMES[nearest_colour(by_count[i].first)] + " (" +
                tools::with_commas(by_count[i].second) + ")";
    }
    if (by_count.size() > shown)
        text += ", and " + tools::with_commas(static_cast<long long>(by_count.size() - shown)) +
                " more colours";
    note(path, text);
}

int from_png(const char* png_path, const char* set_path) {
    tools::Input file;
    std::string error;
    if (!tools::read_input(png_path, PNG_LIMIT, file, error)) return fail(png_path, error);
    pngfile::RgbImage sheet;
    if (!pngfile::decode_rgb(file.bytes, sheet, error)) {
        if (!pngfile::has_png_signature(file.bytes)) {
            return fail(png_path, std::string("is not a PNG picture") +
                                      (file.size == SET_BYTES
                                           ? " but looks like a stone set (to-png turns a set into "
                                             "a sheet)"
                                           : ""));
        }
        return fail(png_path, "is " + error);
    }
    if (sheet.width != SHEET_W || sheet.height != SHEET_H) {
        return fail(png_path, "is " + std::to_string(sheet.width) + " x " +
                                  std::to_string(sheet.height) + " pixels; a stone-set sheet is " +
                                  std::to_string(SHEET_W) + " x " + std::to_string(SHEET_H));
    }
    if (!may_replace(set_path, file, png_path, false, error)) return fail(set_path, error);

    const auto palette = bgi::palette_rgb();
    std::map<std::uint32_t, long> remapped;
    bgi::cleardevice();
    for (int y = 0; y < SHEET_H; ++y) {
        for (int x = 0; x < SHEET_W; ++x) {
            const std::uint32_t rgb = sheet.at(x, y);
            const int c = nearest_colour(rgb);
            if (palette[c] != rgb) ++remapped[rgb];
            bgi::putpixel(x, y, c);
        }
    }

    std::vector<std::uint8_t> set(SET_BYTES);
    for (int k = 0; k < PICTURES; ++k) {
        const int x = (k % 6) * PICTURE_W;
        const int y = (k / 6) * PICTURE_H;
        bgi::getimage(x, y, x + PICTURE_W - 1, y + PICTURE_H - 1,
                      std::span<std::uint8_t>(set.data() + k * RECORD_BYTES, RECORD_BYTES));
    }
    if (!setconv::replace_output(set_path, set, error)) return fail(set_path, error);

    report_remapped(png_path, remapped);
    if (sheet.translucent > 0) {
        note(png_path, "the transparency of " + tools::with_commas(sheet.translucent) +
                           (sheet.translucent == 1 ? " pixel" : " pixels") +
                           " was dropped (a stone set has none): each shows the colour under it");
    }
    return 0;
}

int icon(const char* set_path, const char* size_text, const char* png_path) {
    char* end = nullptr;
    const long size = std::strtol(size_text, &end, 10);
    if (!end || *end != '\0' || size < 16 || size > 512) {
        std::fprintf(stderr, "varlo-setconv: icon size %s: give a number from 16 to 512\n",
                     size_text);
        return 1;
    }
    tools::Input set;
    std::string error;
    if (!read_set(set_path, set, error)) return fail(set_path, error);
    if (!may_replace(png_path, set, set_path, true, error)) return fail(png_path, error);
    draw_sheet(set.bytes);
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
    return write_png(png_path, n, n, pixels);
}

}  // namespace

int main(int argc, char** argv) {
    if (tools::answer_standard_option(argc, argv, "varlo-setconv", USAGE)) return 0;
    const std::string command = argc > 1 ? argv[1] : "";
    const bool known = (command == "to-png" && argc == 4) || (command == "from-png" && argc == 4) ||
                       (command == "icon" && argc == 5);
    if (!known) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    // The graphics library draws into its in-memory screen; no window is needed.
    if (!headless::start_graphics()) {
        std::fputs("varlo-setconv: the graphics library did not start\n", stderr);
        return 1;
    }
    if (command == "to-png") return to_png(argv[2], argv[3]);
    if (command == "from-png") return from_png(argv[2], argv[3]);
    return icon(argv[2], argv[3], argv[4]);
}
