// Files of the current directory: whole-record binary reads and writes, text
// lines with a length limit, deletion, the safe replace that keeps the old
// contents of a file until the new ones are on disk, and the lock that lets
// two games share a folder. Only regular files are ever opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// An open stream, closed when it goes out of scope.
class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // mode as for fopen: "rb", "r" (text), "wb". Opens regular files only,
    // without ever waiting: a folder, a FIFO or a device does not open, and
    // "wb" never writes through a link.
    static File open(const char* name, const char* mode);

    bool is_open() const { return stream_ != nullptr; }
    explicit operator bool() const { return is_open(); }

    // Whole blocks: the number of size-byte blocks transferred, like fread/fwrite.
    std::size_t read(void* buffer, std::size_t size, std::size_t count);
    std::size_t write(const void* buffer, std::size_t size, std::size_t count);
    // Reads one text line of at most limit - 1 bytes (line feed included) and a
    // NUL, like fgets; nullptr at the end of the file.
    char* gets(char* buffer, int limit);
    // 0 on success.
    int close();
    // True once a read or line came short of the end of the file: an error,
    // not a file that simply ends. Kept after close.
    bool read_failed() const { return read_failed_; }
    // Which file is open (its device and inode) and its size: 0, or -1.
    int identity(struct FileStatus& out) const;

private:
    explicit File(std::FILE* stream) : stream_(stream) {}
    void check_short_read();
    std::FILE* stream_ = nullptr;
    bool read_failed_ = false;
};

// Deletes a regular file (or a link), then syncs its folder so the removal
// lasts; 0 on success, -1 when it could not be removed or is not a file: a
// folder, FIFO or device of that name stays.
int remove_file(const char* name);
// True when the file exists, is a regular file and can be opened for reading.
bool file_exists(const char* name);
// True when something of that name is in the directory, whether or not it
// can be opened (a file the player may not read, a folder, a passing error).
// A link whose target is missing counts as missing: nothing can be read there.
bool file_present(const char* name);
// The size of a regular file (or of one a link points to); -1 for anything else.
std::int64_t file_size(const char* name);

// Writes a file so that it is never left half-written and two programs can
// replace it at once: the bytes go to a temporary file of a name of its own
// in the same directory, created new (never through a link), which commit()
// flushes to disk, closes and renames over the real name (then syncs the
// directory). Until commit succeeds the real file keeps its old contents; a
// ReplaceFile dropped without a successful commit removes its temporary file.
// finish() does the slow part of commit alone (the flush to disk), so that a
// look at the real name just before the rename sees it as the rename finds it.
// Something at the real name that is not a file (a folder, a FIFO) is never
// replaced: commit fails. A NEW_NAME replace never takes the place of
// anything at all: commit fails with EEXIST when the name is taken.
class ReplaceFile {
public:
    enum Mode { REPLACE, NEW_NAME };
    explicit ReplaceFile(const char* name, Mode mode = REPLACE);
    ~ReplaceFile();
    ReplaceFile(const ReplaceFile&) = delete;
    ReplaceFile& operator=(const ReplaceFile&) = delete;

    // False when the temporary file could not be created.
    bool is_open() const;
    std::size_t write(const void* buffer, std::size_t size, std::size_t count);
    // 0 when the new contents are on disk under the temporary name, closed;
    // -1 otherwise, and the temporary file is gone. Nothing is written after.
    int finish();
    // 0 when the new contents are in place under the real name (finished
    // first, if finish was not called); -1 otherwise, and the real file is
    // as it was.
    int commit();
    // Why the replace failed, as an errno value; 0 while nothing has failed.
    int error() const { return error_; }

private:
    void fail();
    std::string name_;
    std::string temp_name_;
    Mode mode_ = REPLACE;
    std::FILE* stream_ = nullptr;
    bool finished_ = false;  // the temporary file is whole and closed, not yet renamed
    int error_ = 0;
};

// True when candidate is a name that a ReplaceFile of name gives its
// temporary file: name, a dot, eight letters or digits, ".tmp".
bool is_replacement_of(const char* name, const char* candidate);

// Temporary files of name older than this are left over from a game that was
// killed mid-write; no write takes a fraction of it.
inline constexpr std::int64_t STALE_REPLACEMENT_SECONDS = 24 * 60 * 60;

// Removes the temporary files of a ReplaceFile of name that are regular
// files, not links, and older than STALE_REPLACEMENT_SECONDS. Called at
// start-up; a younger one may belong to another game writing just now.
void remove_stale_replacements(const char* name);
// The same for the temporary files, in directory, of every name that
// is_real_name accepts (a name of the folder, without the directory): for
// files whose names are made afresh for each write.
void remove_stale_replacements(const char* directory,
                               const std::function<bool(std::string_view)>& is_real_name);

// Eight letters and digits no other game is likely to pick, for names of a
// file's own (the exclusive create settles the rest).
std::string random_tag();

// An exclusive lock on the lock file name (created empty when missing),
// held while the object lives. The wait for another holder is short and
// bounded (LOCK_WAIT_MS): a game stopped while it holds the lock keeps the
// others waiting no longer than that, and they must then go without it.
inline constexpr int LOCK_WAIT_MS = 2000;
class FileLock {
public:
    explicit FileLock(const char* name);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return handle_ >= 0; }
    // Why the lock was not taken, as an errno value: EWOULDBLOCK when another
    // game held it all the while; 0 when held.
    int error() const { return error_; }

private:
    int handle_ = -1;
    int error_ = 0;
};

// The end of "Could not save ...: " for a failed write's errno value.
const char* file_error_text(int error);
// The same for a line on standard error, with the system's own words for it
// in brackets where they tell more: "the disk is full (No space left on
// device)".
std::string file_error_words(int error);
// A failed read that is no errno: the file ends before what it must hold.
inline constexpr int CUT_SHORT = -1;
// The cause of a failed read (an errno value or CUT_SHORT), as words: "the
// disk reported an error", "it is cut short", ...
const char* file_read_error_text(int error);
// What the player is told: "Could not save WHAT: CAUSE." and a line feed.
std::string write_failure_text(const char* what, int error);
// One line on standard error: "varlo: could not save WHAT (NAME): CAUSE".
void report_write_failure(const char* what, const char* name, int error);
// The same line for a save left undone on purpose, with its reason as words.
void report_not_saved(const char* what, const char* name, const char* why);
// One line on standard error: "varlo: could not read WHAT (NAME): CAUSE".
void report_read_failure(const char* what, const char* name, int error);
// One line on standard error: "varlo: WHAT (NAME) could not be taken: CAUSE".
void report_lock_failure(const char* what, const char* name, int error);

// What a name stands for in the directory.
enum class FileKind { MISSING, REGULAR, LINK, OTHER };  // OTHER: a folder, FIFO, device
struct FileStatus {
    FileKind kind = FileKind::MISSING;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // seconds since 1970
    std::uint64_t device = 0;   // with inode: which file it is, whatever its name
    std::uint64_t inode = 0;
};

// The seam under every file operation above and the directory search, so
// tests can make the k-th call fail. Each hook answers as the C library call
// it stands for and sets errno when it fails.
struct FileOps {
    // fopen, for regular files only and without blocking; "wbx" creates a new
    // file and fails when the name exists, a link too.
    std::FILE* (*open)(const char* name, const char* mode);
    std::size_t (*write)(const void* buffer, std::size_t size, std::size_t count, std::FILE* f);
    int (*flush)(std::FILE* f);  // fflush, then fsync of the descriptor
    int (*close)(std::FILE* f);
    int (*rename)(const char* from, const char* to);
    // rename that fails with EEXIST instead of replacing what is at to.
    int (*rename_new)(const char* from, const char* to);
    int (*remove)(const char* name);         // unlink: never a folder
    int (*sync_dir)(const char* directory);  // fsync of the directory, so a rename lasts
    std::size_t (*read)(void* buffer, std::size_t size, std::size_t count, std::FILE* f);
    char* (*gets)(char* buffer, int limit, std::FILE* f);
    // stat (follow) or lstat: 0, or -1 with out.kind MISSING.
    int (*status)(const char* name, bool follow, FileStatus& out);
    // The names in a directory, "." and ".." left out: 0, or -1.
    int (*list)(const char* directory, std::vector<std::string>& names);
    // Takes the exclusive lock of the lock file name: a handle, or -1.
    int (*lock)(const char* name);
    void (*unlock)(int handle);
};
// The operations in force; tests replace them and put back default_file_ops().
FileOps& file_ops();
const FileOps& default_file_ops();

}  // namespace dos
