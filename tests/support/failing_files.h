// Failing file calls: every hook of the file seam (dos::FileOps) passes
// through one rule, which hears of each call before it is made (its kind,
// the file it is about, how many of its kind came so far) and says whether
// it goes through, fails with an errno, or stops the process dead, as a
// crash or a power cut would (a write then tears halfway). A rule may also
// change the folder just before the call, as another program would.
//
//     failing_files::Installed failing(failing_files::kth(failing_files::WRITE, 2, ENOSPC));
//     ... the second write fails, with ENOSPC; the seam is put back after ...
#pragma once

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace failing_files {

// The hooks of the seam. OPEN is every open; Call::writing tells the kinds
// apart. RENAME covers the replacing and the name-keeping rename.
enum Op { OPEN, WRITE, FLUSH, CLOSE, RENAME, REMOVE, SYNC_DIR, READ, GETS, STATUS, LIST, LOCK };
inline constexpr int OP_KINDS = LOCK + 1;
inline constexpr const char* OP_NAMES[OP_KINDS] = {"open",   "write",  "flush", "close",
                                                   "rename", "remove", "sync",  "read",
                                                   "gets",   "status", "list",  "lock"};

struct Call {
    Op op;
    // The name the call is about: the name given to it; for a stream, the
    // name it was opened under; for a directory sync, the file whose rename
    // it follows (the directory when no rename came before it).
    std::string file;
    std::string mode;  // OPEN: as given ("rb", "wbx")
    int count = 0;     // calls of this kind so far, this one included (1 = the first)
    bool writing() const { return mode.find('w') != std::string::npos; }
};

struct Verdict {
    enum What { PASS, FAIL, CRASH };
    What what = PASS;
    int error = 0;  // FAIL: the errno the call leaves
};
inline Verdict pass() {
    return Verdict{};
}
inline Verdict fail(int error) {
    return Verdict{Verdict::FAIL, error};
}
inline Verdict crash() {
    return Verdict{Verdict::CRASH, 0};
}

using Rule = std::function<Verdict(const Call&)>;

// The exit status of a process that a CRASH verdict stopped.
inline constexpr int CRASHED = 42;

// What the injector saw since it was installed.
struct Log {
    std::array<int, OP_KINDS> calls{};
    int failed = 0;
    std::vector<std::string> opened;  // "NAME MODE" for each open
};

namespace detail {

struct State {
    Rule rule;
    Log log;
    std::vector<std::pair<std::FILE*, std::string>> streams;
    std::string renamed;  // the file of the last rename, for the sync after it
};
inline State state;

inline std::string name_of(std::FILE* f) {
    for (const auto& [stream, name] : state.streams)
        if (stream == f) return name;
    return {};
}

// Asks the rule about a call; true when it is to fail (errno is set then).
inline bool fails(Op op, std::string file, const char* mode = "") {
    const int count = ++state.log.calls[op];
    const Verdict v = state.rule ? state.rule(Call{op, std::move(file), mode, count}) : pass();
    if (v.what == Verdict::CRASH) _exit(CRASHED);
    if (v.what != Verdict::FAIL) return false;
    ++state.log.failed;
    errno = v.error;
    return true;
}

inline const dos::FileOps& real() {
    return dos::default_file_ops();
}

inline std::FILE* open(const char* name, const char* mode) {
    state.log.opened.push_back(std::string(name) + " " + mode);
    if (fails(OPEN, name, mode)) return nullptr;
    std::FILE* f = real().open(name, mode);
    if (f != nullptr) state.streams.emplace_back(f, name);
    return f;
}

inline std::size_t write(const void* buffer, std::size_t size, std::size_t count, std::FILE* f) {
    const int n = ++state.log.calls[WRITE];
    const Verdict v = state.rule ? state.rule(Call{WRITE, name_of(f), "", n}) : pass();
    if (v.what == Verdict::CRASH) {
        // A torn write: half the bytes reach the file.
        std::fwrite(buffer, 1, size * count / 2, f);
        std::fflush(f);
        _exit(CRASHED);
    }
    if (v.what == Verdict::FAIL) {
        ++state.log.failed;
        errno = v.error;
        return 0;
    }
    return real().write(buffer, size, count, f);
}

inline int flush(std::FILE* f) {
    return fails(FLUSH, name_of(f)) ? -1 : real().flush(f);
}

inline int close(std::FILE* f) {
    const std::string name = name_of(f);
    std::erase_if(state.streams, [f](const auto& s) { return s.first == f; });
    const bool failing = fails(CLOSE, name);
    const int error = errno;
    // fclose lets the stream go even when it reports an error.
    const int r = real().close(f);
    if (!failing) return r;
    errno = error;
    return -1;
}

inline int rename_with(int (*how)(const char*, const char*), const char* from, const char* to) {
    if (fails(RENAME, to)) return -1;
    state.renamed = to;
    return how(from, to);
}
inline int rename(const char* from, const char* to) {
    return rename_with(real().rename, from, to);
}
inline int rename_new(const char* from, const char* to) {
    return rename_with(real().rename_new, from, to);
}

inline int remove(const char* name) {
    return fails(REMOVE, name) ? -1 : real().remove(name);
}

inline int sync_dir(const char* directory) {
    std::string file = state.renamed.empty() ? std::string(directory) : state.renamed;
    state.renamed.clear();
    return fails(SYNC_DIR, std::move(file)) ? -1 : real().sync_dir(directory);
}

inline std::size_t read(void* buffer, std::size_t size, std::size_t count, std::FILE* f) {
    return fails(READ, name_of(f)) ? 0 : real().read(buffer, size, count, f);
}

inline char* gets(char* buffer, int limit, std::FILE* f) {
    return fails(GETS, name_of(f)) ? nullptr : real().gets(buffer, limit, f);
}

inline int status(const char* name, bool follow, dos::FileStatus& out) {
    if (fails(STATUS, name)) {
        out = dos::FileStatus{};
        return -1;
    }
    return real().status(name, follow, out);
}

inline int list(const char* directory, std::vector<std::string>& names) {
    if (fails(LIST, directory)) {
        names.clear();
        return -1;
    }
    return real().list(directory, names);
}

inline int lock(const char* name) {
    return fails(LOCK, name) ? -1 : real().lock(name);
}

}  // namespace detail

// Every file call of the game through rule from now on; the log starts afresh.
inline void install(Rule rule) {
    detail::state = detail::State{};
    detail::state.rule = std::move(rule);
    dos::FileOps ops = dos::default_file_ops();
    ops.open = detail::open;
    ops.write = detail::write;
    ops.flush = detail::flush;
    ops.close = detail::close;
    ops.rename = detail::rename;
    ops.rename_new = detail::rename_new;
    ops.remove = detail::remove;
    ops.sync_dir = detail::sync_dir;
    ops.read = detail::read;
    ops.gets = detail::gets;
    ops.status = detail::status;
    ops.list = detail::list;
    ops.lock = detail::lock;
    dos::file_ops() = ops;
}

// Another rule, the log and the streams kept.
inline void set_rule(Rule rule) {
    detail::state.rule = std::move(rule);
}

// The seam as the game has it; the log stays to be looked at.
inline void uninstall() {
    dos::file_ops() = dos::default_file_ops();
    detail::state.rule = nullptr;
}

inline const Log& log() {
    return detail::state.log;
}

// Installed while the object lives.
class Installed {
public:
    explicit Installed(Rule rule) { install(std::move(rule)); }
    ~Installed() { uninstall(); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
};

// The k-th call of kind op fails with error (and every later one with
// from_k_on); calls of other kinds go through.
inline Rule kth(Op op, int k, int error, bool from_k_on = false) {
    return [=](const Call& c) {
        if (c.op != op || c.count < k || (c.count > k && !from_k_on)) return pass();
        return fail(error);
    };
}

}  // namespace failing_files
