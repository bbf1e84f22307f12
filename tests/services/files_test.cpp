// Files: the safe replace must keep the old contents on every failure, leave
// no temporary file behind and never write through a link; only regular files
// open, and nothing that is not one is ever removed; every call, reads and
// listings too, can be made to fail through the seam; the lock serialises.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/files.h"
#include "support/failing_files.h"
#include "temp_dir.h"

namespace {

// Which hook fails, and on which of its calls (1 = the first).
struct Failure {
    // Zero means never. The count is raised before it is compared, so a counter is at least 1 when
    // it is tested and cannot match 0.
    int open = 0, write = 0, flush = 0, close = 0, rename = 0, sync_dir = 0;
    int read = 0, gets = 0, status = 0, list = 0;
    int error = ENOSPC;  // the errno a failing call leaves
};
Failure failure;

int Failure::*const FAILING_CALL[failing_files::OP_KINDS] = {
    &Failure::open,   &Failure::write,      &Failure::flush,    &Failure::close,
    &Failure::rename, nullptr /* remove */, &Failure::sync_dir, &Failure::read,
    &Failure::gets,   &Failure::status,     &Failure::list,     nullptr /* lock */};

failing_files::Verdict as_failure_says(const failing_files::Call& call) {
    const auto which = FAILING_CALL[call.op];
    if (which == nullptr || failure.*which != call.count) return failing_files::pass();
    return failing_files::fail(failure.error);
}

// The calls of a kind made so far.
int calls(failing_files::Op op) {
    return failing_files::log().calls[op];
}
const std::vector<std::string>& opened() {
    return failing_files::log().opened;  // the names given to open, with their modes
}

class Files : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        failure = Failure{};
        failing_files::install(as_failure_says);
    }
    void TearDown() override {
        failing_files::uninstall();
        TempDir::TearDown();
    }
    // The temporary files of a replace of name now in the directory.
    std::vector<std::string> temporaries(const std::string& name = "hiscore.dat") const {
        std::vector<std::string> names, found;
        dos::default_file_ops().list(dir_.c_str(), names);
        for (const std::string& n : names)
            if (dos::is_replacement_of(name.c_str(), n.c_str())) found.push_back(n);
        return found;
    }
    // Replaces hiscore.dat with two records; answers commit's result (or -2
    // when the temporary file could not even be created) and keeps the error.
    int replace(const std::string& name = "hiscore.dat") {
        dos::ReplaceFile file(path(name).c_str());
        if (!file.is_open()) {
            error_ = file.error();
            return -2;
        }
        file.write("NEW1", 4, 1);
        file.write("NEW2", 4, 1);
        const int r = file.commit();
        error_ = file.error();
        return r;
    }
    std::string kind_of(const std::string& name) const {
        struct stat info {};
        if (lstat(path(name).c_str(), &info) != 0) return "missing";
        if (S_ISFIFO(info.st_mode)) return "fifo";
        if (S_ISDIR(info.st_mode)) return "folder";
        if (S_ISLNK(info.st_mode)) return "link";
        return S_ISREG(info.st_mode) ? "file" : "other";
    }
    int error_ = 0;
};

TEST_F(Files, ReplaceCommitsThroughANewFileOfItsOwn) {
    write("hiscore.dat", "old contents");
    EXPECT_EQ(replace(), 0);
    EXPECT_EQ(read("hiscore.dat"), "NEW1NEW2");
    EXPECT_TRUE(temporaries().empty());
    EXPECT_EQ(calls(failing_files::FLUSH), 1);
    EXPECT_EQ(calls(failing_files::SYNC_DIR), 1);
    // The temporary file was created new, under a name of the replace's own.
    ASSERT_EQ(opened().size(), 1u);
    const std::string temp = opened()[0].substr(0, opened()[0].find(' '));
    EXPECT_TRUE(dos::is_replacement_of(path("hiscore.dat").c_str(), temp.c_str())) << temp;
    EXPECT_EQ(opened()[0].substr(opened()[0].find(' ') + 1), "wbx");
}

TEST_F(Files, ReplaceCreatesAMissingFile) {
    EXPECT_EQ(replace(), 0);
    EXPECT_EQ(read("hiscore.dat"), "NEW1NEW2");
}

TEST_F(Files, TemporaryNames) {
    struct Case {
        const char* candidate;
        bool ours;
    };
    // The accepted form is the target's own name, a dot, eight lower-case letters or digits, and
    // .tmp. A folder in front is ignored. The refused ones have no middle part, seven or nine
    // characters, capitals, a hyphen, another ending or another file's name.
    const Case cases[] = {
        {"hiscore.dat.a1b2c3d4.tmp", true},   {"dir/hiscore.dat.zzzzzzzz.tmp", true},
        {"hiscore.dat.tmp", false},           {"hiscore.dat.a1b2c3d.tmp", false},
        {"hiscore.dat.a1b2c3d4e.tmp", false}, {"hiscore.dat.A1B2C3D4.tmp", false},
        {"hiscore.dat.a1b2-3d4.tmp", false},  {"savegame.dat.a1b2c3d4.tmp", false},
        {"hiscore.dat.a1b2c3d4.tmx", false},  {"xhiscore.dat.a1b2c3d4.tmp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::is_replacement_of("hiscore.dat", c.candidate), c.ours) << c.candidate;
}

TEST_F(Files, TwoReplacesAtOnceEachCommitWhole) {
    write("hiscore.dat", "old");
    dos::ReplaceFile first(path("hiscore.dat").c_str());
    dos::ReplaceFile second(path("hiscore.dat").c_str());
    ASSERT_TRUE(first.is_open());
    ASSERT_TRUE(second.is_open());
    // Both replaces are open at once and each has its own temporary file. With one shared name the
    // second would write into, or be refused by, the first one's file.
    EXPECT_EQ(temporaries().size(), 2u);
    first.write("FIRST", 5, 1);
    second.write("SECOND", 6, 1);
    EXPECT_EQ(first.commit(), 0);
    EXPECT_EQ(read("hiscore.dat"), "FIRST");
    EXPECT_EQ(second.commit(), 0);  // the last one wins, whole
    EXPECT_EQ(read("hiscore.dat"), "SECOND");
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(Files, EveryFailingStepKeepsTheOldFileAndSaysWhy) {
    struct Case {
        const char* step;
        Failure fail;
        int result;
    };
    const Case cases[] = {
        {"create", {.open = 1, .error = EACCES}, -2},
        {"first write", {.write = 1, .error = ENOSPC}, -1},
        {"second write", {.write = 2, .error = ENOSPC}, -1},
        {"flush to disk", {.flush = 1, .error = EIO}, -1},
        {"close", {.close = 1, .error = EDQUOT}, -1},
        {"rename", {.rename = 1, .error = EROFS}, -1},
    };
    for (const Case& c : cases) {
        write("hiscore.dat", std::string("old\0bytes", 9));
        failure = c.fail;
        failing_files::install(as_failure_says);
        EXPECT_EQ(replace(), c.result) << c.step;
        EXPECT_EQ(error_, c.fail.error) << c.step;
        EXPECT_EQ(read("hiscore.dat"), std::string("old\0bytes", 9)) << c.step;
        EXPECT_TRUE(temporaries().empty()) << c.step;
    }
}

TEST_F(Files, DirectorySyncFailureAfterTheRenameStillCounts) {
    write("hiscore.dat", "old");
    failure.sync_dir = 1;
    // By the time the directory is synced the rename has already put the new contents in place, so
    // reporting a failure would wrongly tell the caller that the old file is still there.
    EXPECT_EQ(replace(), 0);
    EXPECT_EQ(error_, 0);
    EXPECT_EQ(read("hiscore.dat"), "NEW1NEW2");
}

TEST_F(Files, DroppedWithoutCommitLeavesNothing) {
    write("hiscore.dat", "old");
    {
        // The inner block ends the object's life before the checks below, as it is the destructor
        // that has to remove the uncommitted temporary file.
        dos::ReplaceFile file(path("hiscore.dat").c_str());
        ASSERT_TRUE(file.is_open());
        file.write("NEW", 3, 1);
        ASSERT_EQ(temporaries().size(), 1u);
    }
    EXPECT_EQ(read("hiscore.dat"), "old");
    EXPECT_TRUE(temporaries().empty());
}

// A link planted at the very name the replace picked, between the choice and
// the create: the create refuses it, another name is drawn, and the file the
// link points to is never written. The link is not the game's and stays.
TEST_F(Files, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
    write("outside", "outside bytes");
    write("hiscore.dat", "old");
    // The hook is a plain function pointer, so the lambda may not capture anything and reaches
    // only statics. They are set afresh below because statics outlive a single run of the test.
    static std::string planted;
    static std::string target;
    planted.clear();
    target = path("outside");
    dos::file_ops().open = [](const char* n, const char* m) -> std::FILE* {
        // Plants only once, at the first open for writing. The retry under another name then finds
        // that name free and goes through.
        if (planted.empty() && std::strchr(m, 'w') != nullptr) {
            planted = n;
            EXPECT_EQ(symlink(target.c_str(), n), 0);
        }
        return dos::default_file_ops().open(n, m);
    };
    EXPECT_EQ(replace(), 0);
    EXPECT_EQ(read("hiscore.dat"), "NEW1NEW2");
    EXPECT_EQ(read("outside"), "outside bytes");
    const std::string planted_name = planted.substr(planted.rfind('/') + 1);
    EXPECT_EQ(kind_of(planted_name), "link");
    // The link's name has the form of a temporary, so it is listed; being the only entry shows
    // that the replace's own second file is gone.
    EXPECT_EQ(temporaries(), std::vector<std::string>{planted_name});
}

// Only regular files open, without ever waiting; what is not one is never
// removed, replaced or written through, and a link to a file outside is read
// but replaced, never written.
TEST_F(Files, NotRegularFilesAtTheName) {
    write("outside", "outside bytes");
    struct Case {
        const char* kind;
        bool opens;     // for reading
        bool replaced;  // a ReplaceFile commits over it
        bool removed;   // remove_file takes it away
    };
    const Case cases[] = {
        {"fifo", false, false, false},           {"folder", false, false, false},
        {"link to a folder", false, true, true}, {"link to a file outside", true, true, true},
        {"dangling link", false, true, true},    {"link to a fifo", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string name = "savegame.dat";
        ASSERT_EQ(std::system(("rm -rf '" + path(name) + "' '" + path("fifo") + "' '" +
                               path("folder") + "'")
                                  .c_str()),
                  0);
        ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
        ASSERT_EQ(mkdir(path("folder").c_str(), 0755), 0);
        const std::string k = c.kind;
        const std::string at = path(name);
        int made = 0;
        if (k == "fifo") {
            made = mkfifo(at.c_str(), 0644);
        } else if (k == "folder") {
            made = mkdir(at.c_str(), 0755);
        } else {
            const std::string to = k == "link to a folder"         ? path("folder")
                                   : k == "link to a file outside" ? path("outside")
                                   : k == "link to a fifo"         ? path("fifo")
                                                                   : path("nowhere");
            made = symlink(to.c_str(), at.c_str());
        }
        ASSERT_EQ(made, 0);
        const std::string before = kind_of(name);

        for (const char* mode : {"rb", "r"}) {
            dos::File f = dos::File::open(path(name).c_str(), mode);
            EXPECT_EQ(f.is_open(), c.opens) << mode;
        }
        EXPECT_EQ(dos::file_exists(path(name).c_str()), c.opens);
        // A dangling link holds nothing: it counts as missing.
        EXPECT_EQ(dos::file_present(path(name).c_str()), k != "dangling link");
        // Opening for writing never goes through a link nor into a FIFO.
        EXPECT_FALSE(dos::File::open(path(name).c_str(), "wb"));
        EXPECT_EQ(read("outside"), "outside bytes");
        EXPECT_EQ(kind_of(name), before);

        EXPECT_EQ(replace(name) == 0, c.replaced);
        EXPECT_EQ(read("outside"), "outside bytes");
        EXPECT_TRUE(temporaries(name).empty());
        if (c.replaced) {
            EXPECT_EQ(read(name), "NEW1NEW2");
            EXPECT_EQ(dos::remove_file(path(name).c_str()), 0);
        } else {
            EXPECT_EQ(error_, EISDIR);
            EXPECT_EQ(kind_of(name), before);
            EXPECT_EQ(dos::remove_file(path(name).c_str()), -1);
            EXPECT_EQ(kind_of(name), before);
        }
        EXPECT_EQ(kind_of("fifo"), "fifo");
        EXPECT_EQ(kind_of("folder"), "folder");
    }
}

TEST_F(Files, OnlyOldTemporariesOfTheGamesOwnAreRemovedAtStart) {
    write("savegame.dat", "kept");
    const std::string old_temp = "savegame.dat.k2j4h6g8.tmp";
    const std::string young_temp = "savegame.dat.a1b2c3d4.tmp";
    const std::string old_link = "savegame.dat.linklink.tmp";
    const std::string old_folder = "savegame.dat.folderrr.tmp";
    const std::string fixed_name = "savegame.dat.tmp";  // another program's
    for (const std::string& n : {old_temp, young_temp, fixed_name}) write(n, "half written");
    write("outside", "outside bytes");
    ASSERT_EQ(symlink(path("outside").c_str(), path(old_link).c_str()), 0);
    ASSERT_EQ(mkdir(path(old_folder).c_str(), 0755), 0);
    // A day and a minute ago.
    const timeval long_ago[2] = {{time(nullptr) - dos::STALE_REPLACEMENT_SECONDS - 60, 0},
                                 {time(nullptr) - dos::STALE_REPLACEMENT_SECONDS - 60, 0}};
    for (const std::string& n : {old_temp, fixed_name, old_link, old_folder})
        ASSERT_EQ(lutimes(path(n).c_str(), long_ago), 0) << n;

    dos::remove_stale_replacements(path("savegame.dat").c_str());
    EXPECT_EQ(kind_of(old_temp), "missing");
    EXPECT_EQ(kind_of(young_temp), "file");  // another game may be writing it now
    EXPECT_EQ(kind_of(fixed_name), "file");
    EXPECT_EQ(kind_of(old_link), "link");
    EXPECT_EQ(kind_of(old_folder), "folder");
    EXPECT_EQ(read("outside"), "outside bytes");
    EXPECT_EQ(read("savegame.dat"), "kept");

    // A listing that fails removes nothing.
    ASSERT_EQ(lutimes(path(young_temp).c_str(), long_ago), 0);
    failure.list = calls(failing_files::LIST) + 1;
    dos::remove_stale_replacements(path("savegame.dat").c_str());
    EXPECT_EQ(kind_of(young_temp), "file");
}

TEST_F(Files, RecordsLinesAndDeletion) {
    write("instruct.sif", "first line\nsecond\n");
    {
        dos::File f = dos::File::open(path("instruct.sif").c_str(), "r");
        ASSERT_TRUE(f);
        char line[8];
        ASSERT_NE(f.gets(line, sizeof line), nullptr);
        EXPECT_STREQ(line, "first l");  // limit - 1 bytes
        ASSERT_NE(f.gets(line, sizeof line), nullptr);
        EXPECT_STREQ(line, "ine\n");
        ASSERT_NE(f.gets(line, sizeof line), nullptr);
        EXPECT_STREQ(line, "second\n");
        EXPECT_EQ(f.gets(line, sizeof line), nullptr);
    }
    {
        dos::File f = dos::File::open(path("instruct.sif").c_str(), "rb");
        char records[3][8];
        EXPECT_EQ(f.read(records, 8, 3), 2u);  // 18 bytes: two whole records
        dos::File moved = std::move(f);
        EXPECT_FALSE(f.is_open());
        EXPECT_TRUE(moved.is_open());
        EXPECT_EQ(moved.close(), 0);
        EXPECT_FALSE(moved.is_open());
    }
    EXPECT_TRUE(dos::file_exists(path("instruct.sif").c_str()));
    const int syncs = calls(failing_files::SYNC_DIR);
    EXPECT_EQ(dos::remove_file(path("instruct.sif").c_str()), 0);
    EXPECT_EQ(calls(failing_files::SYNC_DIR), syncs + 1) << "a removal lasts only once synced";
    EXPECT_FALSE(dos::file_exists(path("instruct.sif").c_str()));
    EXPECT_EQ(dos::remove_file(path("instruct.sif").c_str()), -1);
    EXPECT_FALSE(dos::File::open(path("instruct.sif").c_str(), "rb"));
}

TEST_F(Files, WriteTruncatesARegularFile) {
    write("out.dat", "longer old contents");
    dos::File f = dos::File::open(path("out.dat").c_str(), "wb");
    ASSERT_TRUE(f);
    // The result counts items, not bytes: one item of four bytes gives 1. The four bytes also
    // replace all 19 old ones, so nothing of the old tail may remain.
    EXPECT_EQ(f.write("abcd", 4, 1), 1u);
    EXPECT_EQ(f.close(), 0);
    EXPECT_EQ(read("out.dat"), "abcd");
}

// Every read, existence test and listing can be made to fail.
TEST_F(Files, ReadsFailThroughTheSeam) {
    write("a.set", "0123456789");
    write("notes.txt", "line\n");
    {
        failure.read = 1;
        dos::File f = dos::File::open(path("a.set").c_str(), "rb");
        char block[4];
        EXPECT_EQ(f.read(block, 4, 1), 0u);
        EXPECT_TRUE(f.read_failed());
        EXPECT_EQ(f.read(block, 4, 1), 1u);
    }
    {
        // The end of the file is no failure.
        dos::File f = dos::File::open(path("a.set").c_str(), "rb");
        char block[12];
        EXPECT_EQ(f.read(block, 4, 3), 2u);
        EXPECT_EQ(f.read(block, 4, 1), 0u);
        EXPECT_FALSE(f.read_failed());
    }
    {
        failure.gets = 1;
        dos::File f = dos::File::open(path("notes.txt").c_str(), "r");
        char line[16];
        EXPECT_EQ(f.gets(line, sizeof line), nullptr);
        EXPECT_TRUE(f.read_failed());
        EXPECT_NE(f.gets(line, sizeof line), nullptr);
        EXPECT_EQ(f.gets(line, sizeof line), nullptr);
    }
    {
        dos::File f = dos::File::open(path("notes.txt").c_str(), "r");
        char line[16];
        EXPECT_NE(f.gets(line, sizeof line), nullptr);
        EXPECT_EQ(f.gets(line, sizeof line), nullptr);
        EXPECT_FALSE(f.read_failed());
    }
    failure.status = calls(failing_files::STATUS) + 1;
    EXPECT_FALSE(dos::file_present(path("a.set").c_str()));
    EXPECT_TRUE(dos::file_present(path("a.set").c_str()));
    failure.open = calls(failing_files::OPEN) + 1;
    EXPECT_FALSE(dos::file_exists(path("a.set").c_str()));
    EXPECT_TRUE(dos::file_exists(path("a.set").c_str()));

    dos::ffblk block;
    failure.list = 1;
    EXPECT_EQ(dos::findfirst((dir_ + "/*.set").c_str(), &block, dos::FA_NORMAL), -1);
    EXPECT_EQ(dos::findfirst((dir_ + "/*.set").c_str(), &block, dos::FA_NORMAL), 0);
    // A file that cannot be looked at is not found.
    failure.status = calls(failing_files::STATUS) + 1;
    EXPECT_EQ(dos::findfirst((dir_ + "/*.set").c_str(), &block, dos::FA_NORMAL), -1);
}

TEST_F(Files, WriteFailureIsReported) {
    failure.write = 1;
    dos::File f = dos::File::open(path("out.dat").c_str(), "wb");
    ASSERT_TRUE(f);
    // For a single item the hook's short count is 0. The write after it succeeds, so one failure
    // does not close the stream.
    EXPECT_EQ(f.write("abcd", 4, 1), 0u);
    EXPECT_EQ(f.write("abcd", 4, 1), 1u);
}

TEST_F(Files, WhatThePlayerIsToldOfAFailedWrite) {
    struct Case {
        int error;
        const char* text;
    };
    const Case cases[] = {
        {ENOSPC, "the disk is full"},
        {EDQUOT, "the disk is full"},
        {EROFS, "the disk is read-only"},
        {EACCES, "the folder may not be written to"},
        {EPERM, "the folder may not be written to"},
        {EISDIR, "a folder or device has taken its name"},
        {EIO, "the disk reported an error"},
        {EFBIG, "a limit on file sizes stops it"},
        // The game's folder deleted under it: no disk error at all.
        {ENOENT, "the game's folder is no longer there"},
        {ENOTDIR, "the game's folder is no longer there"},
        {EWOULDBLOCK, "another game holds the hall of fame"},
        {ENAMETOOLONG, "the system refused the write"},
    };
    for (const Case& c : cases) EXPECT_STREQ(dos::file_error_text(c.error), c.text) << c.error;
    EXPECT_EQ(dos::file_error_words(ENOSPC), "the disk is full (No space left on device)");
    EXPECT_EQ(dos::file_error_words(EISDIR), "a folder or device has taken its name");
    EXPECT_EQ(dos::write_failure_text("your game", ENOSPC),
              "Could not save your game: the disk is full.\n");
    EXPECT_EQ(dos::write_failure_text("the hall of fame", EROFS),
              "Could not save the hall of fame: the disk is read-only.\n");
}

// The lock: a second holder waits until the first lets go; a lock file that
// is not a file is never taken (nor removed).
TEST_F(Files, TheLockWaitsForTheOtherHolder) {
    const std::string lock = path("hiscore.lock");
    const std::string marker = path("released");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            const dos::FileLock held(lock.c_str());
            const char c = held.held() ? 'y' : 'n';
            if (::write(ready[1], &c, 1) != 1) _exit(2);
            usleep(200 * 1000);
            std::FILE* f = std::fopen(marker.c_str(), "wb");
            if (f != nullptr) std::fclose(f);
        }
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    {
        const dos::FileLock mine(lock.c_str());
        EXPECT_TRUE(mine.held());
        EXPECT_TRUE(exists("released")) << "the lock was taken while the other game held it";
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
    // Kept where it is, empty: a lock file removed after use could be locked
    // by one game under its old name and by another under a new one.
    EXPECT_TRUE(exists("hiscore.lock"));
    EXPECT_EQ(read("hiscore.lock"), "");  // never written
    close(ready[0]);
    close(ready[1]);

    // A FIFO at the name: the games lock their folder instead, and still
    // take turns; one held too long is given up after the short wait, and
    // says why.
    ASSERT_EQ(unlink(lock.c_str()), 0);
    ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0);
    {
        const dos::FileLock first(lock.c_str());
        EXPECT_TRUE(first.held());
        const auto start = std::chrono::steady_clock::now();
        const dos::FileLock second(lock.c_str());
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(second.held());
        EXPECT_EQ(second.error(), EWOULDBLOCK);
        EXPECT_GE(waited, std::chrono::milliseconds(dos::LOCK_WAIT_MS / 2));
    }
    EXPECT_TRUE(dos::FileLock(lock.c_str()).held());
    EXPECT_EQ(kind_of("hiscore.lock"), "fifo");
}

}  // namespace
