// F12: the screen as it is, without the pointer, saved as a 16-colour PNG
// named by the date and time in the player's pictures folder. Where it went
// (or why it could not be saved) shows in the window's title for two seconds
// and on the terminal.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/png_image.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/xdg_dirs.h"

namespace sdl {

namespace {

// "~/Pictures/varlo-....png" reads better in a title than the whole path.
std::string short_path(const std::string& path) {
    const char* home = std::getenv("HOME");
    const std::size_t n = home != nullptr ? std::strlen(home) : 0;
    if (n > 1 && path.compare(0, n, home) == 0 && path.size() > n && path[n] == '/')
        return "~" + path.substr(n);
    return path;
}

// Written as the game's files are: whole to a temporary file, synced, then
// given its name, which must be free, so a picture already there (two in one
// second, or another program's) is never overwritten and no link is
// followed; the folder is synced after. 0, or the errno of the failure.
int write_new(const std::string& path, const std::vector<std::uint8_t>& png) {
    dos::ReplaceFile file(path.c_str(), dos::ReplaceFile::NEW_NAME);
    if (file.is_open() && file.write(png.data(), png.size(), 1) == 1 && file.commit() == 0)
        return 0;
    return file.error() != 0 ? file.error() : EIO;
}

void report(const std::string& title, const std::string& line) {
    std::fprintf(stderr, "varlo: %s\n", line.c_str());
    show_title_notice("Varlo - " + title, NOTICE_NS);
}

}  // namespace

void save_screenshot() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &tm);

    std::vector<std::uint8_t> png;
    std::string error;
    const std::span<const std::uint8_t> pixels(bgi::screen_pixels(),
                                               bgi::SCREEN_WIDTH * bgi::SCREEN_HEIGHT);
    if (!pngfile::encode_indexed(bgi::SCREEN_WIDTH, bgi::SCREEN_HEIGHT, pixels, bgi::palette_rgb(),
                                 png, error)) {
        report("screenshot not saved", "the screenshot could not be made: " + error);
        return;
    }
    const std::string base = pictures_folder() + "/varlo-" + stamp;
    // Two in the same second get a number rather than overwrite each other.
    std::string path = base + ".png";
    int err = write_new(path, png);
    for (int n = 2; err == EEXIST && n < 100; ++n) {
        path = base + "-" + std::to_string(n) + ".png";
        err = write_new(path, png);
    }
    if (err == 0) {
        report("screenshot saved as " + short_path(path), "screenshot saved as " + path);
    } else {
        report("screenshot not saved: " + std::string(std::strerror(err)),
               "the screenshot could not be saved as " + path + ": " + std::strerror(err));
    }
}

}  // namespace sdl
