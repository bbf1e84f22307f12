// The hall-of-fame file: its exact bytes, reading short and long files,
// who gets in and where, the ranking, and writes that fail without losing
// the old file.
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "hof_fixture.h"
#include "support/failing_files.h"
#include "support/reference_files.h"

namespace {

// Appends the lowest size bytes of value, low byte first, whatever the byte order of the machine
// running the test: 0x1234 with size 2 gives 34 12. The size must not exceed 4, the width of
// value.
void put_le(Bytes& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// One record as the file holds it, spelled out field by field.
Bytes record_bytes(std::uint32_t time, const char* name, std::int16_t quads, std::int16_t left,
                   std::int16_t score) {
    // The fields come to 4 + 30 + 2 + 2 + 2 = 40 bytes: time at offset 0, name at 4, quads at 34,
    // stones left at 36, score at 38. The arguments follow this order, while make_record takes the
    // score right after the name.
    Bytes out;
    put_le(out, static_cast<std::uint32_t>(time), 4);
    std::array<char, 30> n{};
    // The array starts zeroed and at most 29 characters are copied, so the 30th byte stays NUL
    // even for a longer name.
    std::strncpy(n.data(), name, 29);
    out.insert(out.end(), n.begin(), n.end());
    put_le(out, static_cast<std::uint16_t>(quads), 2);
    put_le(out, static_cast<std::uint16_t>(left), 2);
    put_le(out, static_cast<std::uint16_t>(score), 2);
    return out;
}

using HofFileTest = HofDirTest;

TEST_F(HofFileTest, DefaultTableIsWrittenExactly) {
    // Read before the table is written, so the expected times match only while the clock gives
    // both calls the same second.
    const auto now = static_cast<std::int32_t>(dos::time());
    ASSERT_EQ(hof_default(), 0);

    Bytes expected;
    // Scores fall by ten from 100 in slot 0 to 30 in slot 7. Slots 0 to 2 are won games with no
    // stones left; the others count up from 3 + 57 = 60 stones to 64.
    for (int i = 0; i < 8; ++i) {
        const Bytes r =
            i < 3 ? record_bytes(now, "Dravik", 0, 0, static_cast<std::int16_t>(100 - 10 * i))
                  : record_bytes(now, "Quorwell", 0, static_cast<std::int16_t>(i + 57),
                                 static_cast<std::int16_t>(100 - 10 * i));
        expected.insert(expected.end(), r.begin(), r.end());
    }
    const Bytes file = read_bytes("hiscore.dat");
    // Eight records of 40 bytes. This must stop the test on failure, because the lines below index
    // as far as byte 318.
    ASSERT_EQ(file.size(), 320u);
    EXPECT_EQ(file, expected);
    // A few fields at their offsets, by hand: slot 0's score 100, slot 7's 64 stones and 30.
    EXPECT_EQ(file[38], 100);
    EXPECT_EQ(file[39], 0);
    EXPECT_EQ(file[7 * 40 + 36], 64);
    EXPECT_EQ(file[7 * 40 + 38], 30);
    // Nine bytes are compared so that the NUL after the eight letters is checked as well.
    EXPECT_EQ(std::memcmp(&file[3 * 40 + 4], "Quorwell\0", 9), 0);
    // The top byte is widened to unsigned before its shift: as a plain int, a value of 128 or more
    // would be shifted into the sign bit.
    EXPECT_EQ(file[0] | file[1] << 8 | file[2] << 16 | static_cast<std::uint32_t>(file[3]) << 24,
              static_cast<std::uint32_t>(now));
}

// The whole file after a fixed history: the built-in table, then a won game,
// an unfinished one, a tie and a long name entered on known days.
TEST_F(HofFileTest, AHistoryOfEntriesWritesPinnedBytes) {
    // The built-in entries that survive the history carry the time of this call, so the pinned
    // file also depends on the clock the test starts with.
    ASSERT_EQ(hof_default(), 0);
    struct Entry {
        const char* when;
        const char* name;
        std::int16_t score, stones_left, quads;
    };
    // From 100 90 80 | 70 60 50 40 30, Ann takes slot 2 and the 80 moves to slot 7; Bo replaces
    // the 40 and Cy the 50. The last result takes the 90's slot 1, and the 90 moves over the 60.
    // The scores end as 100 500 140 | 70 90 75 75 80.
    for (const Entry& e :
         {Entry{"1996-03-06 09:30:00", "Ann", 140, 0, 2},
          Entry{"1999-12-31 23:59:59", "Bo", 75, 12, 1},
          Entry{"2000-01-01 00:00:00", "Cy", 75, 30, 0},
          Entry{"2026-12-24 07:00:00", "A name of twenty-nine letters and more", 500, 0, 9}}) {
        // An entry is stamped with the clock at the time of hof_insert, so the backend is
        // restarted on the wanted day before each one.
        headless::start_text(std::string("clock ") + e.when + "\n");
        ASSERT_EQ(hof_insert(e.name, e.score, e.stones_left, e.quads), 0) << e.name;
    }
    EXPECT_TRUE(matches_reference_file("hiscore.dat", read_bytes("hiscore.dat")));
}

TEST_F(HofFileTest, RecordFieldsRoundTripIncludingNegativesAndHighBytes) {
    // A time with its top bit set is a date after 2038, not before 1970.
    const HiscoreRecord r = make_record("Zed", -2, 0x1234, 0xFFFFFFFBu, 0x7F01);
    std::array<std::uint8_t, 40> bytes{};
    hof_record_encode(r, bytes);
    // The expected bytes come from record_bytes and not from the decoder, so a mistake shared by
    // encoder and decoder cannot cancel out. The time -5 converts to 0xFFFFFFFB, the value stored
    // above.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), record_bytes(-5, "Zed", 0x7F01, 0x1234, -2));
    const HiscoreRecord back = hof_record_decode(bytes);
    EXPECT_EQ(back.entry_time, 0xFFFFFFFBu);
    EXPECT_STREQ(back.name, "Zed");
    EXPECT_EQ(back.quads, 0x7F01);
    EXPECT_EQ(back.stones_left, 0x1234);
    EXPECT_EQ(back.final_score, -2);
}

// A missing file is refused. A result is measured against the built-in
// table that a start writes in its place, and waits for that start in a file
// of its own, which the start enters and removes.
TEST_F(HofFileTest, MissingFileIsRefusedAndAResultWaitsForTheBuiltInTable) {
    EXPECT_EQ(hof_load(), -1);
    // The second argument is 1 for a won game and 0 for a lost one. A score has to be higher than
    // the lowest, so equalling the 30 is not enough.
    EXPECT_EQ(hof_qualifies(30, 0), 0);  // the built-in table's lowest
    EXPECT_EQ(hof_qualifies(31, 0), 1);
    EXPECT_EQ(hof_insert("Waiting", 95, 0, 0), 0);
    const std::vector<std::string> waiting = files();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_TRUE(waiting[0].starts_with("hiscore.dat.") && waiting[0].ends_with(HOF_PENDING_END));
    // The waiting file holds just the one record, not a table.
    EXPECT_EQ(read_bytes(waiting[0]).size(), HOF_RECORD_SIZE);

    EXPECT_EQ(hof_prepare(), 0);
    EXPECT_EQ(files(), std::vector<std::string>{"hiscore.dat"});
    ASSERT_EQ(hof_load(), 0);
    EXPECT_STREQ(hof_table[2].name, "Waiting");  // in the place of the winners' 80
    EXPECT_STREQ(hof_table[7].name, "Dravik");   // the 80, moved down over the 30
}

// What a result must beat while the file cannot be read: the table a start
// will find. A missing or short file becomes the built-in table; one that is
// there but cannot be read stands as this run last saw it, and before this
// run has seen it any score above the lowest there is may get in.
TEST_F(HofFileTest, WhatGetsInWhileTheFileCannotBeRead) {
    // A full table of 1000s, far above the built-in 30. The score that gets in therefore tells
    // which table hof_qualifies measured against: 31 for the built-in one, 1001 for the one last
    // seen.
    const auto strong = [] {
        Bytes bytes;
        for (int i = 0; i < HOF_SLOTS; ++i) {
            const Bytes r = record_bytes(5, "Strong", 0, i < HOF_WINNER_SLOTS ? 0 : 9, 1000);
            bytes.insert(bytes.end(), r.begin(), r.end());
        }
        return bytes;
    };
    struct Case {
        const char* label;
        bool seen;  // the strong table was read earlier in this run
        void (*spoil)();
        std::int16_t beats, does_not;  // lost games' scores
    };
    // Cutting to 39 bytes leaves not even one whole record. A folder under the file's name keeps
    // the name present while making it unreadable as a file. With nothing seen before, the bar is
    // the lowest 16-bit score, which itself still stays out.
    const Case cases[] = {
        {"missing", true, [] { std::filesystem::remove("hiscore.dat"); }, 31, 30},
        {"cut short", true, [] { std::filesystem::resize_file("hiscore.dat", 39); }, 31, 30},
        {"a folder at its name, seen", true,
         [] {
             std::filesystem::remove("hiscore.dat");
             std::filesystem::create_directory("hiscore.dat");
         },
         1001, 1000},
        {"a folder at its name, never seen", false,
         [] {
             std::filesystem::remove("hiscore.dat");
             std::filesystem::create_directory("hiscore.dat");
         },
         INT16_MIN + 1, INT16_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The case before may have left a folder at this name, and the strong table could not be
        // written over it.
        std::filesystem::remove_all("hiscore.dat");
        write_bytes("hiscore.dat", strong());
        // Forgets what earlier cases loaded; otherwise the case that was never seen would still be
        // measured against the 1000s. The load below then records the table again, and it has to
        // run before the file is spoiled.
        hof_last_seen = HofLastSeen{};
        if (c.seen) {
            ASSERT_EQ(hof_load(), 0);
        }
        c.spoil();
        EXPECT_EQ(hof_qualifies(c.beats, 0), 1);
        EXPECT_EQ(hof_qualifies(c.does_not, 0), 0);
    }
    std::filesystem::remove_all("hiscore.dat");
}

TEST_F(HofFileTest, ShortFileIsRefusedKeepingTheWholeRecordsRead) {
    Bytes file = record_bytes(11, "First", 1, 2, 3);
    const Bytes second = record_bytes(22, "Second", 4, 5, 6);
    file.insert(file.end(), second.begin(), second.end());
    file.resize(file.size() + 20, 0x41);  // half a third record
    write_bytes("hiscore.dat", file);

    // Marks every slot, so that the ones beyond the two whole records can be shown to be
    // untouched. The result -2 sets a short file apart from a missing one, which gives -1.
    hof_table.fill(make_record("Before", 77, 7, 7));
    EXPECT_EQ(hof_load(), -2);
    EXPECT_STREQ(hof_table[0].name, "First");
    EXPECT_EQ(hof_table[0].final_score, 3);
    EXPECT_STREQ(hof_table[1].name, "Second");
    EXPECT_EQ(hof_table[1].entry_time, 22);
    for (int s = 2; s < 8; ++s) {
        EXPECT_STREQ(hof_table[s].name, "Before") << "slot " << s;
        EXPECT_EQ(hof_table[s].final_score, 77) << "slot " << s;
    }
}

TEST_F(HofFileTest, BytesAfterTheTableAreIgnored) {
    ASSERT_EQ(hof_default(), 0);
    Bytes file = read_bytes("hiscore.dat");
    // Adds 80 bytes, the size of two more records, after the 320 of the table.
    file.resize(400, 0xEE);
    write_bytes("hiscore.dat", file);
    // Cleared so that the values checked below can only have come from the file.
    hof_table = {};
    EXPECT_EQ(hof_load(), 0);
    EXPECT_EQ(hof_table[7].final_score, 30);
    EXPECT_STREQ(hof_table[7].name, "Quorwell");
}

TEST_F(HofFileTest, ANameWithoutItsNulSurvivesLoadAndSave) {
    Bytes file;
    for (int i = 0; i < 8; ++i) {
        Bytes r = record_bytes(i, "x", 0, 0, 10);
        // Overwrites the last name byte too, which record_bytes always leaves zero. Loading and
        // saving must carry all 30 bytes as they are: ending the name with a NUL on either way
        // would change the file.
        std::memset(&r[4], 'N', 30);  // no NUL within the 30 bytes
        file.insert(file.end(), r.begin(), r.end());
    }
    write_bytes("hiscore.dat", file);
    ASSERT_EQ(hof_load(), 0);
    ASSERT_EQ(hof_save(), 0);
    EXPECT_EQ(read_bytes("hiscore.dat"), file);
}

// --- who gets in, and where -----------------------------------------------------------

struct InsertCase {
    // Slots 0 to 2 hold the winners and slots 3 to 7 the high scores, each list with its own
    // lowest entry.
    const char* label;
    std::array<std::int16_t, 8> scores;  // the table before, slot by slot
    std::array<std::int32_t, 8> ages;    // entry_time before, slot by slot
    std::int16_t score;
    // Zero marks a won game, the only kind that may enter the winners.
    std::int16_t stones_left;
    // The answer expected from hof_qualifies. hof_insert returns 0 either way, also when the
    // result gets in nowhere.
    int qualifies;
    std::array<std::int16_t, 8> after;  // the scores after hof_insert
    int new_slot;                       // where the result went, -1 nowhere
};

constexpr std::array<std::int16_t, 8> DEFAULT_SCORES = {100, 90, 80, 70, 60, 50, 40, 30};
// With equal times, a tie on score is decided by the slot alone.
constexpr std::array<std::int32_t, 8> SAME_AGE = {500, 500, 500, 500, 500, 500, 500, 500};

// A won game is tried against the weakest winner first. If it is higher it takes that slot, and
// the displaced winner is tried against the lowest high score; otherwise the result itself is. A
// lost game goes straight to the high scores. In the last case 85 meets two 80s: the one from time
// 100 is older than the one from 900, so slot 1 goes, and its 80 replaces the 30 in slot 7.
const InsertCase INSERT_CASES[] = {
    {"won 95 takes the 80, which pushes out the 30",
     DEFAULT_SCORES,
     SAME_AGE,
     95,
     0,
     1,
     {100, 90, 95, 70, 60, 50, 40, 80},
     2},
    {"lost 30 equals the lowest and stays out", DEFAULT_SCORES, SAME_AGE, 30, 12, 0, DEFAULT_SCORES,
     -1},
    {"lost 31 replaces the 30",
     DEFAULT_SCORES,
     SAME_AGE,
     31,
     12,
     1,
     {100, 90, 80, 70, 60, 50, 40, 31},
     7},
    {"lost 500 never enters the winners",
     DEFAULT_SCORES,
     SAME_AGE,
     500,
     1,
     1,
     {100, 90, 80, 70, 60, 50, 40, 500},
     7},
    {"won 450 takes the 300, which does not beat the high scores",
     {500, 400, 300, 350, 340, 330, 320, 310},
     SAME_AGE,
     450,
     0,
     1,
     {500, 400, 450, 350, 340, 330, 320, 310},
     2},
    {"won 300 equals the weakest winner and enters the high scores",
     {500, 400, 300, 350, 340, 330, 320, 290},
     SAME_AGE,
     300,
     0,
     1,
     {500, 400, 300, 350, 340, 330, 320, 300},
     7},
    {"won 300 beats nobody",
     {500, 400, 300, 350, 340, 330, 320, 310},
     SAME_AGE,
     300,
     0,
     0,
     {500, 400, 300, 350, 340, 330, 320, 310},
     -1},
    {"won 85 beats only the winners; the 80 pushed out is dropped",
     {100, 90, 80, 200, 200, 200, 200, 200},
     SAME_AGE,
     85,
     0,
     1,
     {100, 90, 85, 200, 200, 200, 200, 200},
     2},
    {"equal lowest scores: the older entry goes",
     {100, 90, 80, 70, 60, 50, 30, 30},
     {500, 500, 500, 500, 500, 500, 900, 100},
     35,
     3,
     1,
     {100, 90, 80, 70, 60, 50, 30, 35},
     7},
    {"equal lowest score and age: the lower slot goes",
     {100, 90, 80, 70, 60, 50, 30, 30},
     SAME_AGE,
     35,
     3,
     1,
     {100, 90, 80, 70, 60, 50, 35, 30},
     6},
    {"equal weakest winners: the older goes",
     {100, 80, 80, 70, 60, 50, 40, 30},
     {500, 100, 900, 500, 500, 500, 500, 500},
     85,
     0,
     1,
     {100, 85, 80, 70, 60, 50, 40, 80},
     1},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of InsertCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const InsertCase& c, std::ostream* os) {
    *os << c.label;
}

// Joins the fixture's setup with GetParam, which TEST_P needs.
class HofInsertTest : public HofDirTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(HofInsertTest, PlacesTheResult) {
    const InsertCase& c = GetParam();
    for (int s = 0; s < 8; ++s)
        hof_table[s] =
            make_record(s < 3 ? "Winner" : "Scorer", c.scores[s], s < 3 ? 0 : 40, c.ages[s]);
    ASSERT_EQ(hof_save(), 0);
    const Bytes before = read_bytes("hiscore.dat");

    EXPECT_EQ(hof_qualifies(c.score, c.stones_left == 0 ? 1 : 0), c.qualifies);
    EXPECT_EQ(read_bytes("hiscore.dat"), before) << "asking changed the file";

    ASSERT_EQ(hof_insert("Player", c.score, c.stones_left, 3), 0);
    // The table is emptied and read again, so the checks see what reached the file and not what
    // hof_insert left in memory.
    hof_table = {};
    ASSERT_EQ(hof_load(), 0);
    // Stays -1 until the name turns up. A second match fails the test, which catches a result
    // entered in both lists.
    int found = -1;
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(hof_table[s].final_score, c.after[s]) << "slot " << s;
        if (std::strcmp(hof_table[s].name, "Player") == 0) {
            EXPECT_EQ(found, -1) << "the result is in two slots";
            found = s;
        }
    }
    EXPECT_EQ(found, c.new_slot);
    if (found >= 0) {
        EXPECT_EQ(hof_table[found].stones_left, c.stones_left);
        EXPECT_EQ(hof_table[found].quads, 3);
        EXPECT_EQ(hof_table[found].entry_time, static_cast<std::int32_t>(dos::time()));
    }
    // A result that got in nowhere must leave the file byte for byte as it was, old entry times
    // included.
    if (c.new_slot < 0) {
        EXPECT_EQ(read_bytes("hiscore.dat"), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HofInsertTest, ::testing::ValuesIn(INSERT_CASES),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name unique, so two labels must not differ in
                             // punctuation alone. The cast is needed because isalnum is undefined
                             // for negative values.
                             std::string name;
                             for (const char* p = info.param.label; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(HofFileTest, DisplacedWinnerKeepsItsRecordInTheHighScores) {
    ASSERT_EQ(hof_default(), 0);
    hof_load();
    // A copy, since the next insert and load overwrite this slot.
    const HiscoreRecord old_winner = hof_table[2];
    ASSERT_EQ(hof_insert("Player", 95, 0, 1), 0);
    hof_load();
    EXPECT_STREQ(hof_table[7].name, "Dravik");
    EXPECT_EQ(hof_table[7].stones_left, 0);
    EXPECT_EQ(hof_table[7].entry_time, old_winner.entry_time);
}

TEST_F(HofFileTest, LongNameIsCutTo29CharactersAndTheRestIsNul) {
    ASSERT_EQ(hof_default(), 0);
    const char* name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters
    ASSERT_EQ(std::strlen(name), 30u);
    // A lost 31 just beats the built-in 30, so the name lands in slot 7, whose record starts at
    // byte 280.
    ASSERT_EQ(hof_insert(name, 31, 5, 0), 0);
    const Bytes file = read_bytes("hiscore.dat");
    EXPECT_EQ(std::memcmp(&file[7 * 40 + 4], name, 29), 0);
    EXPECT_EQ(file[7 * 40 + 4 + 29], 0);

    // A short name leaves zeros after its NUL.
    ASSERT_EQ(hof_insert("Al", 32, 5, 0), 0);
    // The 32 replaced the 31 in the same slot, so letters left over from the long name would show
    // up here.
    const Bytes again = read_bytes("hiscore.dat");
    EXPECT_EQ(Bytes(&again[7 * 40 + 4], &again[7 * 40 + 34]),
              Bytes({'A', 'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                     0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// --- ranking and dates ----------------------------------------------------------------

struct RankCase {
    const char* label;
    std::array<std::int16_t, 5> scores;  // slots 3-7
    std::array<std::int32_t, 5> ages;
    // Slot numbers, best first, not positions within the five scores.
    std::array<int, 5> order;
};

// In the second case slots 3, 4 and 5 all hold 50 with times 100, 300 and 200, so they rank 4, 5,
// 3; of the two 10s, slot 7 with time 9 comes before slot 6 with time 5.
const RankCase RANK_CASES[] = {
    {"by score", {10, 50, 30, 40, 20}, {1, 1, 1, 1, 1}, {4, 6, 5, 7, 3}},
    {"newer first among equal scores",
     {50, 50, 50, 10, 10},
     {100, 300, 200, 5, 9},
     {4, 5, 3, 7, 6}},
    {"lower slot first among equals", {20, 20, 20, 20, 20}, {7, 7, 7, 7, 7}, {3, 4, 5, 6, 7}},
    {"negative scores last", {-5, 0, -1, 3, -32768}, {1, 1, 1, 1, 1}, {6, 4, 5, 3, 7}},
};

TEST_F(HofFileTest, RanksEachList) {
    for (const RankCase& c : RANK_CASES) {
        for (int i = 0; i < 5; ++i) hof_table[3 + i] = make_record("x", c.scores[i], 0, c.ages[i]);
        std::array<int, 5> order{};
        // Takes the first slot and the number of slots, and fills order with that many slot
        // numbers.
        hof_rank(3, 5, order);
        EXPECT_EQ(order, c.order) << c.label;
    }
    // Slot 1 leads with 9. Slots 0 and 2 tie at 5, and slot 2 is newer, which gives 1, 2, 0.
    hof_table[0] = make_record("a", 5, 0, 1);
    hof_table[1] = make_record("b", 9, 0, 1);
    hof_table[2] = make_record("c", 5, 0, 2);
    std::array<int, 3> winners{};
    hof_rank(0, 3, winners);
    EXPECT_EQ(winners, (std::array<int, 3>{1, 2, 0}));
}

TEST_F(HofFileTest, FormatsDatesWithFullAndShortYears) {
    struct DateCase {
        const char* clock;
        int full_year;
        const char* text;
    };
    // The short year is the year modulo 100 without a leading zero, so 2000 gives 0 and 2005 gives
    // 5. The times one second after and one second before midnight make sure the day does not
    // slip.
    const DateCase cases[] = {
        {"1996-03-05 12:00:00", 1, "3/5/1996"},
        {"1996-03-05 12:00:00", 0, "3/5/96"},
        {"2000-07-04 00:00:01", 1, "7/4/2000"},
        {"2000-07-04 00:00:01", 0, "7/4/0"},
        {"2005-12-31 23:59:59", 0, "12/31/5"},
        {"1970-01-01 12:00:00", 0, "1/1/70"},
        // After 2038-01-19 the 32 bits are read unsigned: dates run to 2106.
        {"2038-01-20 12:00:00", 1, "1/20/2038"},
        {"2040-02-01 12:00:00", 0, "2/1/40"},
        {"2106-02-06 12:00:00", 1, "2/6/2106"},
    };
    for (const DateCase& c : cases) {
        const std::uint32_t t = clock_seconds(c.clock);
        std::array<char, 16> text{};
        hof_format_date(t, c.full_year, text);
        EXPECT_STREQ(text.data(), c.text) << c.clock;
    }
}

// --- writes that fail -------------------------------------------------------------------

struct Faults {
    // Zero everywhere means no fault. Only write_fails is a count; the others are switches that
    // hit every call of their kind.
    int open_fails = 0;   // 1: creating the new file fails
    int write_fails = 0;  // k: the k-th write fails
    int flush_fails = 0, close_fails = 0, rename_fails = 0;
};

failing_files::Rule faulty(const Faults& f) {
    // Captures the faults by value, because the rule is still called after the argument, often a
    // temporary, is gone.
    return [f](const failing_files::Call& c) {
        using namespace failing_files;
        switch (c.op) {
            case OPEN:  // as in a read-only directory
                // Only opening for writing fails, so the old file can still be read.
                return f.open_fails && c.writing() ? fail(EACCES) : pass();
            case WRITE:
                // Calls count from 1, so a write_fails of 0 matches none of them.
                return c.count == f.write_fails ? fail(ENOSPC) : pass();
            case FLUSH:
                return f.flush_fails ? fail(EIO) : pass();
            case CLOSE:
                return f.close_fails ? fail(EIO) : pass();
            case RENAME:
                return f.rename_fails ? fail(EIO) : pass();
            default:
                return pass();
        }
    };
}

struct FaultCase {
    const char* label;
    Faults faults;
    // What hof_save returns: -1 when the new file cannot be created, -2 when a later step fails.
    int result;
};

TEST_F(HofFileTest, FailedWriteKeepsTheOldFileByteForByte) {
    const FaultCase cases[] = {
        {"cannot create (read-only directory)", {.open_fails = 1}, -1},
        {"first record write fails", {.write_fails = 1}, -2},
        {"last record write fails", {.write_fails = 8}, -2},
        {"flush to disk fails", {.flush_fails = 1}, -2},
        {"close fails", {.close_fails = 1}, -2},
        {"rename fails", {.rename_fails = 1}, -2},
    };
    ASSERT_EQ(hof_default(), 0);
    // Makes the file differ from the built-in table, so that falling back to that table would not
    // pass for keeping the old file.
    ASSERT_EQ(hof_insert("Keeper", 77, 4, 2), 0);
    const Bytes before = read_bytes("hiscore.dat");

    for (const FaultCase& c : cases) {
        failing_files::install(faulty(c.faults));
        // Every slot differs from the file, so even a single record that got through would show in
        // the comparison.
        hof_table.fill(make_record("Intruder", 999, 0, 1));
        EXPECT_EQ(hof_save(), c.result) << c.label;
        failing_files::uninstall();
        EXPECT_EQ(read_bytes("hiscore.dat"), before) << c.label;
        // The partly written new file must be gone as well, whichever step failed.
        EXPECT_EQ(files(), std::vector<std::string>{"hiscore.dat"}) << c.label << ": leftovers";
    }
    // With the faults gone the same table is written.
    EXPECT_EQ(hof_save(), 0);
    // Proves that the table really differed, so the equal files in the loop were due to the
    // faults.
    EXPECT_NE(read_bytes("hiscore.dat"), before);
}

TEST_F(HofFileTest, FailedInsertLeavesTheFileAsItWas) {
    ASSERT_EQ(hof_default(), 0);
    const Bytes before = read_bytes("hiscore.dat");
    // The third of the eight record writes fails, with two already written. The 95 would otherwise
    // have entered the winners, and hof_insert hands on the -2 of the failed save.
    failing_files::install(faulty(Faults{.write_fails = 3}));
    EXPECT_EQ(hof_insert("Lost", 95, 0, 0), -2);
    failing_files::uninstall();
    EXPECT_EQ(read_bytes("hiscore.dat"), before);
}

}  // namespace
