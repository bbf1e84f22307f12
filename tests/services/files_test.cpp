// Files: the safe replace must keep the old contents on every failure and
// leave no temporary file behind; the plain file calls answer like stdio.
#include <cstring>
#include <string>

#include "platform/files.h"
#include "temp_dir.h"

namespace {

// Which hook fails, and on which of its calls (1 = the first).
struct Failure {
    int open = 0, write = 0, flush = 0, close = 0, rename = 0, sync_dir = 0;
};
Failure failure;
int calls_open, calls_write, calls_flush, calls_close, calls_rename, calls_sync;

std::FILE* failing_open(const char* n, const char* m) {
    if (++calls_open == failure.open) return nullptr;
    return dos::default_file_ops().open(n, m);
}
std::size_t failing_write(const void* b, std::size_t s, std::size_t c, std::FILE* f) {
    if (++calls_write == failure.write) return c > 0 ? c - 1 : 0;
    return dos::default_file_ops().write(b, s, c, f);
}
int failing_flush(std::FILE* f) {
    if (++calls_flush == failure.flush) return -1;
    return dos::default_file_ops().flush(f);
}
int failing_close(std::FILE* f) {
    const int r = dos::default_file_ops().close(f);  // the stream is gone either way
    return ++calls_close == failure.close ? -1 : r;
}
int failing_rename(const char* a, const char* b) {
    if (++calls_rename == failure.rename) return -1;
    return dos::default_file_ops().rename(a, b);
}
int failing_sync(const char* d) {
    if (++calls_sync == failure.sync_dir) return -1;
    return dos::default_file_ops().sync_dir(d);
}

class Files : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        failure = Failure{};
        calls_open = calls_write = calls_flush = calls_close = calls_rename = calls_sync = 0;
        dos::FileOps& ops = dos::file_ops();
        ops.open = failing_open;
        ops.write = failing_write;
        ops.flush = failing_flush;
        ops.close = failing_close;
        ops.rename = failing_rename;
        ops.sync_dir = failing_sync;
    }
    void TearDown() override {
        dos::file_ops() = dos::default_file_ops();
        TempDir::TearDown();
    }
    // Replaces hiscore.dat with two records; answers commit's result (or -2
    // when the temporary file could not even be created).
    int replace() {
        dos::ReplaceFile file(path("hiscore.dat").c_str());
        if (!file.is_open()) return -2;
        file.write("NEW1", 4, 1);
        file.write("NEW2", 4, 1);
        return file.commit();
    }
};

TEST_F(Files, ReplaceCommits) {
    write("hiscore.dat", "old contents");
    EXPECT_EQ(replace(), 0);
    EXPECT_EQ(read("hiscore.dat"), "NEW1NEW2");
    EXPECT_FALSE(exists(std::string("hiscore.dat") + dos::REPLACE_SUFFIX));
    EXPECT_EQ(calls_flush, 1);
    EXPECT_EQ(calls_sync, 1);
}

TEST_F(Files, ReplaceCreatesAMissingFile) {
    EXPECT_EQ(replace(), 0);
    EXPECT_EQ(read("hiscore.dat"), "NEW1NEW2");
}

TEST_F(Files, EveryFailingStepKeepsTheOldFile) {
    struct Case {
        const char* step;
        Failure fail;
        int result;
    };
    const Case cases[] = {
        {"create", {.open = 1}, -2},        {"first write", {.write = 1}, -1},
        {"second write", {.write = 2}, -1}, {"flush to disk", {.flush = 1}, -1},
        {"close", {.close = 1}, -1},        {"rename", {.rename = 1}, -1},
    };
    for (const Case& c : cases) {
        write("hiscore.dat", std::string("old\0bytes", 9));
        failure = c.fail;
        calls_open = calls_write = calls_flush = calls_close = calls_rename = calls_sync = 0;
        EXPECT_EQ(replace(), c.result) << c.step;
        EXPECT_EQ(read("hiscore.dat"), std::string("old\0bytes", 9)) << c.step;
        EXPECT_FALSE(exists(std::string("hiscore.dat") + dos::REPLACE_SUFFIX)) << c.step;
    }
}

TEST_F(Files, DirectorySyncFailureAfterTheRenameStillCounts) {
    write("hiscore.dat", "old");
    failure.sync_dir = 1;
    EXPECT_EQ(replace(), 0);
    EXPECT_EQ(read("hiscore.dat"), "NEW1NEW2");
}

TEST_F(Files, DroppedWithoutCommitLeavesNothing) {
    write("hiscore.dat", "old");
    {
        dos::ReplaceFile file(path("hiscore.dat").c_str());
        ASSERT_TRUE(file.is_open());
        file.write("NEW", 3, 1);
        ASSERT_TRUE(exists(std::string("hiscore.dat") + dos::REPLACE_SUFFIX));
    }
    EXPECT_EQ(read("hiscore.dat"), "old");
    EXPECT_FALSE(exists(std::string("hiscore.dat") + dos::REPLACE_SUFFIX));
}

TEST_F(Files, StaleReplacementsAreRemoved) {
    write("savegame.dat", "kept");
    write(std::string("savegame.dat") + dos::REPLACE_SUFFIX, "half written");
    dos::remove_stale_replacements(path("savegame.dat").c_str());
    EXPECT_FALSE(exists(std::string("savegame.dat") + dos::REPLACE_SUFFIX));
    EXPECT_EQ(read("savegame.dat"), "kept");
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
    EXPECT_EQ(dos::remove_file(path("instruct.sif").c_str()), 0);
    EXPECT_FALSE(dos::file_exists(path("instruct.sif").c_str()));
    EXPECT_EQ(dos::remove_file(path("instruct.sif").c_str()), -1);
    EXPECT_FALSE(dos::File::open(path("instruct.sif").c_str(), "rb"));
}

TEST_F(Files, WriteFailureIsReported) {
    failure.write = 1;
    dos::File f = dos::File::open(path("out.dat").c_str(), "wb");
    ASSERT_TRUE(f);
    EXPECT_EQ(f.write("abcd", 4, 1), 0u);
    EXPECT_EQ(f.write("abcd", 4, 1), 1u);
}

}  // namespace
