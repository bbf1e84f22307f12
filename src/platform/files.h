// Files of the current directory: whole-record binary reads and writes, text
// lines with a length limit, deletion, and the safe replace that keeps the old
// contents of a file until the new ones are on disk.
#pragma once

#include <cstddef>
#include <cstdio>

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

    // mode as for fopen: "rb", "r" (text), "wb".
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

private:
    explicit File(std::FILE* stream) : stream_(stream) {}
    std::FILE* stream_ = nullptr;
};

// Deletes a file; 0 on success, -1 when it could not be removed (a missing file too).
int remove_file(const char* name);
// True when the file exists and can be opened for reading.
bool file_exists(const char* name);
// True when something of that name is in the directory, whether or not it
// can be opened (a file the player may not read, a passing error).
bool file_present(const char* name);

// Writes a file so that it is never left half-written: the bytes go to a
// temporary file in the same directory, which commit() flushes to disk,
// closes and renames over the real name (then syncs the directory). Until
// commit succeeds the real file keeps its old contents; a ReplaceFile dropped
// without a successful commit removes its temporary file.
class ReplaceFile {
public:
    explicit ReplaceFile(const char* name);
    ~ReplaceFile();
    ReplaceFile(const ReplaceFile&) = delete;
    ReplaceFile& operator=(const ReplaceFile&) = delete;

    // False when the temporary file could not be created.
    bool is_open() const;
    std::size_t write(const void* buffer, std::size_t size, std::size_t count);
    // 0 when the new contents are in place under the real name; -1 otherwise,
    // and the real file is as it was.
    int commit();

private:
    char name_[260] = {};
    char temp_name_[270] = {};
    std::FILE* stream_ = nullptr;
    bool failed_ = false;
};

// The temporary file of a ReplaceFile of name is name with this appended.
inline constexpr const char* REPLACE_SUFFIX = ".tmp";

// Removes temporary files left by a ReplaceFile of name that was interrupted
// (the process killed mid-write). Called at start-up.
void remove_stale_replacements(const char* name);

// The seam under every file operation above, so tests can make the k-th call
// fail. Each hook answers as the C library call it stands for.
struct FileOps {
    std::FILE* (*open)(const char* name, const char* mode);
    std::size_t (*write)(const void* buffer, std::size_t size, std::size_t count, std::FILE* f);
    int (*flush)(std::FILE* f);  // fflush, then fsync of the descriptor
    int (*close)(std::FILE* f);
    int (*rename)(const char* from, const char* to);
    int (*remove)(const char* name);
    int (*sync_dir)(const char* directory);  // fsync of the directory, so a rename lasts
};
// The operations in force; tests replace them and put back default_file_ops().
FileOps& file_ops();
const FileOps& default_file_ops();

}  // namespace dos
