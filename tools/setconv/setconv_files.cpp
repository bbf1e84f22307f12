// varlo-setconv's files: checked reads, looks before a replacement, and the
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

// The C library's words are terse and sometimes odd ("No such file or
// directory" for a folder that is missing); these say what a player can do.
std::string reason(int err, bool writing) {
    switch (err) {
        case ENOENT:
            return writing ? "its folder does not exist" : "there is no such file";
        case EACCES:
        case EPERM:
            return writing ? "you are not allowed to write in its folder"
                           : "you are not allowed to read it";
        case EISDIR:
            return "it is a folder";
        case ELOOP:
            return "it is a symbolic link that leads round in a circle";
        case EROFS:
            return "its folder is on a read-only disk";
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "your disk quota is used up";
        case ENOTDIR:
            return "a part of its path is not a folder";
        case ENAMETOOLONG:
            return "its name is too long";
        case EIO:
            return "the disk reported an error";
        default:
            return std::strerror(err);
    }
}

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

bool read_input(const char* path, std::size_t limit, Input& input, std::string& error) {
    input = Input{};
    // Without blocking, so a FIFO or a device never holds the tool up.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot be read: " + reason(errno, false);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        error = std::string("cannot be read: ") + (folder ? "it is a folder" : "it is not a file");
        return false;
    }
    input.size = static_cast<std::size_t>(st.st_size);
    input.device = st.st_dev;
    input.inode = st.st_ino;
    input.bytes.resize(std::min(input.size, limit));
    std::size_t got = 0;
    while (got < input.bytes.size()) {
        const ssize_t n = ::read(fd, input.bytes.data() + got, input.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot be read: " + reason(errno, false);
            ::close(fd);
            return false;
        }
        if (n == 0) break;  // it shrank while we read: take what is there
        got += static_cast<std::size_t>(n);
    }
    input.bytes.resize(got);
    ::close(fd);
    return true;
}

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
        Input head;
        std::string ignored;
        if (read_input(path, 8, head, ignored)) e.png = pngfile::has_png_signature(head.bytes);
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
        error = "cannot be created: " + reason(errno, true);
        return false;
    }
    const mode_t mode = mode_for(path);
    int err = 0;
    if (::fchmod(fd, mode) != 0 || !write_all(fd, bytes) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        error = "cannot be written: " + reason(err, true);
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

std::string with_commas(long long n) {
    // Unsigned, so the most negative number has a magnitude too.
    const unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    if (n < 0) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace setconv
