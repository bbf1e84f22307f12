// What an empty cell can take, as sets of the 36 kinds of stone (a colour and
// a symbol; the two copies of a pair are one kind), one bit a kind. The
// searches ask these sets to see at a glance which cells a stone could ever
// go into; whether it goes into one now is still cell_check_on's to say.
#pragma once

#include <array>
#include <cstdint>

#include "game/game.h"

namespace analysis {

using KindSet = std::uint64_t;
inline constexpr int KINDS = COLOURS * SYMBOLS;
inline constexpr KindSet ALL_KINDS = (KindSet{1} << KINDS) - 1;

inline constexpr int stone_kind(StoneId id) {
    return stone_picture(id);
}
inline constexpr KindSet kind_bit(StoneId id) {
    return KindSet{1} << stone_kind(id);
}

// The kinds of a colour, of a symbol, and those matching a stone either way.
inline constexpr KindSet colour_kinds(int colour) {
    return KindSet{0x3F} << (SYMBOLS * colour);
}
inline constexpr KindSet symbol_kinds(int symbol) {
    return KindSet{0x041041041} << symbol;  // bit `symbol` of each colour's six
}
inline constexpr KindSet matching_kinds(StoneId id) {
    return colour_kinds(stone_colour(id)) | symbol_kinds(stone_symbol(id));
}

struct CellKinds {
    KindSet now;   // the kinds cell_check_on takes here as the board stands
    KindSet ever;  // the kinds that may yet be taken here, as neighbours come
    std::int8_t neighbours;
    std::int8_t open_sides;  // empty cells beside it on the board
};
// For an empty cell of the board.
CellKinds cell_kinds(const Board& board, int column, int row);

inline constexpr int CELLS = BOARD_COLUMNS * BOARD_ROWS;
inline constexpr int column_of(int cell) {
    return cell % BOARD_COLUMNS;
}
inline constexpr int row_of(int cell) {
    return cell / BOARD_COLUMNS;
}
// The kinds of every cell, row by row; only the empty cells' mean anything.
using BoardKinds = std::array<CellKinds, CELLS>;
BoardKinds board_kinds(const Board& board);
// The empty cells beside cell, into out; answers how many.
int empty_sides(const Board& board, int cell, std::array<int, 4>& out);

// The kinds among the stones not on the board, and those of which both
// copies are still to come.
struct KindsLeft {
    KindSet one = 0;
    KindSet two = 0;
};
KindsLeft kinds_left_on(const Board& board);
void add_kind(KindsLeft& left, StoneId id);

}  // namespace analysis
