// The hall of fame: the eight best results kept in "hiscore.dat" (three top
// winners, five high scores), the test whether a result gets in, the name
// entry at the end of a game and the table screen that shows both lists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// One entry, 40 bytes in the file: entry_time at 0, name at 4, quads at 34,
// stones_left at 36, final_score at 38, all little-endian.
struct HiscoreRecord {
    std::uint32_t entry_time;  // seconds since 1970, when the entry was made (to 2106)
    char name[30];             // NUL-terminated, at most 29 characters
    std::int16_t quads;        // 4-way placements of the game
    std::int16_t stones_left;  // 0 for a won game
    std::int16_t final_score;
};

inline constexpr int HOF_SLOTS = 8;
inline constexpr int HOF_WINNER_SLOTS = 3;  // slots 0-2: top winners; 3-7: high scores
inline constexpr int HOF_SCORE_SLOTS = HOF_SLOTS - HOF_WINNER_SLOTS;
inline constexpr std::size_t HOF_RECORD_SIZE = 40;
inline constexpr std::size_t HOF_FILE_SIZE = HOF_SLOTS * HOF_RECORD_SIZE;  // 320
inline constexpr int HOF_NAME_SIZE = 30;
inline constexpr const char* HOF_FILE_NAME = "hiscore.dat";
// The empty file that games sharing the folder lock while they change the table.
inline constexpr const char* HOF_LOCK_NAME = "hiscore.lock";
// A result that could not be entered because the lock could not be taken
// waits in a file of its own, "hiscore.dat.TAG.entry" (one 40-byte record),
// until a game holding the lock enters it.
inline constexpr const char* HOF_PENDING_END = ".entry";

// The working copy of the file; meaningful only right after an operation below
// has read or filled it. Slots are not kept in rank order.
extern std::array<HiscoreRecord, HOF_SLOTS> hof_table;
// The table as this run last read or wrote it: what a result is measured
// against while the file cannot be read. hof_prepare starts it afresh.
struct HofLastSeen {
    bool known;  // false until this run has read or written the file
    std::array<HiscoreRecord, HOF_SLOTS> table;
};
extern HofLastSeen hof_last_seen;

// --- the file and the ranking -------------------------------------------------
// Reads "hiscore.dat" into hof_table: 0; -1 when it cannot be opened; -2 when
// fewer than 8 whole records were read (the slots read keep the file's records).
int hof_load();
// Writes hof_table to "hiscore.dat", replacing the old file only once the new
// one is complete: 0; -1 when it cannot be created; -2 when a write fails.
int hof_save();
// Fills hof_table with the built-in table and saves it; hof_save's answer.
int hof_default();
// At start-up, under the lock: writes the built-in table when "hiscore.dat"
// is missing or short, keeps one that is there but cannot be read, and
// enters the results that wait in pending files; 0, or hof_default's failing
// answer (told on standard error). Without the lock nothing is written.
int hof_prepare();
// 1 when a result with this score would enter the hall of fame (won: 1 when
// all stones were placed), else 0. A file that cannot be read just now is
// stood in for by the table a start will find: the built-in one for a file
// missing or cut short, else hof_last_seen; before this run has seen that,
// every score above -32768 gets in.
int hof_qualifies(std::int16_t score, int won);
// Reads the file, places the result (stones_left 0 for a won game) and saves,
// all under the lock of HOF_LOCK_NAME: hof_save's answer. A failed save keeps
// the old file and is told on standard error at once, to the player by
// hof_tell_failed_insert. When the lock cannot be taken, or the file cannot
// be read, the result is kept in a pending file for the next start that
// holds the lock and can read the table (0, told the same way); -3 when even
// that could not be written.
int hof_insert(const char* name, std::int16_t score, std::int16_t stones_left, std::int16_t quads);
// After the window of the name entry has closed: the one-second notice "Could
// not save the hall of fame: ..." when the last hof_insert failed to write,
// or that its result waits for the next start when the lock was held or the
// table could not be read.
void hof_tell_failed_insert();
// The one-second notices of a result kept for the next start: the lock was
// held; the table could not be read (error: an errno value or dos::CUT_SHORT).
inline constexpr const char* HOF_KEPT_FOR_LATER_TEXT =
    "Another game holds the hall of fame: your entry goes in at the next start.\n";
std::string hof_unreadable_text(int error);
// At start-up: removes the temporary files that killed writes of the table
// and of pending files left a day ago or more (never a younger one).
void hof_remove_stale_temporaries();

// One record's 40 bytes, field by field.
void hof_record_encode(const HiscoreRecord& record, std::span<std::uint8_t, HOF_RECORD_SIZE> out);
HiscoreRecord hof_record_decode(std::span<const std::uint8_t, HOF_RECORD_SIZE> in);

// The slots first_slot .. first_slot + count - 1 in the order the table screen
// shows them: higher score first, then the newer entry, then the lower slot.
// Writes count slot numbers into order.
void hof_rank(int first_slot, int count, std::span<int> order);

// An entry's date as the lists show it, "month/day/year" without leading
// zeros; full_year 0 gives the year modulo 100 (1996 -> 96, 2000 -> 0).
void hof_format_date(std::uint32_t entry_time, int full_year, std::span<char> out);

// --- the screens ----------------------------------------------------------------
inline constexpr int HOF_TYPED_NAME_LIMIT = 25;  // characters the name line takes

// A result on its way into the hall of fame: held from the end of its game
// (or from a Quit's offer) until it is stored, so that a program closed in
// the game-over dialog or the name entry still enters it.
struct NameEntry {
    int held;  // 1 while a result waits to be stored
    int length;
    char name[HOF_TYPED_NAME_LIMIT + 1];  // typed so far
    bool done;
};
extern NameEntry name_entry;

// The game has just ended: unless disqualified is 1, its result is held for
// the name entry that follows the game-over dialog.
void hof_hold_result(int disqualified);
// At the end of a game: unless disqualified is 1, asks whether the current
// game's score gets in and, when it does, asks for the player's name and
// stores the result. 0 when nothing of the result is lost (stored, kept for
// later, or nothing to store); -1 when it could not be written.
int hof_enter_name(int disqualified);
// The program is closing: a held result that gets in is stored under the name
// typed so far, "Anonymous" when nothing was typed; then nothing is held.
// -1 when the result of the game that ended last could not be written, now
// or at its name entry (a close during the notice that says so), else 0.
int hof_store_held_result();
// Draws both ranked lists on the (cleared) play area: 0, or 1 with nothing
// drawn when "hiscore.dat" cannot be read.
int hof_show();
