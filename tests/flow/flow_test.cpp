// The game flow's pieces in-process: the board geometry of the command input,
// the saved game's byte layout, what a saved game must hold to be resumed,
// restore_game on damaged files, and save_game when a write fails.
#include <stdlib.h>

#include <cstring>

#include "flow_support.h"
#include "game/play_state.h"
#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/program.h"
#include "screens/screens.h"
#include "support/laid_bags.h"
#include "support/reference_files.h"
#include "support/test_screen.h"

namespace flowtest {
namespace {

// --- geometry ------------------------------------------------------------------------

struct PointCase {
    int x, y;
    bool inside;
    int column, row;  // when inside
};

// Cells begin at x = 10 + 45 * column and y = 60 + 50 * row, but x = 10 and y = 60 themselves lie
// outside, as do 550 and 460. (54, 109) is the last pixel of cell (0, 0), and one step right and
// down, (55, 110), begins cell (1, 1).
TEST(BoardGeometry, ClicksOnTheGridAndItsEdges) {
    const PointCase cases[] = {
        {11, 61, true, 0, 0},    {549, 459, true, 11, 7}, {55, 110, true, 1, 1},
        {460, 450, true, 10, 7}, {54, 109, true, 0, 0},   {550, 300, false, 0, 0},
        {300, 460, false, 0, 0}, {10, 100, false, 0, 0},  {100, 60, false, 0, 0},
        {600, 200, false, 0, 0}, {300, 30, false, 0, 0},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(in_board_area(c.x, c.y), c.inside ? 1 : 0);
        if (c.inside) {
            std::int16_t x = static_cast<std::int16_t>(c.x);
            std::int16_t y = static_cast<std::int16_t>(c.y);
            pixel_to_cell(x, y);
            EXPECT_EQ(x, c.column);
            EXPECT_EQ(y, c.row);
        }
    }
}

// --- the file's layout -----------------------------------------------------------

int le16(const Bytes& b, std::size_t at) {
    // Bytes FE FF join to 0xFFFE, which is 65534 as an int; the cast to 16 signed bits makes it
    // -2. Without it neither a negative score nor the -1 of an empty cell would compare equal.
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

// The offsets add up without gaps: 23 header bytes, 13 for the set name, 96 cells from 36, 72 bag
// stones from 228, the bag position at 372, the score at 374, 72 points from 376 and three more
// 16-bit values from 520. Row 7, column 0, for example, is cell 84, at 36 + 168 = 204.
TEST(SavedGameFile, FieldsLieAtTheirOffsets) {
    SavedGame g = one_placement_game();
    g.took_back = 1;
    g.points[0] = -2;  // the sign survives: 16 bits, little-endian
    g.score = -2;
    const Bytes b = encode(g);
    ASSERT_EQ(b.size(), 526u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 21), "Varlo 1.3 saved game.");
    EXPECT_EQ(b[21], 0x1A);
    EXPECT_EQ(b[22], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 23), "lucky.set");
    EXPECT_EQ(le16(b, 36), 0);                  // row 0, column 0
    EXPECT_EQ(le16(b, 38), 1);                  // row 0, column 1
    EXPECT_EQ(le16(b, 36 + 2 * 11), 14);        // row 0, column 11
    EXPECT_EQ(le16(b, 36 + 2 * (7 * 12)), 28);  // row 7, column 0
    EXPECT_EQ(le16(b, 36 + 2 * 12), -1);        // row 1, column 0: empty
    EXPECT_EQ(le16(b, 228 + 2 * 6), 1);         // the bag's seventh stone
    EXPECT_EQ(le16(b, 228 + 2 * 7), 2);
    EXPECT_EQ(le16(b, 372), 7);
    EXPECT_EQ(le16(b, 374), -2);
    EXPECT_EQ(b[376], 0xFE);
    EXPECT_EQ(b[377], 0xFF);
    EXPECT_EQ(le16(b, 520), 1);
    EXPECT_EQ(le16(b, 522), 0);
    EXPECT_EQ(le16(b, 524), 1);

    // A span of fixed extent needs exactly that many bytes, so the ASSERT on the size above has to
    // end the test before a shorter buffer gets here.
    const SavedGame back =
        saved_game_decode(std::span<const std::uint8_t, SAVED_GAME_SIZE>(b.data(), b.size()));
    EXPECT_EQ(encode(back), b);
}

// --- what may be resumed ------------------------------------------------------------

TEST(SavedGameValid, AGameAsSaveGameWritesIt) {
    EXPECT_TRUE(saved_game_valid(one_placement_game()));
    EXPECT_TRUE(saved_game_valid(no_more_moves_game()));
    // A 4-way and a score added up as the game adds it up.
    auto placed = opening();
    placed.push_back({1, 1, 0});
    placed.push_back({2, 2, 0});
    SavedGame g = make_game(placed, {3}, {1, 18});
    EXPECT_EQ(g.quad_count, 1);
    EXPECT_TRUE(saved_game_valid(g));
    // Points that would pass 16 bits stop at the limit, as the rules keep them.
    g.points[0] = 32000;
    // 32000 + 32000 is 64000, past the 32767 a signed 16-bit field holds, so the valid score is
    // SCORE_LIMIT and not the sum.
    g.points[1] = 32000;
    g.quad_count = 2;
    g.score = SCORE_LIMIT;
    EXPECT_TRUE(saved_game_valid(g));
}

TEST(SavedGameValid, RejectsEveryDamagedField) {
    for (const Damage& d : saved_game_damages()) {
        SCOPED_TRACE(d.name);
        // Each damage gets a fresh valid game, so a rejection can come from that one damage alone.
        SavedGame g = one_placement_game();
        d.apply(g);
        EXPECT_FALSE(saved_game_valid(g));
    }
}

TEST(SavedSetName, OnlyABareSetNameIsOpened) {
    // Upper, lower and mixed case pass, as does a stem of eight letters, whose 12 characters and
    // closing NUL just fill the 13 bytes from offset 23 to 36.
    for (const char* safe : {"lucky.set", "LUCKY.SET", "a.Set", "abcdefgh.set"}) {
        EXPECT_TRUE(saved_set_name_safe(stored_set_name(safe))) << safe;
    }
    for (const HostileName& hostile : hostile_set_names()) {
        EXPECT_FALSE(saved_set_name_safe(stored_set_name(hostile.set_name))) << hostile.name;
    }
}

// --- restore_game and save_game on the live game ----------------------------------

// The whole file save_game writes after a fixed game: a known seed, ten
// placements each into the first cell that takes the stone, a take-back.
TEST_F(LiveGameTest, SavedGameBytesAfterAFixedGameArePinned) {
    dos::srand(1991);
    deal_new_game();
    // The scan goes along row 0 first, then down, and found ends both inner loops, so each stone
    // takes one cell. This order helps to fix the file's bytes: another one would lay the stones
    // elsewhere.
    for (int placed = 0; placed < 10;) {
        bool found = false;
        for (int row = 0; row < BOARD_ROWS && !found; ++row) {
            for (int column = 0; column < BOARD_COLUMNS && !found; ++column) {
                if (cell_check(column, row) != PLACE_OK) continue;
                place_stone(column, row);
                found = true;
            }
        }
        ASSERT_TRUE(found) << "a move after " << placed;
        ++placed;
    }
    ASSERT_NE(take_back_last().stone, NO_STONE);
    play_state.took_back = 1;
    {
        // The scope ends the ReplaceFile before the file is read back; commit is what puts the
        // written bytes under the final name.
        dos::ReplaceFile file(SAVED_GAME_FILE);
        ASSERT_EQ(save_game(file), 0);
        ASSERT_EQ(file.commit(), 0);
    }
    EXPECT_TRUE(matches_reference_file("savegame.dat", read_bytes(SAVED_GAME_FILE)));
}

TEST_F(LiveGameTest, RestoreTakesOverTheWholeGameAndItsSet) {
    SavedGame g = one_placement_game();
    std::snprintf(g.set_name.data(), g.set_name.size(), "other.set");
    // SetUp left this flag at 1 and lucky.set loaded, so a 0 and other.set afterwards can only
    // come from the file.
    g.took_back = 0;
    const std::int64_t before = headless::now_ms();
    EXPECT_EQ(restore_bytes(encode(g)), 0);
    EXPECT_EQ(headless::now_ms() - before, 1000);  // the notice stood a second
    EXPECT_EQ(window_is_open(), 0);
    EXPECT_EQ(game.board, g.board);
    EXPECT_EQ(game.bag.stones, g.bag);
    // Six opening stones and one placement have left the bag, so the next stone is at index 7.
    EXPECT_EQ(game.bag.position, 7);
    EXPECT_EQ(game.score, 1);
    EXPECT_EQ(game.history.count, 1);
    EXPECT_EQ(game.history.points[0], 1);
    EXPECT_EQ(play_state.took_back, 0);
    EXPECT_STREQ(stone_set.file_name, "other.set");
    EXPECT_EQ(play_state.view_mode, VIEW_BOARD);
    // Redrawn with the stored set's pictures.
    EXPECT_EQ(pixel(cell(1, 0)), solid_set_colour(0, 5));
}

// A set that is not there does not fail the restore: the result is still 0, and the restored board
// is drawn with the pictures of the set already loaded.
TEST_F(LiveGameTest, RestoreWithAMissingSetKeepsTheCurrentOne) {
    SavedGame g = one_placement_game();
    std::snprintf(g.set_name.data(), g.set_name.size(), "gone.set");
    EXPECT_EQ(restore_bytes(encode(g)), 0);
    EXPECT_STREQ(stone_set.file_name, "lucky.set");
    EXPECT_EQ(pixel(cell(1, 0)), solid_set_colour(0, 0));
}

TEST_F(LiveGameTest, ARejectedFileChangesNothingButShowsTheNotice) {
    const GameState live = game;
    std::vector<std::pair<std::string, Bytes>> files;
    for (const Damage& d : saved_game_damages()) {
        SavedGame g = one_placement_game();
        // The live set is lucky.set, so a set switched before the checks are done would show. The
        // name goes in before the damage, which may itself be to the name and must not be
        // overwritten.
        std::snprintf(g.set_name.data(), g.set_name.size(), "other.set");
        d.apply(g);
        files.emplace_back(d.name, encode(g));
    }
    Bytes good = encode(one_placement_game());
    // 23 bytes are the whole header, so this file gets as far as the notice, while the 22 bytes in
    // the next test do not. A cut at 300 falls inside the bag, which runs from 228 to 372.
    files.emplace_back("header_only", Bytes(good.begin(), good.begin() + 23));
    files.emplace_back("cut_in_the_bag", Bytes(good.begin(), good.begin() + 300));
    files.emplace_back("one_byte_short", Bytes(good.begin(), good.end() - 1));
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::int64_t before = headless::now_ms();
        EXPECT_EQ(restore_bytes(bytes), 1);
        EXPECT_EQ(headless::now_ms() - before, 1000);
        EXPECT_EQ(window_is_open(), 0);
        EXPECT_EQ(game.board, live.board);
        EXPECT_EQ(game.bag.stones, live.bag.stones);
        EXPECT_EQ(game.bag.position, live.bag.position);
        EXPECT_EQ(game.score, live.score);
        EXPECT_EQ(game.history.count, live.history.count);
        EXPECT_EQ(game.quad_count, live.quad_count);
        EXPECT_EQ(play_state.took_back, 1);
        EXPECT_STREQ(stone_set.file_name, "lucky.set");
        EXPECT_EQ(pixel(cell(0, 0)), solid_set_colour(stone_picture(live.bag.stones[0]), 0));
    }
}

// The header alone decides here: when it is short or wrong, restore_game returns 1 without its
// one-second notice, so neither the clock nor a single pixel may change.
TEST_F(LiveGameTest, AForeignFileIsRejectedBeforeAnythingShows) {
    const Bytes good = encode(one_placement_game());
    const std::vector<Bytes> files = {
        Bytes(good.begin(), good.begin() + 22),
        [&] {
            Bytes b = good;
            b[8] = '4';
            return b;
        }(),  // "Varlo 1.4"
        [&] {
            Bytes b = good;
            b[21] = 0;
            return b;
        }(),  // no 0x1A
        [&] {
            Bytes b = good;
            b[22] = 'x';
            return b;
        }(),  // no NUL
        Bytes{},
    };
    const std::vector<std::uint8_t> screen(bgi::screen_pixels(), bgi::screen_pixels() + 640 * 480);
    for (const Bytes& bytes : files) {
        SCOPED_TRACE(bytes.size());
        const std::int64_t before = headless::now_ms();
        EXPECT_EQ(restore_bytes(bytes), 1);
        EXPECT_EQ(headless::now_ms(), before);
        EXPECT_EQ(std::memcmp(bgi::screen_pixels(), screen.data(), screen.size()), 0);
    }
}

TEST_F(LiveGameTest, SaveGameWritesTheLiveGame) {
    const SavedGame g = one_placement_game();
    ASSERT_EQ(restore_bytes(encode(g)), 0);
    // restore_bytes left its own savegame.dat here; with that removed, the bytes compared at the
    // end can only be those save_game wrote.
    std::filesystem::remove("savegame.dat");
    {
        dos::ReplaceFile file("savegame.dat");
        ASSERT_TRUE(file.is_open());
        EXPECT_EQ(save_game(file), 0);
        EXPECT_EQ(file.commit(), 0);
    }
    EXPECT_EQ(read_bytes("savegame.dat"), encode(g));
}

// The placement is whole before its zoom begins, so a close of the window
// during a 4-way's zoom saves the game with that stone, its points and its
// place in the tally.
TEST_F(LiveGameTest, ACloseDuringAFourWaysZoomSavesTheGameWithIt) {
    bag_with_a_four_way();
    lay_out_game();
    for (const auto& [column, row] : four_way_round) place_stone(column, row);
    play_state = PlayState{VIEW_BOARD, 1, 0, 0};
    game_loop = GameLoop{0, 1, 0, 0, 0, 0};
    // From here a pause asks for a close, which comes out of run_command as a CloseRequest. The
    // four stones round the cell are laid before the hook is set, so only the click can meet it.
    headless::set_pause_hook([](unsigned) { dos::request_close(); });
    bool closed = false;
    try {
        const Point at = cell(FOUR_WAY_COLUMN, FOUR_WAY_ROW);
        run_command(CMD_BOARD_CLICK, static_cast<std::int16_t>(at.x),
                    static_cast<std::int16_t>(at.y));
    } catch (const dos::CloseRequest&) {
        closed = true;
    }
    headless::set_pause_hook(nullptr);
    ASSERT_TRUE(closed) << "the zoom pauses, and the close comes at its first pause";
    end_on_close();
    // The program state is global, so it is reset once end_on_close has run, lest the close carry
    // over into later tests.
    dos::program_state = dos::ProgramState{};

    const Bytes bytes = read_bytes(SAVED_GAME_FILE);
    ASSERT_EQ(bytes.size(), SAVED_GAME_SIZE);
    const SavedGame g = saved_game_decode(
        std::span<const std::uint8_t, SAVED_GAME_SIZE>(bytes.data(), bytes.size()));
    EXPECT_TRUE(saved_game_valid(g));
    EXPECT_EQ(g.board[FOUR_WAY_ROW][FOUR_WAY_COLUMN], FOUR_WAY_STONE);
    EXPECT_EQ(g.count, 5);
    EXPECT_EQ(g.points[4], 18);
    // Four placements of 1 point each and the 4-way's 18 make 22; the 4-way is the fifth
    // placement, hence index 4 above.
    EXPECT_EQ(g.score, 22);
    EXPECT_EQ(g.quad_count, 1);
}

// The write hook fails on its k-th call from now.
int failing_write_at = 0;
int writes_seen = 0;
std::size_t failing_write(const void* buffer, std::size_t size, std::size_t count, std::FILE* f) {
    // Returning 0 items is how fwrite reports a failure. With failing_write_at at 3, two calls
    // reach the real write, the third fails and later ones go through again, so save_game must not
    // let a later success hide the failure.
    if (++writes_seen == failing_write_at) return 0;
    return dos::default_file_ops().write(buffer, size, count, f);
}

TEST_F(LiveGameTest, AnyBlockThatFailsMakesSaveGameFailAndNothingIsLeft) {
    ASSERT_EQ(restore_bytes(encode(one_placement_game())), 0);
    std::filesystem::remove("savegame.dat");
    // The bound must not pass the number of writes save_game makes: with a larger k no call would
    // fail and it would return 0, not the 1 expected below.
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        failing_write_at = k;
        writes_seen = 0;
        dos::file_ops().write = failing_write;
        {
            // No commit follows the failed save, so leaving this scope has to discard the
            // temporary file and put nothing under the final name.
            dos::ReplaceFile file("savegame.dat");
            ASSERT_TRUE(file.is_open());
            EXPECT_EQ(save_game(file), 1);
        }
        dos::file_ops() = dos::default_file_ops();
        EXPECT_FALSE(std::filesystem::exists("savegame.dat"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                                std::filesystem::directory_iterator()),
                  2);  // the two set files only: no temporary file is left
    }
}

}  // namespace
}  // namespace flowtest
