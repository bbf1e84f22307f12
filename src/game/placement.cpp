// Where the next stone may go: its neighbours, how they match it, and the
// mix of colour and symbol matches that two or more neighbours demand.
#include "game/game.h"

// Left, below, right, above.
static constexpr std::array<std::array<int, 2>, 4> neighbour_steps{{
    {-1, 0},
    {0, 1},
    {1, 0},
    {0, -1},
}};

static StoneId neighbour_at(int column, int row) {
    if (!cell_on_board(column, row)) return NO_STONE;
    return game.board[row][column];
}

int cell_neighbours(int column, int row) {
    int n = 0;
    for (const auto& [dc, dr] : neighbour_steps) {
        if (neighbour_at(column + dc, row + dr) != NO_STONE) ++n;
    }
    return n;
}

static bool stones_match(MatchMode mode, StoneId a, StoneId b) {
    const bool colour = stone_colour(a) == stone_colour(b);
    const bool symbol = stone_symbol(a) == stone_symbol(b);
    switch (mode) {
        case MATCH_COLOUR:
            return colour;
        case MATCH_SYMBOL:
            return symbol;
        default:
            return colour || symbol;
    }
}

int cell_matches(MatchMode mode, int column, int row) {
    const StoneId next = bag_next();
    if (next == NO_STONE) return 0;
    int m = 0;
    for (const auto& [dc, dr] : neighbour_steps) {
        const StoneId other = neighbour_at(column + dc, row + dr);
        if (other != NO_STONE && stones_match(mode, next, other)) ++m;
    }
    return m;
}

// Two or more neighbours need both kinds of match: with n neighbours, at
// least one of each, and for n = 3 or 4 the split 2-1 or better.
static bool mix_holds(int n, int c, int s) {
    switch (n) {
        case 1:
            return true;
        case 2:
            return c >= 1 && s >= 1;
        case 3:
            return (c >= 2 && s >= 1) || (c >= 1 && s >= 2);
        default:
            return c >= 2 && s >= 2;
    }
}

PlaceCheck cell_check(int column, int row) {
    // A cell off the board is no place for a stone.
    if (!cell_on_board(column, row) || game.board[row][column] != NO_STONE) return PLACE_OCCUPIED;
    const int n = cell_neighbours(column, row);
    if (n == 0) return PLACE_NO_NEIGHBOUR;
    if (cell_matches(MATCH_ANY, column, row) != n) return PLACE_MISMATCH;
    const int c = cell_matches(MATCH_COLOUR, column, row);
    const int s = cell_matches(MATCH_SYMBOL, column, row);
    return mix_holds(n, c, s) ? PLACE_OK : PLACE_BAD_MIX;
}

int any_legal_move() {
    if (bag_next() == NO_STONE) return 0;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (cell_check(column, row) == PLACE_OK) return 1;
        }
    }
    return 0;
}
