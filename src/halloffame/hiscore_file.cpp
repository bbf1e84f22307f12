// The hall-of-fame file "hiscore.dat" and its ranking rules: reading and
// writing the eight 40-byte records, the built-in table, and placing a result
// under the lock that lets two games share the file.
#include "halloffame/halloffame.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/files.h"

std::array<HiscoreRecord, HOF_SLOTS> hof_table{};
HofLastSeen hof_last_seen{};

namespace {

// Why the last hof_save failed (an errno value), 0 after a good one.
int save_error = 0;
// Why the last hof_load failed (an errno value or dos::CUT_SHORT), 0 after a
// good one.
int load_error = 0;
// A result that could not be stored, not yet told to the player.
bool untold_failure = false;
// Why the last result waits in a pending file rather than in the table.
enum class Waiting { NO, LOCK_HELD, UNREADABLE };
Waiting waiting = Waiting::NO;
// Why the table could not be read when the last result went to wait.
int unreadable_error = 0;

}  // namespace

// --- one record, field by field ---------------------------------------------------

static void put16(std::uint8_t* p, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    p[0] = static_cast<std::uint8_t>(u & 0xFF);
    p[1] = static_cast<std::uint8_t>(u >> 8);
}

static std::int16_t get16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

void hof_record_encode(const HiscoreRecord& record, std::span<std::uint8_t, HOF_RECORD_SIZE> out) {
    const auto t = static_cast<std::uint32_t>(record.entry_time);
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((t >> (8 * i)) & 0xFF);
    std::memcpy(out.data() + 4, record.name, HOF_NAME_SIZE);
    put16(out.data() + 34, record.quads);
    put16(out.data() + 36, record.stones_left);
    put16(out.data() + 38, record.final_score);
}

HiscoreRecord hof_record_decode(std::span<const std::uint8_t, HOF_RECORD_SIZE> in) {
    HiscoreRecord record{};
    std::uint32_t t = 0;
    for (int i = 3; i >= 0; --i) t = (t << 8) | in[static_cast<std::size_t>(i)];
    record.entry_time = t;
    // Copied as it stands, a name without its NUL too, so that a table read and
    // written again keeps its bytes; the table screen reads at most 30 of them.
    std::memcpy(record.name, in.data() + 4, HOF_NAME_SIZE);
    record.quads = get16(in.data() + 34);
    record.stones_left = get16(in.data() + 36);
    record.final_score = get16(in.data() + 38);
    return record;
}

// --- the file -----------------------------------------------------------------------

int hof_load() {
    errno = 0;
    dos::File file = dos::File::open(HOF_FILE_NAME, "rb");
    if (!file) {
        load_error = errno != 0 ? errno : EIO;
        return -1;
    }
    for (auto& slot : hof_table) {
        std::array<std::uint8_t, HOF_RECORD_SIZE> bytes{};
        errno = 0;
        if (file.read(bytes.data(), HOF_RECORD_SIZE, 1) != 1) {
            const int error = errno != 0 ? errno : EIO;
            load_error = file.read_failed() ? error : dos::CUT_SHORT;
            return -2;  // the slots read so far keep the file's records
        }
        slot = hof_record_decode(bytes);
    }
    load_error = 0;
    hof_last_seen = HofLastSeen{true, hof_table};
    return 0;
}

// The old file stays as it was until the new one is complete on disk, so a
// failed write or a crash mid-write never loses the hall of fame.
int hof_save() {
    dos::ReplaceFile file(HOF_FILE_NAME);
    save_error = file.error();
    if (!file.is_open()) return -1;
    for (const auto& slot : hof_table) {
        std::array<std::uint8_t, HOF_RECORD_SIZE> bytes{};
        hof_record_encode(slot, bytes);
        if (file.write(bytes.data(), HOF_RECORD_SIZE, 1) != 1) {
            save_error = file.error();
            return -2;  // the temporary file goes with `file`
        }
    }
    const int committed = file.commit();
    save_error = file.error();
    if (committed != 0) return -2;
    hof_last_seen = HofLastSeen{true, hof_table};
    return 0;
}

static void set_name(HiscoreRecord& record, const char* name) {
    std::memset(record.name, 0, sizeof record.name);
    if (name != nullptr) std::strncpy(record.name, name, HOF_NAME_SIZE - 1);
}

static std::array<HiscoreRecord, HOF_SLOTS> builtin_table(std::uint32_t entry_time) {
    std::array<HiscoreRecord, HOF_SLOTS> table{};
    for (int i = 0; i < HOF_SLOTS; ++i) {
        HiscoreRecord& slot = table[static_cast<std::size_t>(i)];
        slot.entry_time = entry_time;
        const bool winner = i < HOF_WINNER_SLOTS;
        set_name(slot, winner ? "Dravik" : "Quorwell");
        slot.quads = 0;
        slot.stones_left = static_cast<std::int16_t>(winner ? 0 : i + 57);
        slot.final_score = static_cast<std::int16_t>(100 - 10 * i);
    }
    return table;
}

int hof_default() {
    hof_table = builtin_table(static_cast<std::uint32_t>(dos::time()));
    return hof_save();
}

// After a failed hof_load: true when the file is missing or cut short, so
// that a start writes the built-in table in its place. One that is there but
// cannot be opened or read just now (or is not a file) is kept.
static bool builtin_takes_its_place(int loaded) {
    if (loaded == -2) return dos::file_size(HOF_FILE_NAME) < std::int64_t{HOF_FILE_SIZE};
    return loaded == -1 && !dos::file_present(HOF_FILE_NAME);
}

// --- ranking --------------------------------------------------------------------------

// The entry a better result replaces: the lowest score, then the oldest, then
// the lowest slot.
static int weakest_slot(int first_slot, int count) {
    int weakest = first_slot;
    for (int s = first_slot + 1; s < first_slot + count; ++s) {
        const HiscoreRecord& a = hof_table[static_cast<std::size_t>(s)];
        const HiscoreRecord& w = hof_table[static_cast<std::size_t>(weakest)];
        if (a.final_score < w.final_score ||
            (a.final_score == w.final_score && a.entry_time < w.entry_time))
            weakest = s;
    }
    return weakest;
}

static bool any_lower(const std::array<HiscoreRecord, HOF_SLOTS>& table, int first_slot, int count,
                      std::int16_t score) {
    for (int s = first_slot; s < first_slot + count; ++s)
        if (table[static_cast<std::size_t>(s)].final_score < score) return true;
    return false;
}

int hof_qualifies(std::int16_t score, int won) {
    // Kept on purpose: a table that cannot be read just now is measured as
    // the start that can read it will find it, and a result that gets in is
    // asked for its name and waits for that start (see hof_insert), which
    // ranks it against the table as it is then. A missing or short file
    // becomes the built-in table. One that is there but cannot be read (a
    // read error, a folder at its name) is judged as this run last saw it:
    // the lowest score of a list only ever rises, so what does not beat that
    // cannot beat the file either. Before this run has seen it, any score
    // above the lowest there is may get in.
    const int loaded = hof_load();
    std::array<HiscoreRecord, HOF_SLOTS> table = hof_table;
    if (loaded != 0) {
        if (builtin_takes_its_place(loaded))
            table = builtin_table(0);
        else if (hof_last_seen.known)
            table = hof_last_seen.table;
        else
            return score > INT16_MIN ? 1 : 0;
    }
    // Equal to the lowest of a list is not enough: the comparisons are strict.
    if (won == 1 && any_lower(table, 0, HOF_WINNER_SLOTS, score)) return 1;
    if (any_lower(table, HOF_WINNER_SLOTS, HOF_SCORE_SLOTS, score)) return 1;
    return 0;
}

// --- results waiting for the lock -------------------------------------------------

namespace {

bool is_pending_name(std::string_view name) {
    const std::string_view start = HOF_FILE_NAME;
    const std::string_view end = HOF_PENDING_END;
    constexpr std::size_t TAG = 8;
    if (name.size() != start.size() + 1 + TAG + end.size()) return false;
    if (!name.starts_with(start) || name[start.size()] != '.' || !name.ends_with(end)) return false;
    const std::string_view tag = name.substr(start.size() + 1, TAG);
    return tag.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789") == std::string_view::npos;
}

// The results other games (or this one) left waiting: a name and its record
// for each pending file that holds exactly one record. A damaged one is left
// where it is, unread.
struct Pending {
    std::string name;
    HiscoreRecord record;
};
std::vector<Pending> pending_results() {
    std::vector<Pending> found;
    std::vector<std::string> names;
    if (dos::file_ops().list(".", names) != 0) return found;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!is_pending_name(name) || dos::file_size(name.c_str()) != HOF_RECORD_SIZE) continue;
        dos::File file = dos::File::open(name.c_str(), "rb");
        std::array<std::uint8_t, HOF_RECORD_SIZE> bytes{};
        if (!file || file.read(bytes.data(), HOF_RECORD_SIZE, 1) != 1) continue;
        found.push_back(Pending{name, hof_record_decode(bytes)});
    }
    return found;
}

bool same_record(const HiscoreRecord& a, const HiscoreRecord& b) {
    std::array<std::uint8_t, HOF_RECORD_SIZE> x{}, y{};
    hof_record_encode(a, x);
    hof_record_encode(b, y);
    return x == y;
}

// The ranking step: a won game that beats the weakest winner takes its slot,
// and the winner it pushes out tries for the high scores in its place.
void place(HiscoreRecord candidate) {
    if (candidate.stones_left == 0) {
        HiscoreRecord& weakest =
            hof_table[static_cast<std::size_t>(weakest_slot(0, HOF_WINNER_SLOTS))];
        if (weakest.final_score < candidate.final_score) std::swap(weakest, candidate);
    }
    HiscoreRecord& weakest =
        hof_table[static_cast<std::size_t>(weakest_slot(HOF_WINNER_SLOTS, HOF_SCORE_SLOTS))];
    if (weakest.final_score < candidate.final_score) weakest = candidate;
}

// Places the waiting results into hof_table (read just now, under the lock);
// a result already in it (entered before its file could be removed) is not
// placed twice. Answers the files to remove once the table is written.
std::vector<std::string> place_pending() {
    std::vector<std::string> done;
    for (const Pending& p : pending_results()) {
        const bool there = std::any_of(hof_table.begin(), hof_table.end(), [&](const auto& slot) {
            return same_record(slot, p.record);
        });
        if (!there) place(p.record);
        done.push_back(p.name);
    }
    return done;
}

// Keeps a result that the lock kept out in a pending file of its own: 0, or
// the errno of the failed write.
int keep_for_later(const HiscoreRecord& record) {
    const std::string name = std::string(HOF_FILE_NAME) + "." + dos::random_tag() + HOF_PENDING_END;
    std::array<std::uint8_t, HOF_RECORD_SIZE> bytes{};
    hof_record_encode(record, bytes);
    dos::ReplaceFile file(name.c_str(), dos::ReplaceFile::NEW_NAME);
    if (file.is_open() && file.write(bytes.data(), HOF_RECORD_SIZE, 1) == 1 && file.commit() == 0)
        return 0;
    return file.error() != 0 ? file.error() : EIO;
}

void report_lock(int error) {
    dos::report_lock_failure("the hall of fame's lock", HOF_LOCK_NAME, error);
}

bool is_pending_or_table(std::string_view name) {
    return name == HOF_FILE_NAME || is_pending_name(name);
}

// The result goes to a pending file of its own, for the next start that
// holds the lock and can read the table: 0, told to the player later as why
// says; -3, told as the failed write, when even that file could not be
// written.
int wait_in_pending_file(const HiscoreRecord& candidate, Waiting why) {
    const int kept = keep_for_later(candidate);
    untold_failure = true;
    if (kept == 0) {
        waiting = why;
        return 0;
    }
    save_error = kept;
    dos::report_write_failure("the hall of fame", HOF_FILE_NAME, kept);
    return -3;
}

}  // namespace

void hof_remove_stale_temporaries() {
    // The table's own, and those of the pending files, whose names are made
    // afresh for each result.
    dos::remove_stale_replacements(".", is_pending_or_table);
}

int hof_prepare() {
    hof_last_seen = HofLastSeen{};  // this run has seen no table yet
    // Under the lock, so that a game starting while another stores a result
    // never takes the file for missing and writes the built-in table over it.
    const dos::FileLock lock(HOF_LOCK_NAME);
    if (!lock.held()) {
        // Another game holds it, stopped perhaps: nothing is written, and the
        // results waiting stay for a later start.
        report_lock(lock.error());
        return 0;
    }
    int loaded = hof_load();
    if (loaded != 0 && builtin_takes_its_place(loaded)) {
        const int saved = hof_default();
        if (saved != 0) {
            dos::report_write_failure("the hall of fame", HOF_FILE_NAME, save_error);
            return saved;
        }
        loaded = 0;
    }
    if (loaded != 0) return 0;
    const std::vector<std::string> entered = place_pending();
    if (entered.empty()) return 0;
    if (hof_save() != 0) {
        dos::report_write_failure("the hall of fame", HOF_FILE_NAME, save_error);
        return 0;  // they wait on
    }
    for (const std::string& name : entered) dos::remove_file(name.c_str());
    return 0;
}

int hof_insert(const char* name, std::int16_t score, std::int16_t stones_left, std::int16_t quads) {
    untold_failure = false;  // what is told is about this result alone
    waiting = Waiting::NO;
    HiscoreRecord candidate{};
    set_name(candidate, name);
    candidate.final_score = score;
    candidate.stones_left = stones_left;
    candidate.quads = quads;
    candidate.entry_time = static_cast<std::uint32_t>(dos::time());

    // Kept on purpose: the table is read again under the lock and written
    // before it is let go, so a result that another game stored meanwhile
    // stays beside this one.
    const dos::FileLock lock(HOF_LOCK_NAME);
    if (!lock.held()) {
        // Never written without the lock: another game's write of the table
        // would be lost under this one's, or this one's under the other's.
        report_lock(lock.error());
        return wait_in_pending_file(candidate, Waiting::LOCK_HELD);
    }
    if (hof_load() != 0) {
        // Nothing is written over a table that cannot be read just now, and
        // the result is not dropped either: it waits as one the lock kept
        // out does. A start that still cannot read the table leaves it
        // waiting; hof_prepare enters it once the table can be read (or the
        // built-in table has replaced a missing or short one).
        unreadable_error = load_error;
        dos::report_read_failure("the hall of fame", HOF_FILE_NAME, unreadable_error);
        return wait_in_pending_file(candidate, Waiting::UNREADABLE);
    }

    const std::vector<std::string> entered = place_pending();
    place(candidate);

    const int saved = hof_save();
    if (saved != 0) {
        // The file on disk is the one from before: nothing that was in it is lost.
        dos::report_write_failure("the hall of fame", HOF_FILE_NAME, save_error);
        untold_failure = true;
        return saved;
    }
    for (const std::string& pending : entered) dos::remove_file(pending.c_str());
    return 0;
}

std::string hof_unreadable_text(int error) {
    return std::string("Could not read the hall of fame: ") + dos::file_read_error_text(error) +
           ". Your entry is kept.\n";
}

void hof_tell_failed_insert() {
    if (!untold_failure) return;
    untold_failure = false;
    switch (waiting) {
        case Waiting::LOCK_HELD:
            window_notice(HOF_KEPT_FOR_LATER_TEXT);
            break;
        case Waiting::UNREADABLE:
            window_notice(hof_unreadable_text(unreadable_error).c_str());
            break;
        case Waiting::NO:
            window_notice(dos::write_failure_text("the hall of fame", save_error).c_str());
            break;
    }
}

void hof_rank(int first_slot, int count, std::span<int> order) {
    const auto n = std::min(static_cast<std::size_t>(count), order.size());
    for (std::size_t i = 0; i < n; ++i) order[i] = first_slot + static_cast<int>(i);
    // Slots start in ascending order and the sort is stable, so equal entries
    // stay lowest slot first.
    std::stable_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n),
                     [](int a, int b) {
                         const HiscoreRecord& ra = hof_table[static_cast<std::size_t>(a)];
                         const HiscoreRecord& rb = hof_table[static_cast<std::size_t>(b)];
                         if (ra.final_score != rb.final_score)
                             return ra.final_score > rb.final_score;
                         return ra.entry_time > rb.entry_time;
                     });
}

void hof_format_date(std::uint32_t entry_time, int full_year, std::span<char> out) {
    if (out.empty()) return;
    const dos::LocalDate date = dos::local_date(entry_time);
    const int year = full_year ? date.year : date.year % 100;
    std::snprintf(out.data(), out.size(), "%d/%d/%d", date.month, date.day, year);
}
