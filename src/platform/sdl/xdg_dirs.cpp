// The XDG folders: user-dirs.dirs read the way xdg-user-dir reads it (but
// as text: no line of it is ever run), and the configuration home.
#include "platform/sdl/xdg_dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/text_lines.h"

namespace sdl {

namespace {

bool is_folder(const std::string& path) {
    struct stat st {};
    return !path.empty() && path[0] == '/' && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A small regular file's text; nothing for a FIFO, a folder or a device,
// which are opened without waiting and never read.
std::string read_text(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return "";
    std::string text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buffer[4096];
        ssize_t n;
        while (text.size() < 65536 && (n = ::read(fd, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return text;
}

}  // namespace

std::string user_dir_from_file(std::string_view text, std::string_view key, std::string_view home) {
    const std::string wanted = "XDG_" + std::string(key) + "_DIR=";
    std::string found;
    std::size_t start = 0;
    std::string_view line;
    while (dos::next_line(text, start, line)) {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.substr(0, wanted.size()) != wanted) continue;
        line.remove_prefix(wanted.size());
        const auto close = line.find('"', 1);
        if (line.empty() || line.front() != '"' || close == std::string_view::npos) continue;
        const std::string_view value = line.substr(1, close - 1);
        if (value.substr(0, 5) == "$HOME" && (value.size() == 5 || value[5] == '/')) {
            if (home.empty()) continue;
            found = std::string(home) + std::string(value.substr(5));
        } else if (!value.empty() && value.front() == '/') {
            found = std::string(value);
        } else {
            continue;
        }
    }
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    return found;  // the last line naming it wins, as when the file is sourced
}

std::string config_home() {
    const std::string xdg = env("XDG_CONFIG_HOME");
    if (!xdg.empty() && xdg[0] == '/') return xdg;
    const std::string home = env("HOME");
    if (!home.empty() && home[0] == '/') return home + "/.config";
    return "";
}

std::string pictures_folder() {
    const std::string home = env("HOME");
    const std::string config = config_home();
    std::string named;
    if (!config.empty())
        named = user_dir_from_file(read_text(config + "/user-dirs.dirs"), "PICTURES", home);
    if (named.empty()) named = env("XDG_PICTURES_DIR");
    if (is_folder(named)) return named;
    if (is_folder(home)) return home;
    return ".";
}

}  // namespace sdl
