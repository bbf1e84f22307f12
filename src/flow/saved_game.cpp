// The saved game "savegame.dat": 526 bytes of little-endian fields written by
// a Quit and read back at the next start, checked before anything is taken over.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "flow/flow.h"
#include "game/game.h"
#include "game/play_state.h"
#include "gui/gui.h"
#include "halloffame/halloffame.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "screens/screens.h"

SavedGameSeen saved_game_seen{};

const std::array<char, SAVED_GAME_HEADER_SIZE> saved_game_header{
    'V', 'a', 'r', 'l', 'o', ' ', '1', '.', '3', ' ',    's', 'a',
    'v', 'e', 'd', ' ', 'g', 'a', 'm', 'e', '.', '\x1A', '\0'};

namespace {

// The blocks after the header, in file order, with their sizes.
constexpr std::array<std::size_t, 9> block_sizes{SAVED_GAME_NAME_SIZE,
                                                 2 * BOARD_COLUMNS* BOARD_ROWS,
                                                 2 * STONE_COUNT,
                                                 2,
                                                 2,
                                                 2 * STONE_COUNT,
                                                 2,
                                                 2,
                                                 2};

void put16(std::uint8_t*& out, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    *out++ = static_cast<std::uint8_t>(bits & 0xFF);
    *out++ = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t get16(const std::uint8_t*& in) {
    const auto bits = static_cast<std::uint16_t>(in[0] | (in[1] << 8));
    in += 2;
    return static_cast<std::int16_t>(bits);
}

}  // namespace

SavedGame saved_game_decode(std::span<const std::uint8_t, SAVED_GAME_SIZE> bytes) {
    SavedGame saved{};
    const std::uint8_t* in = bytes.data() + SAVED_GAME_HEADER_SIZE;
    std::memcpy(saved.set_name.data(), in, SAVED_GAME_NAME_SIZE);
    in += SAVED_GAME_NAME_SIZE;
    for (auto& row : saved.board) {
        for (StoneId& cell : row) {
            cell = get16(in);
        }
    }
    for (StoneId& stone : saved.bag) {
        stone = get16(in);
    }
    saved.position = get16(in);
    saved.score = get16(in);
    for (std::int16_t& points : saved.points) {
        points = get16(in);
    }
    saved.count = get16(in);
    saved.quad_count = get16(in);
    saved.took_back = get16(in);
    return saved;
}

namespace {

// The score as the rules add it up, one placement after the other: a sum
// that would leave 16 bits stops at their limit.
std::int16_t score_of(std::span<const std::int16_t> points) {
    int score = 0;
    for (std::int16_t p : points) {
        score = std::clamp(score + p, -SCORE_LIMIT - 1, SCORE_LIMIT);
    }
    return static_cast<std::int16_t>(score);
}

}  // namespace

void saved_game_encode(const SavedGame& saved, std::span<std::uint8_t, SAVED_GAME_SIZE> out) {
    std::uint8_t* at = out.data();
    std::memcpy(at, saved_game_header.data(), SAVED_GAME_HEADER_SIZE);
    at += SAVED_GAME_HEADER_SIZE;
    std::memcpy(at, saved.set_name.data(), SAVED_GAME_NAME_SIZE);
    at += SAVED_GAME_NAME_SIZE;
    for (const auto& row : saved.board) {
        for (StoneId cell : row) {
            put16(at, cell);
        }
    }
    for (StoneId stone : saved.bag) {
        put16(at, stone);
    }
    put16(at, saved.position);
    put16(at, saved.score);
    for (std::int16_t points : saved.points) {
        put16(at, points);
    }
    put16(at, saved.count);
    put16(at, saved.quad_count);
    put16(at, saved.took_back);
}

bool saved_set_name_safe(std::span<const char, SAVED_GAME_NAME_SIZE> name) {
    const auto end = std::find(name.begin(), name.end(), '\0');
    if (end == name.end()) {
        return false;  // no NUL within the 13 bytes
    }
    const auto length = static_cast<std::size_t>(end - name.begin());
    const std::string_view text(name.data(), length);
    if (text.find_first_of("/\\:") != std::string_view::npos || text == "." || text == "..") {
        return false;
    }
    if (length < 4) {
        return false;
    }
    const std::string_view suffix = text.substr(length - 4);
    const char lower[4] = {suffix[0], static_cast<char>(suffix[1] | 0x20),
                           static_cast<char>(suffix[2] | 0x20),
                           static_cast<char>(suffix[3] | 0x20)};
    return std::string_view(lower, 4) == ".set";
}

bool saved_game_valid(const SavedGame& saved) {
    // Only save_game writes this file, and it saves a game only after a
    // placement and before the bag is empty.
    if (saved.position < OPENING_STONES + 1 || saved.position > STONE_COUNT - 1) {
        return false;
    }
    if (saved.count != saved.position - OPENING_STONES) {
        return false;
    }
    if (saved.took_back != 0 && saved.took_back != 1) {
        return false;
    }
    // The bag: every stone once.
    std::array<std::int16_t, STONE_COUNT> bag_index{};
    bag_index.fill(-1);
    for (int i = 0; i < STONE_COUNT; ++i) {
        const StoneId stone = saved.bag[i];
        if (stone < 0 || stone >= STONE_COUNT || bag_index[stone] != -1) {
            return false;
        }
        bag_index[stone] = static_cast<std::int16_t>(i);
    }
    // The board: exactly the stones drawn so far, each in one cell.
    std::array<bool, STONE_COUNT> on_board{};
    int stones_on_board = 0;
    for (const auto& row : saved.board) {
        for (StoneId cell : row) {
            if (cell == NO_STONE) {
                continue;
            }
            if (cell < 0 || cell >= STONE_COUNT || on_board[cell] ||
                bag_index[cell] >= saved.position) {
                return false;
            }
            on_board[cell] = true;
            ++stones_on_board;
        }
    }
    if (stones_on_board != saved.position) {
        return false;
    }
    // The history agrees with the score and the 4-way count.
    const std::span<const std::int16_t> points(saved.points.data(),
                                               static_cast<std::size_t>(saved.count));
    if (score_of(points) != saved.score) {
        return false;
    }
    const auto quads = std::count_if(points.begin(), points.end(), points_are_quad);
    return quads == saved.quad_count;
}

int save_game(dos::ReplaceFile& file) {
    SavedGame saved{};
    std::memcpy(saved.set_name.data(), stone_set.file_name, SAVED_GAME_NAME_SIZE);
    saved.board = game.board;
    for (int i = 0; i < STONE_COUNT; ++i) {
        saved.bag[i] = bag_stone_at(i);
    }
    // Every stone is in the bag once, so the next stone's index is the draw
    // position; 72 when the bag is empty.
    const StoneId next = bag_next();
    saved.position = STONE_COUNT;
    for (int i = 0; i < STONE_COUNT; ++i) {
        if (saved.bag[i] == next) {
            saved.position = static_cast<std::int16_t>(i);
            break;
        }
    }
    saved.score = game.score;
    saved.points = game.history.points;
    saved.count = game.history.count;
    saved.quad_count = game.quad_count;
    saved.took_back = play_state.took_back;

    std::array<std::uint8_t, SAVED_GAME_SIZE> bytes{};
    saved_game_encode(saved, bytes);

    // Ten blocks, each written with one request of its full size.
    int written = 0;
    std::size_t offset = 0;
    if (file.write(bytes.data(), SAVED_GAME_HEADER_SIZE, 1) == 1) {
        ++written;
    }
    offset += SAVED_GAME_HEADER_SIZE;
    for (std::size_t size : block_sizes) {
        if (file.write(bytes.data() + offset, size, 1) == 1) {
            ++written;
        }
        offset += size;
    }
    return written == 10 ? 0 : 1;
}

namespace {

// "savegame.dat" as it is now.
struct SavedGameLook {
    bool file = false;  // a regular file is there: identity says which
    bool read = false;  // its first 526 bytes were read
    bool game = false;  // and they hold a whole game that can be resumed
    dos::FileStatus identity;
    std::array<std::uint8_t, SAVED_GAME_SIZE> bytes{};
};

SavedGameLook look_at_saved_game() {
    SavedGameLook now;
    dos::File file = dos::File::open(SAVED_GAME_FILE, "rb");
    if (!file || file.identity(now.identity) != 0) return now;
    now.file = true;
    now.read = file.read(now.bytes.data(), SAVED_GAME_SIZE, 1) == 1;
    now.game = now.read &&
               std::equal(saved_game_header.begin(), saved_game_header.end(), now.bytes.begin()) &&
               saved_game_valid(saved_game_decode(now.bytes));
    return now;
}

// Whether the file there now is the one this copy saw: the same file, of the
// same size and, where they were read, the same bytes.
bool is_the_one_seen(const SavedGameLook& now) {
    const SavedGameSeen& seen = saved_game_seen;
    if (!now.file || !seen.file || now.identity.device != seen.identity.device ||
        now.identity.inode != seen.identity.inode || now.identity.size != seen.identity.size)
        return false;
    return !seen.read || (now.read && now.bytes == seen.bytes);
}

// Another copy's game that the last save found in its way.
SavedGameLook others_game;

}  // namespace

int save_game_file() {
    int error = 0;
    {
        dos::ReplaceFile file(SAVED_GAME_FILE);
        if (file.is_open() && save_game(file) == 0 && file.finish() == 0) {
            // The look at the name and the rename are one step for every copy
            // of Varlo in the folder: each takes them under the folder's lock
            // (the hall of fame's), as it takes the look and the removal, so
            // no other copy's game can come between them.
            const dos::FileLock lock(HOF_LOCK_NAME);
            const SavedGameLook now = look_at_saved_game();
            if (now.game && !is_the_one_seen(now)) {
                others_game = now;
                return SAVE_OTHERS_THERE;  // the new file goes
            }
            if (file.commit() == 0) return SAVE_DONE;
        }
        error = file.error() != 0 ? file.error() : EIO;
    }
    // A write that fails (even before any byte) leaves no new file, and the
    // earlier saved game, a resumed one perhaps, is still there.
    dos::report_write_failure("your game", SAVED_GAME_FILE, error);
    window_notice(dos::write_failure_text("your game", error).c_str());
    return SAVE_FAILED;
}

void replace_others_game() {
    saved_game_seen = SavedGameSeen{};
    saved_game_seen.file = others_game.file;
    saved_game_seen.read = others_game.read;
    saved_game_seen.identity = others_game.identity;
    saved_game_seen.bytes = others_game.bytes;
}

namespace {

// The file at the name stays when it is the game resumed, or when it could
// not be read just now (the caller removes a damaged one): this copy has
// seen it there, and its own save replaces it without a question.
void note_what_stays(const dos::File& file, bool whole) {
    saved_game_seen = SavedGameSeen{};
    if ((whole || file.read_failed()) && file.identity(saved_game_seen.identity) == 0)
        saved_game_seen.file = true;
}

}  // namespace

int restore_game(dos::File& file) {
    std::array<char, SAVED_GAME_HEADER_SIZE> header{};
    if (file.read(header.data(), SAVED_GAME_HEADER_SIZE, 1) != 1 || header != saved_game_header) {
        note_what_stays(file, false);
        return 1;  // another program's file or another version: nothing shown
    }

    // Kept on purpose: from here on the notice stands its second, also for a
    // file that turns out cut short or damaged.
    window_open(110, 100, 400, 50);
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    bgi::setcolor(bgi::WHITE);
    window_print(" (Restoring your saved game)\n", -1, -1);

    // The whole rest is read into a buffer first; nothing of it reaches the
    // game unless every block was read and the game it holds is sound.
    std::array<std::uint8_t, SAVED_GAME_SIZE> bytes{};
    std::size_t blocks = 0;
    std::size_t offset = SAVED_GAME_HEADER_SIZE;
    for (std::size_t size : block_sizes) {
        if (file.read(bytes.data() + offset, size, 1) != 1) {
            break;  // the end of the file: every later block fails as well
        }
        ++blocks;
        offset += size;
    }
    const SavedGame saved = saved_game_decode(bytes);
    const bool whole = blocks == block_sizes.size() && saved_game_valid(saved);

    note_what_stays(file, whole);
    if (whole) {
        saved_game_seen.read = true;
        saved_game_seen.resumed = true;
        std::memcpy(saved_game_seen.bytes.data(), header.data(), SAVED_GAME_HEADER_SIZE);
        std::memcpy(saved_game_seen.bytes.data() + SAVED_GAME_HEADER_SIZE,
                    bytes.data() + SAVED_GAME_HEADER_SIZE,
                    SAVED_GAME_SIZE - SAVED_GAME_HEADER_SIZE);
    }

    if (whole) {
        // The name decides which file is opened: only a bare set name of this
        // directory is; any other is a missing set, and the current one stays.
        if (saved_set_name_safe(saved.set_name) && stoneset_load(saved.set_name.data()) == 0) {
            std::memcpy(stone_set.file_name, saved.set_name.data(), SAVED_GAME_NAME_SIZE);
        }
        game.board = saved.board;
        bag_load(saved.bag);
        bag_set_position(saved.position);
        game.score = saved.score;
        game.history.points = saved.points;
        game.history.count = saved.count;
        game.quad_count = saved.quad_count;
        play_state.took_back = saved.took_back;
    }

    dos::sleep(1);
    window_close();
    // A rejected file leaves the screen to the new game that follows.
    if (whole) {
        redraw_game();
    }
    return whole ? 0 : 1;
}

int remove_resumed_game() {
    if (!saved_game_seen.resumed) return 1;
    // Whatever happens now, this copy has no saved game of its own any more.
    saved_game_seen.resumed = false;
    // Under the folder's lock, as every save: see save_game_file.
    const dos::FileLock lock(HOF_LOCK_NAME);
    if (!is_the_one_seen(look_at_saved_game())) return 1;
    if (dos::remove_file(SAVED_GAME_FILE) != 0) return 1;
    saved_game_seen.file = false;
    return 0;
}
