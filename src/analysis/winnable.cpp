// Can a position still be won, the bag's order known? A depth-first search
// over the cells of each stone in turn, cut short wherever the stones left
// can no longer all find a place: a kind of stone with no cell that may ever
// take it, more stones than cells that may take any, or a stone to come
// that no cell takes now and no stone before it can open one for. The
// search runs in restarts on a doubling schedule of positions, each trying
// the cells in another order, and keeps the boards it has shown lost from
// one restart to the next; a rare position that one order leads astray is
// settled by another.
#include <algorithm>
#include <bit>

#include "analysis/analysis.h"
#include "analysis/cell_masks.h"

namespace {

using namespace analysis;

// Positions of the first restart; each one after it may try twice as many.
constexpr std::int32_t FIRST_RESTART = 1000;
// How far a restart may move a cell up or down the order of the first.
constexpr std::uint64_t RESTART_SHAKE = 8;

std::uint64_t mix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15u;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

// A number for every stone in every cell; a board's key is the exclusive-or
// of those of its stones.
struct BoardKeys {
    std::array<std::array<std::uint64_t, STONE_COUNT>, CELLS> of{};
    BoardKeys() {
        for (int cell = 0; cell < CELLS; ++cell) {
            for (int id = 0; id < STONE_COUNT; ++id) {
                of[cell][id] = mix64(static_cast<std::uint64_t>(cell * STONE_COUNT + id));
            }
        }
    }
};
const BoardKeys board_keys;

// Boards shown lost, by key, for the restarts of one search. Kept between
// searches with the number of the search they belong to, so a new search
// starts without clearing the table.
struct LostBoards {
    static constexpr std::size_t SLOTS = std::size_t{1} << 16;
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t search = 0;
    };
    std::array<Slot, SLOTS> slots{};
    std::uint32_t search = 0;

    bool has(std::uint64_t key) const {
        const Slot& slot = slots[key & (SLOTS - 1)];
        return slot.search == search && slot.key == key;
    }
    void add(std::uint64_t key) { slots[key & (SLOTS - 1)] = Slot{key, search}; }
};
LostBoards lost_boards;

enum Outcome { WON, LOST, OUT_OF_POSITIONS };

struct Search {
    DealOrder order{};
    Board board{};
    int position = 0;
    int start = 0;  // the position asked about
    BoardKinds cells{};
    std::array<KindsLeft, STONE_COUNT + 1> left{};  // the kinds of order[p..71]
    std::uint64_t key = 0;
    std::int32_t positions = 0;
    std::int32_t stop_at = 0;  // this restart's last position
    int restart = 0;
    std::array<Placement, MOST_PLACEMENTS> path{};

    bool empty(int cell) const { return board[row_of(cell)][column_of(cell)] == NO_STONE; }

    void refresh(int cell) { cells[cell] = cell_kinds(board, column_of(cell), row_of(cell)); }

    // Can a stone drawn before `stone` go beside an empty cell that may take
    // stone, and match it, so that the cell opens for it? The next stone
    // goes where a cell takes it now; the later ones (of the kinds `later`)
    // where a cell may yet take them.
    bool can_open_for(StoneId stone, KindSet later) const {
        const KindSet bit = kind_bit(stone);
        const KindSet helpers = later & matching_kinds(stone);
        const KindSet next = kind_bit(order[position]) & matching_kinds(stone);
        if (helpers == 0 && next == 0) return false;
        for (int cell = 0; cell < CELLS; ++cell) {
            if (!empty(cell) || (cells[cell].ever & bit) == 0) continue;
            std::array<int, 4> beside{};
            const int n = empty_sides(board, cell, beside);
            for (int i = 0; i < n; ++i) {
                const CellKinds& side = cells[beside[i]];
                if ((side.ever & helpers) != 0 || (side.now & next) != 0) return true;
            }
        }
        return false;
    }

    // True when the stones left can no longer all be placed.
    bool hopeless() const {
        const KindsLeft& want = left[position];
        KindSet once = 0, twice = 0, now = 0;
        int usable = 0;
        for (int cell = 0; cell < CELLS; ++cell) {
            if (!empty(cell)) continue;
            now |= cells[cell].now;
            const KindSet ever = cells[cell].ever & want.one;
            if (ever == 0) continue;
            ++usable;
            twice |= once & ever;
            once |= ever;
        }
        if ((want.one & ~once) != 0 || (want.two & ~twice) != 0) return true;
        if (usable < STONE_COUNT - position) return true;
        // The stones to come: one that no cell takes now needs one of the
        // stones before it to open a cell for it.
        if ((now & kind_bit(order[position])) == 0) return true;
        KindSet later = 0;  // the kinds drawn after the next stone and before j
        for (int j = position + 1; j < STONE_COUNT; ++j) {
            const StoneId stone = order[j];
            if ((now & kind_bit(stone)) == 0 && !can_open_for(stone, later)) return true;
            later |= kind_bit(stone);
        }
        return false;
    }

    struct Undo {
        std::array<int, 4> cells{};
        std::array<CellKinds, 4> kinds{};
        int count = 0;
    };

    void place(int cell, StoneId stone, Undo& undo) {
        board[row_of(cell)][column_of(cell)] = stone;
        key ^= board_keys.of[cell][stone];
        ++position;
        undo.count = empty_sides(board, cell, undo.cells);
        for (int i = 0; i < undo.count; ++i) {
            undo.kinds[i] = cells[undo.cells[i]];
            refresh(undo.cells[i]);
        }
    }

    void take_back(int cell, StoneId stone, const Undo& undo) {
        for (int i = 0; i < undo.count; ++i) cells[undo.cells[i]] = undo.kinds[i];
        --position;
        key ^= board_keys.of[cell][stone];
        board[row_of(cell)][column_of(cell)] = NO_STONE;
    }

    // The order in which the cells of a stone are tried: first the cell
    // fewest of the stones left could ever take, which is spent least by
    // filling it, and among equals row by row. Each restart shakes that
    // order its own way, every cell's count off by up to RESTART_SHAKE - 1,
    // so that it leaves the first one's path high up in the search, where a
    // wrong turn costs the most.
    std::uint32_t order_key(int cell) const {
        const KindSet spent = cells[cell].ever & left[position + 1].one;
        const auto rank = static_cast<std::uint32_t>(std::popcount(spent));
        if (restart == 0) return rank << 16 | static_cast<std::uint32_t>(cell);
        const std::uint64_t shake = mix64(key ^ (static_cast<std::uint64_t>(restart) << 40) ^
                                          static_cast<std::uint64_t>(cell));
        return (rank + static_cast<std::uint32_t>(shake % RESTART_SHAKE)) << 16 |
               static_cast<std::uint32_t>(shake >> 48);
    }

    Outcome explore() {
        ++positions;
        if (position == STONE_COUNT) return WON;
        if (positions > stop_at) return OUT_OF_POSITIONS;
        if (lost_boards.has(key) || hopeless()) return LOST;

        const StoneId stone = order[position];
        const KindSet bit = kind_bit(stone);
        std::array<std::uint32_t, CELLS> tries{};  // order key << 8 | cell
        int count = 0;
        for (int cell = 0; cell < CELLS; ++cell) {
            if (!empty(cell) || (cells[cell].now & bit) == 0) continue;
            // The kinds only say where to look; the rules decide.
            if (cell_check_on(board, stone, column_of(cell), row_of(cell)) != PLACE_OK) continue;
            tries[count++] = order_key(cell) << 8 | static_cast<std::uint32_t>(cell);
        }
        std::sort(tries.begin(), tries.begin() + count);
        for (int i = 0; i < count; ++i) {
            const int cell = static_cast<int>(tries[i] & 0xFF);
            path[position - start] = Placement{stone,
                                               static_cast<std::int16_t>(column_of(cell)),
                                               static_cast<std::int16_t>(row_of(cell)),
                                               0,
                                               0,
                                               false};
            Undo undo;
            place(cell, stone, undo);
            const Outcome outcome = explore();
            take_back(cell, stone, undo);
            if (outcome != LOST) return outcome;
        }
        lost_boards.add(key);
        return LOST;
    }
};

}  // namespace

Winnability winnable(const GameState& position, std::int32_t budget) {
    Winnability result;
    // Fewer than six stones out is no game's position: the opening is laid.
    if (position.bag.position < OPENING_STONES) return result;
    Search search;
    search.order = position.bag.stones;
    search.board = position.board;
    search.position = std::clamp(static_cast<int>(position.bag.position), 0, STONE_COUNT);
    search.start = search.position;
    search.cells = board_kinds(search.board);
    for (int cell = 0; cell < CELLS; ++cell) {
        const StoneId id = search.board[row_of(cell)][column_of(cell)];
        if (id >= 0 && id < STONE_COUNT) search.key ^= board_keys.of[cell][id];
    }
    for (int p = STONE_COUNT - 1; p >= search.start; --p) {
        search.left[p] = search.left[p + 1];
        add_kind(search.left[p], search.order[p]);
    }
    ++lost_boards.search;

    std::int32_t restart_positions = FIRST_RESTART;
    for (;; ++search.restart) {
        search.stop_at = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{search.positions} + restart_positions, budget));
        const Outcome outcome = search.explore();
        if (outcome == WON) {
            result.verdict = WIN_YES;
            result.line.count = static_cast<std::int16_t>(STONE_COUNT - search.start);
            std::copy_n(search.path.begin(), result.line.count, result.line.moves.begin());
            result.line = replayed(position, result.line);
            break;
        }
        if (outcome == LOST) {
            result.verdict = WIN_NO;
            break;
        }
        if (search.positions >= budget) {
            result.verdict = WIN_UNSETTLED;
            break;
        }
        restart_positions = restart_positions > budget / 2 ? budget : restart_positions * 2;
    }
    result.positions = std::min(search.positions, budget);
    return result;
}
