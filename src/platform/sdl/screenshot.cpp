// F12: the screen as it is, without the pointer, saved as a 16-colour PNG
// named by the date and time in the player's pictures folder.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <span>
#include <string>

#include "platform/graphics.h"
#include "platform/png_image.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

namespace {

std::string pictures_folder() {
    const char* dir = std::getenv("XDG_PICTURES_DIR");
    if (dir != nullptr && dir[0] != '\0') return dir;
    dir = std::getenv("HOME");
    if (dir != nullptr && dir[0] != '\0') return dir;
    return ".";
}

bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

void save_screenshot() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &tm);
    const std::string base = pictures_folder() + "/varlo-" + stamp;
    // Two in the same second get a number rather than overwrite each other.
    std::string path = base + ".png";
    for (int n = 2; exists(path) && n < 100; ++n) path = base + "-" + std::to_string(n) + ".png";

    std::string error;
    const std::span<const std::uint8_t> pixels(bgi::screen_pixels(),
                                               bgi::SCREEN_WIDTH * bgi::SCREEN_HEIGHT);
    if (pngfile::write_indexed(path.c_str(), bgi::SCREEN_WIDTH, bgi::SCREEN_HEIGHT, pixels,
                               bgi::palette_rgb(), error)) {
        std::fprintf(stderr, "varlo: screenshot saved as %s\n", path.c_str());
    } else {
        std::fprintf(stderr, "varlo: the screenshot could not be saved: %s\n", error.c_str());
    }
}

}  // namespace sdl
