// "hiscore.dat" cut short, filled with one byte, and with every field at its
// extremes; a table read and written again keeps its 320 bytes.
#include <climits>
#include <cstring>

#include "halloffame/halloffame.h"
#include "scratch.h"

namespace reliability {
namespace {

HiscoreRecord record(std::uint32_t time, const char* name, std::int16_t quads, std::int16_t left,
                     std::int16_t score) {
    HiscoreRecord r{};
    r.entry_time = time;
    std::strncpy(r.name, name, sizeof r.name - 1);
    r.quads = quads;
    r.stones_left = left;
    r.final_score = score;
    return r;
}

Bytes file_of(const std::array<HiscoreRecord, HOF_SLOTS>& table) {
    Bytes bytes;
    for (const HiscoreRecord& r : table) {
        std::array<std::uint8_t, HOF_RECORD_SIZE> out{};
        hof_record_encode(r, out);
        bytes.insert(bytes.end(), out.begin(), out.end());
    }
    return bytes;
}

bool same(const HiscoreRecord& a, const HiscoreRecord& b) {
    return a.entry_time == b.entry_time && std::memcmp(a.name, b.name, sizeof a.name) == 0 &&
           a.quads == b.quads && a.stones_left == b.stones_left && a.final_score == b.final_score;
}

class HiscoreDamage : public Scratch {
protected:
    void SetUp() override {
        Scratch::SetUp();
        for (int i = 0; i < HOF_SLOTS; ++i)
            file_table_[i] =
                record(900000000 + i, i < 3 ? "Winner" : "Scorer", static_cast<std::int16_t>(i),
                       static_cast<std::int16_t>(i < 3 ? 0 : 10 + i),
                       static_cast<std::int16_t>(500 - 10 * i));
        // What the table held before a load: different in every field.
        for (auto& r : old_table_) r = record(1, "Before", 99, 99, 1);
    }

    std::array<HiscoreRecord, HOF_SLOTS> file_table_{};
    std::array<HiscoreRecord, HOF_SLOTS> old_table_{};
};

// A short file fails with -2; the whole records read hold the file's, the
// others keep what they held.
TEST_F(HiscoreDamage, EveryTruncationFailsKeepingTheWholeRecordsRead) {
    const Bytes whole = file_of(file_table_);
    for (std::size_t size = 0; size < HOF_FILE_SIZE; ++size) {
        SCOPED_TRACE(size);
        write_bytes(HOF_FILE_NAME, Bytes(whole.begin(), whole.begin() + static_cast<long>(size)));
        hof_table = old_table_;
        EXPECT_EQ(hof_load(), -2);
        const std::size_t read = size / HOF_RECORD_SIZE;
        for (std::size_t s = 0; s < HOF_SLOTS; ++s)
            EXPECT_TRUE(same(hof_table[s], s < read ? file_table_[s] : old_table_[s])) << s;
        // A table cut short shows nothing and is not written over; a result
        // that beats the built-in table a start puts in its place waits in a
        // file of its own.
        EXPECT_EQ(hof_qualifies(31, 0), 1);
        EXPECT_EQ(hof_qualifies(30, 0), 0);
        EXPECT_EQ(hof_insert("Waiting", 1000, 0, 0), 0);
        EXPECT_EQ(read_bytes(HOF_FILE_NAME).size(), size);
        EXPECT_EQ(hof_show(), 1);
        int waiting = 0;
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            if (!entry.path().string().ends_with(HOF_PENDING_END)) continue;
            ++waiting;
            std::filesystem::remove(entry.path());
        }
        EXPECT_EQ(waiting, 1);
    }
    Bytes longer = whole;
    longer.push_back(0x77);
    write_bytes(HOF_FILE_NAME, longer);
    EXPECT_EQ(hof_load(), 0);
    for (std::size_t s = 0; s < HOF_SLOTS; ++s) EXPECT_TRUE(same(hof_table[s], file_table_[s]));
    EXPECT_EQ(hof_load(), 0);
}

TEST_F(HiscoreDamage, MissingFileIsMinusOne) {
    EXPECT_EQ(hof_load(), -1);
    EXPECT_EQ(hof_show(), 1);
}

// A whole file of one byte value reads as it stands and is shown; names
// without a NUL are read no further than their 30 bytes.
TEST_F(HiscoreDamage, FilesOfOneByteAreTablesAsTheyStand) {
    const struct {
        std::uint8_t fill;
        std::int16_t value;  // of every 16-bit field
    } cases[] = {{0x00, 0}, {0xFF, -1}, {0x7F, 0x7F7F}, {0x80, -32640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        write_bytes(HOF_FILE_NAME, Bytes(HOF_FILE_SIZE, c.fill));
        ASSERT_EQ(hof_load(), 0);
        for (const HiscoreRecord& r : hof_table) {
            EXPECT_EQ(r.entry_time, 0x01010101u * c.fill);
            EXPECT_EQ(r.final_score, c.value);
            EXPECT_EQ(r.quads, c.value);
            EXPECT_EQ(r.stones_left, c.value);
        }
        EXPECT_EQ(hof_show(), 0);
        // Strictly better than the lowest gets in, equal does not.
        EXPECT_EQ(hof_qualifies(c.value, 1), 0);
        if (c.value < INT16_MAX) {
            EXPECT_EQ(hof_qualifies(static_cast<std::int16_t>(c.value + 1), 0), 1);
        }
    }
}

// Each field at its smallest and largest value reads back as written, is
// shown, and ranks as its number says: a time is unsigned, so one after
// 2038-01-19 (bit 31 set) is newer than one before it.
TEST_F(HiscoreDamage, FieldsAtTheirExtremes) {
    std::array<HiscoreRecord, HOF_SLOTS> t{};
    t[0] = record(0, "Oldest", INT16_MIN, INT16_MIN, INT16_MAX);
    t[1] = record(UINT32_MAX, "Newest", INT16_MAX, INT16_MAX, INT16_MAX);
    t[2] = record(0, "", 0, 0, INT16_MAX);
    t[3] = record(0x80000000u, "Lowest", INT16_MAX, INT16_MIN, INT16_MIN);
    t[4] = record(0x7FFFFFFFu, "Lowest too", INT16_MIN, INT16_MAX, INT16_MIN);
    for (int i = 5; i < HOF_SLOTS; ++i) t[i] = record(i, "Middle", 0, 0, INT16_MIN + 1);
    std::memset(t[5].name, 'N', sizeof t[5].name);  // no NUL at all
    write_bytes(HOF_FILE_NAME, file_of(t));
    ASSERT_EQ(hof_load(), 0);
    for (std::size_t s = 0; s < HOF_SLOTS; ++s) EXPECT_TRUE(same(hof_table[s], t[s])) << s;
    EXPECT_EQ(hof_show(), 0);
    // No score beats the winners at 32767; -32767 beats the two lowest scores.
    EXPECT_EQ(hof_qualifies(INT16_MAX, 1), 1);  // beats -32768 in the high scores
    EXPECT_EQ(hof_qualifies(INT16_MIN, 0), 0);
    EXPECT_EQ(hof_qualifies(INT16_MIN + 1, 0), 1);
    // The older of the two lowest goes first (slot 4, the second before 2038).
    EXPECT_EQ(hof_insert("First", INT16_MIN + 1, 5, 0), 0);
    ASSERT_EQ(hof_load(), 0);
    EXPECT_STREQ(hof_table[3].name, "Lowest");
    EXPECT_STREQ(hof_table[4].name, "First");
    // A winner at 32767 does not enter the winners (equal is not enough).
    EXPECT_EQ(hof_insert("Tie", INT16_MAX, 0, 0), 0);
    ASSERT_EQ(hof_load(), 0);
    EXPECT_STREQ(hof_table[0].name, "Oldest");
    EXPECT_STREQ(hof_table[3].name, "Tie");
}

// Read and written again, a table is the same 320 bytes, the bytes after a
// name's NUL included; and written and read, the same 8 records.
TEST_F(HiscoreDamage, TablesComeBackWhole) {
    Bytes bytes = file_of(file_table_);
    for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] ^= 0x5A;  // fields of every kind
    write_bytes(HOF_FILE_NAME, bytes);
    ASSERT_EQ(hof_load(), 0);
    ASSERT_EQ(hof_save(), 0);
    EXPECT_EQ(read_bytes(HOF_FILE_NAME), bytes);

    hof_table = file_table_;
    ASSERT_EQ(hof_save(), 0);
    hof_table = old_table_;
    ASSERT_EQ(hof_load(), 0);
    for (std::size_t s = 0; s < HOF_SLOTS; ++s) EXPECT_TRUE(same(hof_table[s], file_table_[s]));
}

}  // namespace
}  // namespace reliability
