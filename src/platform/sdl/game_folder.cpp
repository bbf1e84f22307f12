// The game folder: its place by the XDG rules, made with its parents, and
// filled from the bundle by copies that are linked in only when whole.
#include "platform/sdl/game_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"

namespace sdl {

namespace {

bool is_folder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder an environment variable names when it is absolute, without its
// trailing slashes ("/" gives ""); false when it is unset or relative.
bool absolute_env(const char* name, std::string& folder) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return false;
    folder = value;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return true;
}

// Writes all of a buffer, through interruptions.
bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The bytes of from, into the open file out, and onto the disk.
bool copy_into(const std::string& from, int out) {
    // Opened without waiting: the bundle's files are checked to be regular
    // before, but a FIFO put there meanwhile must not hang the start.
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    bool ok = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[16384];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        ok = write_all(out, buffer, static_cast<std::size_t>(n));
    }
    ::close(in);
    return ok && ::fsync(out) == 0;
}

// Puts the whole temporary file under name, only where nothing has that
// name: a hard link, or where the disk has none, a rename that never
// replaces. True once it is there, or when something else took the name
// first (another game's copy, the player's own file).
bool link_new(int folder, const std::string& temp, const std::string& name) {
    if (::linkat(folder, temp.c_str(), folder, name.c_str(), 0) == 0) return true;
    if (errno == EEXIST) return true;
    if (::renameat2(folder, temp.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) return true;
    return errno == EEXIST;
}

}  // namespace

bool copy_new(int folder, const std::string& from, const std::string& name) {
    std::string temp;
    int out = -1;
    for (int tries = 0; tries < 100 && out < 0; ++tries) {
        temp = name + "." + dos::random_tag() + ".tmp";
        out = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       0644);
        if (out < 0 && errno != EEXIST) return false;
    }
    if (out < 0) return false;
    bool ok = copy_into(from, out);
    if (::close(out) != 0) ok = false;
    ok = ok && link_new(folder, temp, name);
    ::unlinkat(folder, temp.c_str(), 0);  // gone already after a rename
    if (ok) ::fsync(folder);              // the new name lasts
    return ok;
}

std::string game_folder_path() {
    std::string base;
    if (absolute_env("XDG_DATA_HOME", base)) return base + "/varlo";
    if (absolute_env("HOME", base)) return base + "/.local/share/varlo";
    return "";
}

bool make_folder(const std::string& folder) {
    if (folder.empty() || folder[0] != '/') return false;
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    }
    ::mkdir(folder.c_str(), 0700);
    return is_folder(folder);
}

std::string find_bundle(const std::string& program_folder, const BundlePlaces& places) {
    const std::string installed = program_folder + "/" + places.data_from_program;
    if (is_folder(installed)) return installed;
    const std::string build = program_folder + "/" + places.build_from_program;
    if (is_file(build + "/CMakeCache.txt") && is_folder(build + "/data")) return build + "/data";
    if (is_folder(places.data_installed)) return places.data_installed;
    return "";
}

std::vector<std::string> bundled_names(const std::string& bundle) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(bundle.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const bool set = name.size() > 4 && name.compare(name.size() - 4, 4, ".set") == 0;
        if (name[0] == '.' || !(set || name == "instruct.sif")) continue;
        if (is_file(bundle + "/" + name)) names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> seed_folder(int folder, const std::string& bundle) {
    std::vector<std::string> failed;
    for (const std::string& name : bundled_names(bundle)) {
        struct stat st {};
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
        if (errno != ENOENT || !copy_new(folder, bundle + "/" + name, name)) failed.push_back(name);
    }
    return failed;
}

}  // namespace sdl
