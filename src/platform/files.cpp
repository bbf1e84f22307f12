// Files: the RAII stream, deletion, and the replace that writes a temporary
// file, syncs it and renames it over the old one, so no write loses a file.
// Every call goes through the FileOps seam so tests can make any step fail.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace dos {

namespace {

std::FILE* os_open(const char* name, const char* mode) {
    return std::fopen(name, mode);
}

std::size_t os_write(const void* buffer, std::size_t size, std::size_t count, std::FILE* f) {
    return std::fwrite(buffer, size, count, f);
}

int os_flush(std::FILE* f) {
    if (std::fflush(f) != 0) return -1;
    return fsync(fileno(f)) == 0 ? 0 : -1;
}

int os_close(std::FILE* f) {
    return std::fclose(f) == 0 ? 0 : -1;
}

int os_rename(const char* from, const char* to) {
    return std::rename(from, to) == 0 ? 0 : -1;
}

int os_remove(const char* name) {
    return std::remove(name) == 0 ? 0 : -1;
}

int os_sync_dir(const char* directory) {
    const int fd = ::open(directory, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return -1;
    const int r = fsync(fd);
    ::close(fd);
    return r == 0 ? 0 : -1;
}

constexpr FileOps DEFAULT_OPS{os_open,   os_write,  os_flush,   os_close,
                              os_rename, os_remove, os_sync_dir};
FileOps current_ops = DEFAULT_OPS;

}  // namespace

FileOps& file_ops() {
    return current_ops;
}
const FileOps& default_file_ops() {
    return DEFAULT_OPS;
}

// --- File ----------------------------------------------------------------------

File::~File() {
    close();
}

File::File(File&& other) noexcept : stream_(other.stream_) {
    other.stream_ = nullptr;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        stream_ = other.stream_;
        other.stream_ = nullptr;
    }
    return *this;
}

File File::open(const char* name, const char* mode) {
    if (name == nullptr || mode == nullptr) return File();
    return File(file_ops().open(name, mode));
}

std::size_t File::read(void* buffer, std::size_t size, std::size_t count) {
    if (stream_ == nullptr || size == 0) return 0;
    return std::fread(buffer, size, count, stream_);
}

std::size_t File::write(const void* buffer, std::size_t size, std::size_t count) {
    if (stream_ == nullptr || size == 0) return 0;
    return file_ops().write(buffer, size, count, stream_);
}

char* File::gets(char* buffer, int limit) {
    if (stream_ == nullptr || buffer == nullptr || limit <= 1) return nullptr;
    return std::fgets(buffer, limit, stream_);
}

int File::close() {
    if (stream_ == nullptr) return 0;
    std::FILE* f = stream_;
    stream_ = nullptr;
    return file_ops().close(f) == 0 ? 0 : -1;
}

// --- deletion and presence ---------------------------------------------------------

int remove_file(const char* name) {
    if (name == nullptr) return -1;
    return file_ops().remove(name) == 0 ? 0 : -1;
}

bool file_exists(const char* name) {
    if (name == nullptr) return false;
    std::FILE* f = file_ops().open(name, "rb");
    if (f == nullptr) return false;
    file_ops().close(f);
    return true;
}

bool file_present(const char* name) {
    struct stat info{};
    return name != nullptr && ::stat(name, &info) == 0;
}

// --- ReplaceFile -------------------------------------------------------------------

static bool temp_name_of(const char* name, char* out, std::size_t out_size) {
    const std::size_t n = std::strlen(name);
    const std::size_t s = std::strlen(REPLACE_SUFFIX);
    if (n == 0 || n + s + 1 > out_size) return false;
    std::memcpy(out, name, n);
    std::memcpy(out + n, REPLACE_SUFFIX, s + 1);
    return true;
}

ReplaceFile::ReplaceFile(const char* name) {
    if (name == nullptr || std::strlen(name) + 1 > sizeof name_ ||
        !temp_name_of(name, temp_name_, sizeof temp_name_)) {
        failed_ = true;
        return;
    }
    std::memcpy(name_, name, std::strlen(name) + 1);
    stream_ = file_ops().open(temp_name_, "wb");
    if (stream_ == nullptr) failed_ = true;
}

ReplaceFile::~ReplaceFile() {
    if (stream_ != nullptr) {
        file_ops().close(stream_);
        stream_ = nullptr;
        file_ops().remove(temp_name_);
    }
}

bool ReplaceFile::is_open() const {
    return stream_ != nullptr;
}

std::size_t ReplaceFile::write(const void* buffer, std::size_t size, std::size_t count) {
    if (stream_ == nullptr || failed_ || size == 0) return 0;
    const std::size_t n = file_ops().write(buffer, size, count, stream_);
    if (n != count) failed_ = true;
    return n;
}

int ReplaceFile::commit() {
    if (stream_ == nullptr) return -1;
    std::FILE* f = stream_;
    stream_ = nullptr;
    bool ok = !failed_ && file_ops().flush(f) == 0;
    if (file_ops().close(f) != 0) ok = false;
    if (ok && file_ops().rename(temp_name_, name_) != 0) ok = false;
    if (!ok) {
        file_ops().remove(temp_name_);
        failed_ = true;
        return -1;
    }
    // The new contents are in place; syncing the directory makes the rename
    // survive a power cut. If that fails the file is still the new one, so
    // the replace counts as done.
    char dir[sizeof name_];
    std::memcpy(dir, name_, sizeof name_);
    char* slash = std::strrchr(dir, '/');
    if (slash == nullptr) {
        std::strcpy(dir, ".");
    } else if (slash == dir) {
        dir[1] = '\0';
    } else {
        *slash = '\0';
    }
    file_ops().sync_dir(dir);
    return 0;
}

void remove_stale_replacements(const char* name) {
    char temp[270];
    if (name == nullptr || !temp_name_of(name, temp, sizeof temp)) return;
    file_ops().remove(temp);
}

}  // namespace dos
