// varlo-setconv's files: looks at an output before it is replaced, and the
// replacement through a temporary file and a rename.
#include "setconv_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/png_image.h"

namespace setconv {

namespace {

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The mode the new file gets: the old file's, or what the umask allows.
mode_t mode_for(const char* path) {
    struct stat st {};
    if (::stat(path, &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

Existing look_at(const char* path) {
    Existing e;
    struct stat st {};
    if (::stat(path, &st) != 0) return e;
    e.present = true;
    e.regular = S_ISREG(st.st_mode);
    e.folder = S_ISDIR(st.st_mode);
    e.size = static_cast<std::size_t>(st.st_size);
    e.device = st.st_dev;
    e.inode = st.st_ino;
    if (e.regular) {
        tools::Input head;
        std::string ignored;
        if (tools::read_input(path, 8, head, ignored))
            e.png = pngfile::has_png_signature(head.bytes);
    }
    return e;
}

bool replace_output(const char* path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string name = path;
    const std::string folder = folder_of(name);
    const auto slash = name.rfind('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    // A hidden, unique name next to the real one: the rename stays within
    // one file system and two runs never share a temporary.
    std::string temp = folder + "/." + base + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot be created: " + tools::file_reason(errno, true);
        return false;
    }
    const mode_t mode = mode_for(path);
    int err = 0;
    if (::fchmod(fd, mode) != 0 || !write_all(fd, bytes) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        error = "cannot be written: " + tools::file_reason(err, true);
        return false;
    }
    // The rename lasts only once the folder is on disk too.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace setconv
