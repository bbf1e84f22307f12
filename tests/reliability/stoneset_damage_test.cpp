// Stone-set files of every length, pictures whose headers claim other sizes,
// and the bundled sets read, drawn and taken back off the screen.
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <string>

#include "scratch.h"
#include "screens/layout.h"

namespace reliability {
namespace {

class StonesetDamage : public Scratch {
protected:
    // The set as at program start or as another set left it.
    static StoneSet previous(bool zeros) {
        StoneSet s{};
        if (zeros) return s;
        const Bytes other = striped_set(11);
        for (std::size_t k = 0; k < s.pictures.size(); ++k)
            std::memcpy(s.pictures[k].data(), other.data() + k * PICTURE_BYTES, PICTURE_BYTES);
        std::strcpy(s.file_name, "other.set");
        return s;
    }

    // Pixels of colour in the rectangle, inclusive corners.
    static int count(int colour, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = std::max(top, 0); y <= std::min(bottom, 479); ++y)
            for (int x = std::max(left, 0); x <= std::min(right, 639); ++x)
                n += bgi::getpixel(x, y) == colour;
        return n;
    }
};

// A file of k bytes loads what it holds: the whole records, the part of the
// record it cuts, and nothing more; the rest of the pictures and the name stay.
TEST_F(StonesetDamage, EveryLengthLoadsWhatItHolds) {
    const Bytes whole = striped_set(2);
    ASSERT_EQ(whole.size(), static_cast<std::size_t>(SET_FILE_BYTES));
    Bytes longer = whole;
    longer.insert(longer.end(), {1, 2, 3});
    for (const bool zeros : {true, false}) {
        write_bytes("cut.set", longer);
        const StoneSet before = previous(zeros);
        // Cut from the end down, one byte at a time.
        for (long size = SET_FILE_BYTES + 1; size >= 0; --size) {
            ASSERT_EQ(truncate("cut.set", size), 0);
            stone_set = before;
            ASSERT_EQ(stoneset_load("cut.set"), 0) << size;
            const auto held = static_cast<std::size_t>(std::min<long>(size, SET_FILE_BYTES));
            const auto* loaded = stone_set.pictures.front().data();
            const auto* kept = before.pictures.front().data();
            // The bytes either side of the cut every time, all of them often.
            if (held > 0) {
                ASSERT_EQ(loaded[held - 1], whole[held - 1]) << size;
            }
            if (held < SET_FILE_BYTES) {
                ASSERT_EQ(loaded[held], kept[held]) << size;
            }
            if (size % 97 == 0 || size % PICTURE_BYTES <= 1) {
                ASSERT_EQ(std::mismatch(loaded, loaded + held, whole.data()).first - loaded,
                          static_cast<long>(held))
                    << size;
                ASSERT_TRUE(std::equal(loaded + held, loaded + SET_FILE_BYTES, kept + held))
                    << size;
            }
            ASSERT_STREQ(stone_set.file_name, before.file_name);
        }
    }
    EXPECT_EQ(stoneset_load("missing.set"), -1);
}

// Every byte 0x00: each picture is a single black pixel. Every byte 0xFF: a
// header of 65536 x 65536, wider than the record can hold a row of: nothing.
TEST_F(StonesetDamage, FilesOfOneByte) {
    for (const std::uint8_t fill : {0x00, 0xFF}) {
        SCOPED_TRACE(fill);
        write_bytes("one.set", Bytes(SET_FILE_BYTES, fill));
        ASSERT_EQ(stoneset_load("one.set"), 0);
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
        bgi::bar(0, 0, 639, 479);
        for (int k = 0; k < STONE_PICTURES; ++k) stone_draw_cell(k, k % 12, k / 12);
        const int black = count(bgi::BLACK, 0, 0, 639, 479);
        EXPECT_EQ(black, fill == 0 ? STONE_PICTURES : 0);
        EXPECT_EQ(count(bgi::GREEN, 0, 0, 639, 479), 640 * 480 - black);
    }
}

// One record of white pixels (every plane bit set) whose header claims a
// size, drawn at (100, 100) on green: it covers the stated size as far as the
// record's 1178 bytes after the header hold whole rows, and never more.
TEST_F(StonesetDamage, HeadersClaimingOtherSizesDrawOnlyTheirBytes) {
    const struct {
        unsigned width_less_1, height_less_1;
        int width, rows;  // what is drawn
    } cases[] = {
        {43, 48, 44, 49},      // the stone picture
        {0, 0, 1, 1},          // smallest
        {42, 48, 43, 49},      // one column less
        {44, 48, 45, 49},      // one more: still 6 bytes a plane row, 49 rows held
        {47, 48, 48, 49},      // widest with 6-byte plane rows
        {48, 48, 49, 42},      // 7-byte plane rows: 42 whole rows held
        {43, 47, 44, 48},      // one row less
        {43, 49, 44, 49},      // one row more than the record holds
        {43, 0xFFFF, 44, 49},  // tallest
        {539, 0, 540, 1},      // 68-byte plane rows: 4 rows held, 1 claimed, clipped at x 639
        {0xFFFF, 48, 0, 0},    // a plane row of 8192 bytes: not one row held
        {0xFFFF, 0xFFFF, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width_less_1) + " x " + std::to_string(c.height_less_1));
        StonePicture picture{};
        picture.fill(0xFF);
        picture[0] = static_cast<std::uint8_t>(c.width_less_1 & 0xFF);
        picture[1] = static_cast<std::uint8_t>(c.width_less_1 >> 8);
        picture[2] = static_cast<std::uint8_t>(c.height_less_1 & 0xFF);
        picture[3] = static_cast<std::uint8_t>(c.height_less_1 >> 8);
        Bytes file(picture.begin(), picture.end());
        write_bytes("claims.set", file);
        stone_set = StoneSet{};
        ASSERT_EQ(stoneset_load("claims.set"), 0);
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
        bgi::bar(0, 0, 639, 479);
        stone_draw_at(0, 100, 100);
        const int drawn = std::min(c.width, 540) * c.rows;
        EXPECT_EQ(count(bgi::WHITE, 100, 100, 100 + c.width - 1, 100 + c.rows - 1), drawn);
        EXPECT_EQ(count(bgi::WHITE, 0, 0, 639, 479), drawn);
    }
}

// Pictures cut by the screen's edges draw their visible part only: at column
// 12 beside the board, at column 0, and at points partly or wholly off screen.
TEST_F(StonesetDamage, PicturesAtTheScreensEdges) {
    StonePicture white{};
    white.fill(0xFF);
    white[0] = 43, white[1] = 0, white[2] = 48, white[3] = 0;
    write_bytes("white.set", Bytes(white.begin(), white.end()));
    ASSERT_EQ(stoneset_load("white.set"), 0);
    const struct {
        int x, y;
        int visible;
    } cases[] = {
        {cell_left(12), cell_top(0), 44 * 49},  // column 12
        {11, 411, 44 * 49},                     // column 0, row 7
        {-20, -20, 24 * 29},
        {620, 455, 20 * 25},
        {-43, 0, 1 * 49},
        {-44, 0, 0},
        {639, 479, 1},
        {640, 100, 0},
        {100, 480, 0},
        {-30000, 30000, 0},
        {32767, -32768, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
        bgi::bar(0, 0, 639, 479);
        stone_draw_at(0, c.x, c.y);
        EXPECT_EQ(count(bgi::WHITE, 0, 0, 639, 479), c.visible);
    }
}

// A set read, drawn and taken back off the screen with getimage is the same
// 42,552 bytes: the bundled sets as the build drew them, and a test set.
TEST_F(StonesetDamage, SetsComeBackOffTheScreenWhole) {
    std::vector<std::string> paths = {"striped.set"};
    write_bytes("striped.set", striped_set(5));
#ifdef VARLO_BUNDLED_SETS
    for (const char* name : {"lucky.set", "numbers.set", "contrast.set"})
        paths.push_back(std::string(VARLO_BINARY_DIR) + "/data/" + name);
#endif
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Bytes file = read_bytes(path);
        ASSERT_EQ(file.size(), static_cast<std::size_t>(SET_FILE_BYTES));
        ASSERT_EQ(stoneset_load(path.c_str()), 0);
        Bytes taken(SET_FILE_BYTES);
        for (int k = 0; k < STONE_PICTURES; ++k) {
            const int x = cell_left(k % 12), y = cell_top(k / 12);
            stone_draw_cell(k, k % 12, k / 12);
            bgi::getimage(x, y, x + 43, y + 48,
                          std::span<std::uint8_t>(taken.data() + k * PICTURE_BYTES, PICTURE_BYTES));
            // The two bytes of slack are not part of the picture.
            taken[static_cast<std::size_t>(k) * PICTURE_BYTES + 1180] =
                file[k * PICTURE_BYTES + 1180];
            taken[static_cast<std::size_t>(k) * PICTURE_BYTES + 1181] =
                file[k * PICTURE_BYTES + 1181];
        }
        EXPECT_EQ(taken, file);
    }
}

}  // namespace
}  // namespace reliability
