// Checked reads of regular files, the words for a failed file call, and
// numbers as people write them.
#include "tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tools {

// The C library's words are terse and sometimes odd ("No such file or
// directory" for a folder that is missing); these say what a player can do.
std::string file_reason(int err, bool writing) {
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

bool read_input(const char* path, std::size_t limit, Input& input, std::string& error) {
    input = Input{};
    // Without blocking, so a FIFO or a device never holds the tool up.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot be read: " + file_reason(errno, false);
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
            error = "cannot be read: " + file_reason(errno, false);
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

}  // namespace tools
