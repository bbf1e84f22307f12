// The sets of kinds an empty cell takes now and may take later, worked out
// from the colours and symbols of its neighbours with the rules' mix: two
// neighbours need a colour and a symbol match, three a 2-1 split, four 2-2.
#include "analysis/cell_masks.h"

namespace analysis {

namespace {

constexpr std::array<std::array<int, 2>, 4> sides{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};

}  // namespace

CellKinds cell_kinds(const Board& board, int column, int row) {
    CellKinds kinds{ALL_KINDS, ALL_KINDS, 0, 0};
    // Kinds matched by colour (symbol) at least once and at least twice.
    KindSet colour1 = 0, colour2 = 0, symbol1 = 0, symbol2 = 0;
    for (const auto& [dc, dr] : sides) {
        const int c = column + dc;
        const int r = row + dr;
        if (!cell_on_board(c, r)) continue;
        const StoneId other = board[r][c];
        if (other == NO_STONE) {
            ++kinds.open_sides;
            continue;
        }
        ++kinds.neighbours;
        const KindSet by_colour = colour_kinds(stone_colour(other));
        const KindSet by_symbol = symbol_kinds(stone_symbol(other));
        kinds.ever &= by_colour | by_symbol;
        colour2 |= colour1 & by_colour;
        colour1 |= by_colour;
        symbol2 |= symbol1 & by_symbol;
        symbol1 |= by_symbol;
    }
    const KindSet all_match = kinds.ever;
    switch (kinds.neighbours) {
        case 0:
            kinds.now = 0;
            break;
        case 1:
            kinds.now = all_match;
            break;
        case 2:
            kinds.now = all_match & colour1 & symbol1;
            break;
        case 3:
            kinds.now = all_match & ((colour2 & symbol1) | (colour1 & symbol2));
            break;
        default:
            kinds.now = all_match & colour2 & symbol2;
            break;
    }
    // Every neighbour to come may match both ways at best. With no side
    // open the cell takes only what it takes now; with three neighbours and
    // one side open it can end as a 3-way or a 4-way, and either needs a
    // match of each kind among the three already there. Fewer neighbours
    // leave every kind that matches them all.
    if (kinds.open_sides == 0) {
        kinds.ever = kinds.now;
    } else if (kinds.neighbours == 3) {
        kinds.ever = all_match & colour1 & symbol1;
    }
    return kinds;
}

BoardKinds board_kinds(const Board& board) {
    BoardKinds kinds{};
    for (int cell = 0; cell < CELLS; ++cell) {
        if (board[row_of(cell)][column_of(cell)] == NO_STONE) {
            kinds[cell] = cell_kinds(board, column_of(cell), row_of(cell));
        }
    }
    return kinds;
}

int empty_sides(const Board& board, int cell, std::array<int, 4>& out) {
    const int c = column_of(cell);
    const int r = row_of(cell);
    int n = 0;
    if (c > 0 && board[r][c - 1] == NO_STONE) out[n++] = cell - 1;
    if (c < BOARD_COLUMNS - 1 && board[r][c + 1] == NO_STONE) out[n++] = cell + 1;
    if (r > 0 && board[r - 1][c] == NO_STONE) out[n++] = cell - BOARD_COLUMNS;
    if (r < BOARD_ROWS - 1 && board[r + 1][c] == NO_STONE) out[n++] = cell + BOARD_COLUMNS;
    return n;
}

void add_kind(KindsLeft& left, StoneId id) {
    const KindSet bit = kind_bit(id);
    left.two |= left.one & bit;
    left.one |= bit;
}

KindsLeft kinds_left_on(const Board& board) {
    std::array<bool, STONE_COUNT> placed{};
    for (const auto& row : board) {
        for (const StoneId id : row) {
            if (id >= 0 && id < STONE_COUNT) placed[id] = true;
        }
    }
    KindsLeft left;
    for (int id = 0; id < STONE_COUNT; ++id) {
        if (!placed[id]) add_kind(left, static_cast<StoneId>(id));
    }
    return left;
}

}  // namespace analysis
