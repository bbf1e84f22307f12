// Files: the RAII stream, deletion, the replace that writes a temporary file
// of its own, syncs it and renames it over the old one, and the lock file.
// Every call goes through the FileOps seam so tests can make any step fail.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>
#include <thread>

namespace dos {

namespace {

// --- the operations of the system ------------------------------------------------

// The directory part of a path: "." when there is none.
std::string directory_of(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(name.substr(0, slash));
}

std::string_view base_of(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// A name that is not a regular file answers as a folder would.
constexpr int NOT_A_FILE = EISDIR;

// Opens without waiting (a FIFO would block until a writer comes), then
// keeps only a regular file. Writing never follows a link, and truncates only
// once the file is known to be a regular one.
std::FILE* os_open(const char* name, const char* mode) {
    const std::string_view m(mode);
    const bool writing = m.find('w') != std::string_view::npos;
    const bool exclusive = m.find('x') != std::string_view::npos;
    int flags = O_NONBLOCK | O_CLOEXEC;
    if (writing) {
        flags |= O_WRONLY | O_CREAT | O_NOFOLLOW | (exclusive ? O_EXCL : 0);
    } else {
        flags |= O_RDONLY;
    }
    const int fd = ::open(name, flags, 0666);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = NOT_A_FILE;
        return nullptr;
    }
    const int status_flags = fcntl(fd, F_GETFL);
    if (status_flags >= 0) fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK);
    if (writing && !exclusive && ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f =
        fdopen(fd, writing ? "wb" : (m.find('b') != std::string_view::npos ? "rb" : "r"));
    if (f == nullptr) ::close(fd);
    return f;
}

std::size_t os_write(const void* buffer, std::size_t size, std::size_t count, std::FILE* f) {
    return std::fwrite(buffer, size, count, f);
}

std::size_t os_read(void* buffer, std::size_t size, std::size_t count, std::FILE* f) {
    return std::fread(buffer, size, count, f);
}

char* os_gets(char* buffer, int limit, std::FILE* f) {
    return std::fgets(buffer, limit, f);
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

// A file system without renameat2's flag gets a hard link, which fails as
// well when the name is taken, and the temporary name goes; one without hard
// links either (the browser's storage, which answers EMLINK) a look at the
// name, then the rename.
int os_rename_new(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    if (::link(from, to) == 0) {
        ::unlink(from);
        return 0;
    }
    if (errno != ENOSYS && errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return -1;
    struct stat info {};
    if (::lstat(to, &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to) == 0 ? 0 : -1;
}

int os_remove(const char* name) {
    return ::unlink(name) == 0 ? 0 : -1;
}

int os_sync_dir(const char* directory) {
    const int fd = ::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int r = fsync(fd);
    ::close(fd);
    return r == 0 ? 0 : -1;
}

int os_status(const char* name, bool follow, FileStatus& out) {
    out = FileStatus{};
    struct stat info {};
    if ((follow ? ::stat(name, &info) : ::lstat(name, &info)) != 0) return -1;
    out.kind = S_ISREG(info.st_mode)   ? FileKind::REGULAR
               : S_ISLNK(info.st_mode) ? FileKind::LINK
                                       : FileKind::OTHER;
    out.size = static_cast<std::int64_t>(info.st_size);
    out.modified = static_cast<std::int64_t>(info.st_mtime);
    out.device = static_cast<std::uint64_t>(info.st_dev);
    out.inode = static_cast<std::uint64_t>(info.st_ino);
    return 0;
}

int os_list(const char* directory, std::vector<std::string>& names) {
    names.clear();
    DIR* d = opendir(directory);
    if (d == nullptr) return -1;
    while (const dirent* entry = readdir(d)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(d);
    return 0;
}

// Kept on purpose: the lock file stays in the folder, empty. It is opened
// like any other file (never a FIFO, never through a link) and only ever
// locked, never written: reading is enough to lock it, so one another player
// made, and left unwritable, serves as well. Where something else has taken
// its name (a folder, a FIFO, a link), the games lock the folder itself
// instead, so they still take turns.
int open_lock_file(const char* name) {
    const int fd = ::open(name, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat info {};
    if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (fd < 0 && error != ELOOP && error != EISDIR && error != ENXIO) return -1;
    return ::open(directory_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int os_lock(const char* name) {
    const int fd = open_lock_file(name);
    if (fd < 0) return -1;
    // Another game holds it for a few milliseconds at most; a longer hold
    // means it was stopped while it held it (or its disk is very slow), and
    // the caller goes on without the lock, writing nothing it guards. The
    // wait ends by the clock: on a busy machine each short sleep lasts longer
    // than asked, and a count of them would keep the player waiting.
    constexpr auto STEP = std::chrono::milliseconds(5);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(LOCK_WAIT_MS);
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= give_up) break;
        std::this_thread::sleep_for(STEP);
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

void os_unlock(int handle) {
    flock(handle, LOCK_UN);
    ::close(handle);
}

constexpr FileOps DEFAULT_OPS{os_open,       os_write,  os_flush,    os_close, os_rename,
                              os_rename_new, os_remove, os_sync_dir, os_read,  os_gets,
                              os_status,     os_list,   os_lock,     os_unlock};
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

File::File(File&& other) noexcept : stream_(other.stream_), read_failed_(other.read_failed_) {
    other.stream_ = nullptr;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        stream_ = other.stream_;
        read_failed_ = other.read_failed_;
        other.stream_ = nullptr;
    }
    return *this;
}

File File::open(const char* name, const char* mode) {
    if (name == nullptr || mode == nullptr) return File();
    return File(file_ops().open(name, mode));
}

int File::identity(FileStatus& out) const {
    out = FileStatus{};
    struct stat info {};
    if (stream_ == nullptr || ::fstat(fileno(stream_), &info) != 0) return -1;
    out.kind = FileKind::REGULAR;  // only regular files open
    out.size = static_cast<std::int64_t>(info.st_size);
    out.modified = static_cast<std::int64_t>(info.st_mtime);
    out.device = static_cast<std::uint64_t>(info.st_dev);
    out.inode = static_cast<std::uint64_t>(info.st_ino);
    return 0;
}

void File::check_short_read() {
    if (!std::feof(stream_)) read_failed_ = true;
}

std::size_t File::read(void* buffer, std::size_t size, std::size_t count) {
    if (stream_ == nullptr || size == 0) return 0;
    const std::size_t n = file_ops().read(buffer, size, count, stream_);
    if (n != count) check_short_read();
    return n;
}

std::size_t File::write(const void* buffer, std::size_t size, std::size_t count) {
    if (stream_ == nullptr || size == 0) return 0;
    return file_ops().write(buffer, size, count, stream_);
}

char* File::gets(char* buffer, int limit) {
    if (stream_ == nullptr || buffer == nullptr || limit <= 1) return nullptr;
    char* line = file_ops().gets(buffer, limit, stream_);
    if (line == nullptr) check_short_read();
    return line;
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
    FileStatus status;
    if (file_ops().status(name, false, status) != 0) return -1;
    if (status.kind != FileKind::REGULAR && status.kind != FileKind::LINK) return -1;
    if (file_ops().remove(name) != 0) return -1;
    // Without the sync a power cut could bring the removed file back.
    file_ops().sync_dir(directory_of(name).c_str());
    return 0;
}

bool file_exists(const char* name) {
    if (name == nullptr) return false;
    std::FILE* f = file_ops().open(name, "rb");
    if (f == nullptr) return false;
    file_ops().close(f);
    return true;
}

bool file_present(const char* name) {
    FileStatus status;
    if (name == nullptr || file_ops().status(name, false, status) != 0) return false;
    if (status.kind != FileKind::LINK) return true;
    // A link counts by what it points to: a dangling one holds nothing.
    FileStatus target;
    return file_ops().status(name, true, target) == 0 || errno != ENOENT;
}

std::int64_t file_size(const char* name) {
    FileStatus status;
    if (name == nullptr || file_ops().status(name, true, status) != 0) return -1;
    return status.kind == FileKind::REGULAR ? status.size : -1;
}

// --- ReplaceFile -------------------------------------------------------------------

namespace {

constexpr std::string_view TEMP_END = ".tmp";
constexpr std::size_t TEMP_TAG = 8;  // letters and digits between the dots
constexpr char TAG_LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

std::string random_tag() {
    static std::mt19937_64 generator = [] {
        std::random_device device;
        const auto now =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seed{device(), device(), static_cast<unsigned>(getpid()),
                           static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
        return std::mt19937_64(seed);
    }();
    std::string tag(TEMP_TAG, 'a');
    for (char& c : tag) c = TAG_LETTERS[generator() % (sizeof TAG_LETTERS - 1)];
    return tag;
}

bool is_replacement_of(const char* name, const char* candidate) {
    if (name == nullptr || candidate == nullptr) return false;
    const std::string_view n = base_of(name);
    const std::string_view c = base_of(candidate);
    if (c.size() != n.size() + 1 + TEMP_TAG + TEMP_END.size()) return false;
    if (c.substr(0, n.size()) != n || c[n.size()] != '.' || !c.ends_with(TEMP_END)) return false;
    const std::string_view tag = c.substr(n.size() + 1, TEMP_TAG);
    return tag.find_first_not_of(TAG_LETTERS) == std::string_view::npos;
}

ReplaceFile::ReplaceFile(const char* name, Mode mode) : mode_(mode) {
    if (name == nullptr || name[0] == '\0') {
        error_ = ENOENT;
        return;
    }
    name_ = name;
    // A name that another program already has is passed over: the create
    // fails for a file and for a link alike, and another tag is drawn.
    for (int tries = 0; tries < 16; ++tries) {
        temp_name_ = name_ + "." + random_tag() + std::string(TEMP_END);
        errno = 0;
        stream_ = file_ops().open(temp_name_.c_str(), "wbx");
        if (stream_ != nullptr) return;
        if (errno != EEXIST) break;
    }
    error_ = errno != 0 ? errno : EIO;
    temp_name_.clear();
}

ReplaceFile::~ReplaceFile() {
    if (stream_ != nullptr) {
        file_ops().close(stream_);
        stream_ = nullptr;
        file_ops().remove(temp_name_.c_str());
    } else if (finished_) {
        file_ops().remove(temp_name_.c_str());
    }
}

bool ReplaceFile::is_open() const {
    return stream_ != nullptr;
}

void ReplaceFile::fail() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

std::size_t ReplaceFile::write(const void* buffer, std::size_t size, std::size_t count) {
    if (stream_ == nullptr || error_ != 0 || size == 0) return 0;
    errno = 0;
    const std::size_t n = file_ops().write(buffer, size, count, stream_);
    if (n != count) fail();
    return n;
}

int ReplaceFile::finish() {
    if (finished_) return 0;
    if (stream_ == nullptr) {
        if (error_ == 0) error_ = EBADF;
        return -1;
    }
    std::FILE* f = stream_;
    stream_ = nullptr;
    errno = 0;
    if (error_ == 0 && file_ops().flush(f) != 0) fail();
    errno = 0;
    if (file_ops().close(f) != 0) fail();
    if (error_ != 0) {
        file_ops().remove(temp_name_.c_str());
        return -1;
    }
    finished_ = true;
    return 0;
}

int ReplaceFile::commit() {
    if (finish() != 0) return -1;
    finished_ = false;
    // Kept on purpose: a folder, FIFO or device at the real name is not a
    // file of the game's; it is left where it is rather than renamed away. A
    // link is replaced itself, so nothing is written where it points.
    FileStatus target;
    if (error_ == 0 && mode_ == REPLACE && file_ops().status(name_.c_str(), false, target) == 0 &&
        target.kind == FileKind::OTHER) {
        error_ = NOT_A_FILE;
    }
    errno = 0;
    const auto rename = mode_ == REPLACE ? file_ops().rename : file_ops().rename_new;
    if (error_ == 0 && rename(temp_name_.c_str(), name_.c_str()) != 0) fail();
    if (error_ != 0) {
        file_ops().remove(temp_name_.c_str());
        return -1;
    }
    // The new contents are in place; syncing the directory makes the rename
    // survive a power cut. If that fails the file is still the new one, so
    // the replace counts as done.
    file_ops().sync_dir(directory_of(name_).c_str());
    return 0;
}

void remove_stale_replacements(const char* name) {
    if (name == nullptr) return;
    const std::string base(base_of(name));
    remove_stale_replacements(directory_of(name).c_str(),
                              [&](std::string_view real) { return real == base; });
}

void remove_stale_replacements(const char* directory_name,
                               const std::function<bool(std::string_view)>& is_real_name) {
    if (directory_name == nullptr) return;
    const std::string directory = directory_name;
    std::vector<std::string> names;
    if (file_ops().list(directory.c_str(), names) != 0) return;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    constexpr std::size_t TAIL = 1 + TEMP_TAG + TEMP_END.size();  // ".k2j4h6g8.tmp"
    for (const std::string& candidate : names) {
        if (candidate.size() <= TAIL) continue;
        const std::string real = candidate.substr(0, candidate.size() - TAIL);
        if (!is_replacement_of(real.c_str(), candidate.c_str()) || !is_real_name(real)) continue;
        const std::string path = directory == "." ? candidate : directory + "/" + candidate;
        FileStatus status;
        if (file_ops().status(path.c_str(), false, status) != 0) continue;
        if (status.kind != FileKind::REGULAR) continue;  // a link or folder is not ours
        // Kept on purpose: a younger one may be another game's, writing now.
        if (now - status.modified < STALE_REPLACEMENT_SECONDS) continue;
        file_ops().remove(path.c_str());
    }
}

// --- FileLock ----------------------------------------------------------------------

FileLock::FileLock(const char* name) {
    errno = 0;
    if (name != nullptr) handle_ = file_ops().lock(name);
    if (handle_ < 0) error_ = errno != 0 ? errno : EWOULDBLOCK;
}

FileLock::~FileLock() {
    if (handle_ >= 0) file_ops().unlock(handle_);
}

// --- telling of a failed write -------------------------------------------------------

const char* file_error_text(int error) {
    switch (error) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "the disk is full";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "the folder may not be written to";
        case NOT_A_FILE:
            return "a folder or device has taken its name";
        case ENOENT:
        case ENOTDIR:
            return "the game's folder is no longer there";
        case EWOULDBLOCK:
            return "another game holds the hall of fame";
        case EIO:
            return "the disk reported an error";
        case EFBIG:
            return "a limit on file sizes stops it";
        default:
            return "the system refused the write";
    }
}

std::string file_error_words(int error) {
    // What takes the name may be a FIFO or a device as well as a folder: the
    // system's "Is a directory" would mislead.
    if (error == NOT_A_FILE) return file_error_text(error);
    return std::string(file_error_text(error)) + " (" + std::strerror(error) + ")";
}

const char* file_read_error_text(int error) {
    switch (error) {
        case CUT_SHORT:
            return "it is cut short";
        case NOT_A_FILE:
            return "a folder or device has taken its name";
        case ENOENT:
            return "it is not there";
        case ENOTDIR:
            return "the game's folder is no longer there";
        case EACCES:
        case EPERM:
            return "it may not be read";
        case EIO:
            return "the disk reported an error";
        default:
            return "the system refused the read";
    }
}

std::string write_failure_text(const char* what, int error) {
    return std::string("Could not save ") + what + ": " + file_error_text(error) + ".\n";
}

void report_write_failure(const char* what, const char* name, int error) {
    report_not_saved(what, name, file_error_words(error).c_str());
}

void report_not_saved(const char* what, const char* name, const char* why) {
    std::fprintf(stderr, "varlo: could not save %s (%s): %s\n", what, name, why);
}

void report_read_failure(const char* what, const char* name, int error) {
    // A file cut short and a name taken by a folder or device have no
    // system words that would tell more.
    if (error == CUT_SHORT || error == NOT_A_FILE) {
        std::fprintf(stderr, "varlo: could not read %s (%s): %s\n", what, name,
                     file_read_error_text(error));
        return;
    }
    std::fprintf(stderr, "varlo: could not read %s (%s): %s (%s)\n", what, name,
                 file_read_error_text(error), std::strerror(error));
}

void report_lock_failure(const char* what, const char* name, int error) {
    std::fprintf(stderr, "varlo: %s (%s) could not be taken: %s\n", what, name,
                 file_error_words(error).c_str());
}

}  // namespace dos
