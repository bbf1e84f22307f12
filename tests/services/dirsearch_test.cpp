// The directory search finds the stone-set files: ordinary files only, any
// case, in byte order, and never a name the game could not keep.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/dos.h"
#include "temp_dir.h"

namespace {

// Each test fills a temporary directory and runs findfirst and findnext over it, comparing the
// names that come back. The find helper walks a search to its end, while the tests on size and on
// empty results call the two functions directly to see their return codes. One ffblk must serve a
// whole search, since findnext gets nothing else to continue from.
class DirSearch : public TempDir {
protected:
    std::vector<std::string> find(const std::string& pattern) {
        std::vector<std::string> names;
        dos::ffblk block;
        // A nonzero result ends the loop, whether nothing matched at all or the matches ran out.
        for (int r = dos::findfirst(pattern.c_str(), &block, dos::FA_NORMAL); r == 0;
             r = dos::findnext(&block)) {
            // Copied into a string, because the next findnext reuses the same block.
            names.emplace_back(block.ff_name);
        }
        return names;
    }
};

TEST_F(DirSearch, FindsOrdinaryFilesInByteOrderAnyCase) {
    // Two near misses are in the list: "set" has no dot, and "x.sets" runs on past the pattern.
    for (const char* name : {"lucky.set", "ZEBRA.SET", "Alpha.Set", "b.set", "notes.txt", "set",
                             "x.sets", "twelve12.set", "thirteen.set"}) {
        write(name, "data");
    }
    write(".hidden.set", "");
    ASSERT_EQ(mkdir(path("dir.set").c_str(), 0755), 0);
    ASSERT_EQ(symlink("dir.set", path("link.set").c_str()), 0);     // to a directory
    ASSERT_EQ(symlink("lucky.set", path("alias.set").c_str()), 0);  // to a file: ordinary
    ASSERT_EQ(symlink("nowhere", path("broken.set").c_str()), 0);

    // Byte order puts capitals before small letters, so ZEBRA.SET comes ahead of alias.set.
    // Despite its name, thirteen.set has 8 + 4 = 12 characters and is kept.
    const std::vector<std::string> expected = {"Alpha.Set", "ZEBRA.SET",    "alias.set",   "b.set",
                                               "lucky.set", "thirteen.set", "twelve12.set"};
    EXPECT_EQ(find(dir_ + "/*.set"), expected);
    EXPECT_EQ(find(dir_ + "\\*.SET"), expected);  // either separator, either case
}

TEST_F(DirSearch, SkipsNamesLongerThanTwelve) {
    write("abcdefgh.set", "");   // 12: kept
    write("abcdefghi.set", "");  // 13: the game's name field cannot hold it
    EXPECT_EQ(find(dir_ + "/*.set"), std::vector<std::string>{"abcdefgh.set"});
}

TEST_F(DirSearch, Patterns) {
    for (const char* name : {"a.set", "ab.set", "abc", "b1.dat"}) write(name, "");
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    // The question mark stands for one character, so ab.set does not match the first pattern.
    const Case cases[] = {
        {"?.set", {"a.set"}},
        {"a*", {"a.set", "ab.set", "abc"}},
        {"*.*", {"a.set", "ab.set", "abc", "b1.dat"}},  // DOS: also the name without a dot
        {"AB.SET", {"ab.set"}},
        {"*c", {"abc"}},
        {"*.xyz", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(find(dir_ + "/" + c.pattern), c.names) << c.pattern;
}

TEST_F(DirSearch, SizeAndEndOfSearch) {
    write("one.set", std::string(1182, 'x'));
    dos::ffblk block;
    ASSERT_EQ(dos::findfirst((dir_ + "/*.set").c_str(), &block, dos::FA_NORMAL), 0);
    EXPECT_STREQ(block.ff_name, "one.set");
    EXPECT_EQ(block.ff_fsize, 1182);
    EXPECT_EQ(dos::findnext(&block), -1);
    // Asked once more on purpose: a finished search must keep answering -1 and not start over.
    EXPECT_EQ(dos::findnext(&block), -1);
}

TEST_F(DirSearch, NothingFound) {
    dos::ffblk block;
    EXPECT_EQ(dos::findfirst((dir_ + "/*.set").c_str(), &block, dos::FA_NORMAL), -1);
    // A missing directory gives the same -1 as one without matches.
    EXPECT_EQ(dos::findfirst((dir_ + "/missing/*.set").c_str(), &block, dos::FA_NORMAL), -1);
}

TEST_F(DirSearch, CurrentDirectoryWhenThePatternHasNone) {
    write("here.set", "");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    // Both searches are stored before anything is checked, so a wrong result cannot end the test
    // while the process is still in the temporary directory. The working directory belongs to the
    // whole process, and later tests would inherit it.
    const std::vector<std::string> bare = find("*.set");
    const std::vector<std::string> dotted = find(".\\*.set");
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(bare, std::vector<std::string>{"here.set"});
    EXPECT_EQ(dotted, std::vector<std::string>{"here.set"});
}

}  // namespace
