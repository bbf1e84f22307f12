// The rules' decisions on any position: whether a stone may go into a cell of
// a board, and the points it would earn there. They read only what they are
// given and change nothing, so the game, its hints and the analysis of a deal
// all ask the same questions of the same rules.
#include <algorithm>

#include "game/game.h"

namespace {

// Left, below, right, above.
constexpr std::array<std::array<int, 2>, 4> neighbour_steps{{
    {-1, 0},
    {0, 1},
    {1, 0},
    {0, -1},
}};

StoneId neighbour_at(const Board& board, int column, int row) {
    if (!cell_on_board(column, row)) return NO_STONE;
    return board[row][column];
}

bool stones_match(MatchMode mode, StoneId a, StoneId b) {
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

// Two or more neighbours need both kinds of match: with n neighbours, at
// least one of each, and for n = 3 or 4 the split 2-1 or better.
bool mix_holds(int n, int c, int s) {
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

// The k-th 4-way of a game earns 10 x 2^(k-1). From the twelfth on that no
// longer fits the 16-bit score, so the bonus is held to what the score can
// still take while leaving 8 points (the most any placement scores without a
// bonus) for every stone still to come after this one. So the score never
// passes SCORE_LIMIT, a 4-way always scores 8 or more and anything else less
// than 8 (which is how a take-back tells a 4-way), and the points recorded are
// exactly what the score received, so taking them back is exact.
int quad_bonus(const GameState& state, int base) {
    const int earlier_quads = state.quad_count;
    const int full = earlier_quads >= 12 ? SCORE_LIMIT : 10 << std::max(earlier_quads, 0);
    const int stones_after = std::max(STONE_COUNT - state.bag.position - 1, 0);
    const int room = SCORE_LIMIT - state.score - base - 8 * stones_after;
    return std::clamp(full, 0, std::max(room, 0));
}

}  // namespace

int cell_neighbours_on(const Board& board, int column, int row) {
    int n = 0;
    for (const auto& [dc, dr] : neighbour_steps) {
        if (neighbour_at(board, column + dc, row + dr) != NO_STONE) ++n;
    }
    return n;
}

int cell_matches_on(const Board& board, StoneId stone, MatchMode mode, int column, int row) {
    if (stone == NO_STONE) return 0;
    int m = 0;
    for (const auto& [dc, dr] : neighbour_steps) {
        const StoneId other = neighbour_at(board, column + dc, row + dr);
        if (other != NO_STONE && stones_match(mode, stone, other)) ++m;
    }
    return m;
}

PlaceCheck cell_check_on(const Board& board, StoneId stone, int column, int row) {
    // A cell off the board is no place for a stone.
    if (!cell_on_board(column, row) || board[row][column] != NO_STONE) return PLACE_OCCUPIED;
    const int n = cell_neighbours_on(board, column, row);
    if (n == 0) return PLACE_NO_NEIGHBOUR;
    if (cell_matches_on(board, stone, MATCH_ANY, column, row) != n) return PLACE_MISMATCH;
    const int c = cell_matches_on(board, stone, MATCH_COLOUR, column, row);
    const int s = cell_matches_on(board, stone, MATCH_SYMBOL, column, row);
    return mix_holds(n, c, s) ? PLACE_OK : PLACE_BAD_MIX;
}

std::int16_t placement_points(const GameState& state, int column, int row) {
    if (!cell_on_board(column, row)) return 0;
    const int n = cell_neighbours_on(state.board, column, row);
    const int base = n == 0 ? 0 : 1 << (n - 1);
    const int bonus = n == 4 ? quad_bonus(state, base) : 0;
    return static_cast<std::int16_t>(base + bonus);
}
