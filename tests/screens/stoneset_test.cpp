// Stone-set files: which set start-up picks, short and long files, and the
// set in force staying as it was when nothing can be loaded.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screens_fixture.h"
#include "support/game_folder.h"

namespace {

// A file of count bytes, byte i being (i + salt) mod 251.
void write_set(const std::string& name, std::size_t count, int salt) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < count; ++i) out.put(static_cast<char>((i + salt) % 251));
}

std::uint8_t set_byte(std::size_t i, int salt) {
    return static_cast<std::uint8_t>((i + salt) % 251);
}

class StoneSetFiles : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        stone_set = StoneSet{};
    }

    // Every byte of the pictures against a file of salt, as far as it went.
    static void expect_loaded(int salt, std::size_t file_bytes) {
        for (std::size_t i = 0; i < SET_FILE_BYTES; ++i) {
            const std::uint8_t want = i < file_bytes ? set_byte(i, salt) : 0;
            const std::uint8_t got = stone_set.pictures[i / PICTURE_BYTES][i % PICTURE_BYTES];
            ASSERT_EQ(got, want) << "byte " << i;
        }
    }

    GameFolder folder_{"sets", GameFolder::ENTER};
};

}  // namespace

TEST_F(StoneSetFiles, LuckyComesFirst) {
    write_set("aaa.set", SET_FILE_BYTES, 5);
    write_set("lucky.set", SET_FILE_BYTES, 9);
    EXPECT_EQ(stoneset_pick_initial(), 0);
    EXPECT_STREQ(stone_set.file_name, "lucky.set");
    expect_loaded(9, SET_FILE_BYTES);
}

TEST_F(StoneSetFiles, LuckyInAnyCase) {
    write_set("Abc.set", SET_FILE_BYTES, 5);
    write_set("LUCKY.SET", SET_FILE_BYTES, 6);
    EXPECT_EQ(stoneset_pick_initial(), 0);
    EXPECT_STREQ(stone_set.file_name, "LUCKY.SET");
    expect_loaded(6, SET_FILE_BYTES);
}

TEST_F(StoneSetFiles, ElseTheFirstSetTheSearchFinds) {
    write_set("zebra.set", SET_FILE_BYTES, 1);
    write_set("Glossy.SET", SET_FILE_BYTES, 2);
    write_set("flat.set", SET_FILE_BYTES, 3);
    write_set("notaset.txt", SET_FILE_BYTES, 4);
    std::filesystem::create_directory("adir.set");
    EXPECT_EQ(stoneset_pick_initial(), 0);
    // The search gives names in byte order, without regard to case in matching.
    EXPECT_STREQ(stone_set.file_name, "Glossy.SET");
    expect_loaded(2, SET_FILE_BYTES);
}

TEST_F(StoneSetFiles, NoSetAtAllChangesNothing) {
    write_set("readme.txt", 100, 0);
    stone_set.pictures[3][7] = 77;
    std::snprintf(stone_set.file_name, sizeof stone_set.file_name, "%s", "old.set");
    EXPECT_EQ(stoneset_pick_initial(), -1);
    EXPECT_STREQ(stone_set.file_name, "old.set");
    EXPECT_EQ(stone_set.pictures[3][7], 77);
    EXPECT_EQ(stoneset_load("missing.set"), -1);
    EXPECT_EQ(stone_set.pictures[3][7], 77);
}

TEST_F(StoneSetFiles, ShortAndLongFiles) {
    // A short file, ending inside picture 2: what it holds is read, and the
    // rest keeps what was there (here zeros).
    const std::size_t short_bytes = 2 * PICTURE_BYTES + 500;
    write_set("short.set", short_bytes, 11);
    EXPECT_EQ(stoneset_load("short.set"), 0);
    expect_loaded(11, short_bytes);

    // Over a loaded set, the cut-short tail keeps the old bytes.
    write_set("full.set", SET_FILE_BYTES, 20);
    ASSERT_EQ(stoneset_load("full.set"), 0);
    ASSERT_EQ(stoneset_load("short.set"), 0);
    EXPECT_EQ(stone_set.pictures[2][499], set_byte(2 * PICTURE_BYTES + 499, 11));
    EXPECT_EQ(stone_set.pictures[2][500], set_byte(2 * PICTURE_BYTES + 500, 20));
    EXPECT_EQ(stone_set.pictures[35][0], set_byte(35 * PICTURE_BYTES, 20));

    write_set("empty.set", 0, 0);
    stone_set = StoneSet{};
    EXPECT_EQ(stoneset_load("empty.set"), 0);
    expect_loaded(0, 0);

    // Bytes after the 36th record are ignored.
    write_set("long.set", SET_FILE_BYTES + 3000, 30);
    EXPECT_EQ(stoneset_load("long.set"), 0);
    expect_loaded(30, SET_FILE_BYTES);
    EXPECT_STREQ(stone_set.file_name, "") << "loading alone never names the set";
}
