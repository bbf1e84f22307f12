// Reading a saved game for the analysis: the file whole through the tools'
// checked read, its fields through the game's own decoder, and then the game
// it holds played again from its opening, so the position analysed is one
// the rules allow and the history agrees with it stone by stone.
#include "saved_position.h"

#include <algorithm>
#include <cstring>

#include "../common/tool_files.h"
#include "analysis/analysis.h"
#include "flow/flow.h"

namespace analyse {

namespace {

std::string cell_name(int column, int row) {
    return "column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
}

// Why the fields cannot hold a game of Varlo, or "" when they can: what the
// game's own check asks (saved_game_valid) and more, each with its reason,
// and the position they hold.
std::string fault_of(const SavedGame& saved, GameState& position) {
    std::array<int, STONE_COUNT> bag_index{};
    bag_index.fill(-1);
    for (int i = 0; i < STONE_COUNT; ++i) {
        const StoneId stone = saved.bag[i];
        if (stone < 0 || stone >= STONE_COUNT || bag_index[stone] != -1) {
            return "its bag does not hold each of the 72 stones once";
        }
        bag_index[stone] = i;
    }
    const int drawn = saved.position;
    if (drawn < OPENING_STONES || drawn > STONE_COUNT) {
        return "its draw position is " + std::to_string(drawn) + ", not one of 6 to 72";
    }
    if (saved.count != drawn - OPENING_STONES) {
        return "it records " + std::to_string(saved.count) + " placements where " +
               std::to_string(drawn - OPENING_STONES) + " stones were placed";
    }
    if (saved.took_back != 0 && saved.took_back != 1) {
        return "its take-back mark is " + std::to_string(saved.took_back) + ", not 0 or 1";
    }
    int on_board = 0;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const StoneId stone = saved.board[row][column];
            if (stone == NO_STONE) continue;
            if (stone < 0 || stone >= STONE_COUNT) {
                return cell_name(column, row) + " holds " + std::to_string(stone) +
                       ", which is no stone";
            }
            if (bag_index[stone] >= drawn) {
                return cell_name(column, row) + " holds stone " + std::to_string(stone) +
                       ", which is still in the bag";
            }
            ++on_board;
        }
    }
    if (on_board != drawn) {
        return "its board holds " + std::to_string(on_board) + " stones where " +
               std::to_string(drawn) + " were drawn from the bag";
    }

    // The game played again: the opening, then each stone where it lies.
    position = opening_position(saved.bag);
    for (int i = 0; i < OPENING_STONES; ++i) {
        const auto& [column, row] = opening_cells[i];
        if (saved.board[row][column] != saved.bag[i]) {
            return "its opening stones are not where the opening lays them";
        }
    }
    for (int i = OPENING_STONES; i < drawn; ++i) {
        const StoneId stone = saved.bag[i];
        int column = 0, row = 0;
        for (int cell = 0; cell < BOARD_COLUMNS * BOARD_ROWS; ++cell) {
            if (saved.board[cell / BOARD_COLUMNS][cell % BOARD_COLUMNS] == stone) {
                column = cell % BOARD_COLUMNS;
                row = cell / BOARD_COLUMNS;
            }
        }
        const std::string which = "stone " + std::to_string(i + 1) + " (id " +
                                  std::to_string(stone) + ") in " + cell_name(column, row);
        if (cell_check_on(position.board, stone, column, row) != PLACE_OK) {
            return which + " could not have been placed there";
        }
        const std::int16_t points = placement_points(position, column, row);
        const std::int16_t recorded = saved.points[i - OPENING_STONES];
        if (points != recorded) {
            return which + " is recorded with " + std::to_string(recorded) +
                   " points where the rules give " + std::to_string(points);
        }
        make_placement_on(position, column, row);
    }
    if (position.score != saved.score) {
        return "its score is " + std::to_string(saved.score) + " where its placements add up to " +
               std::to_string(position.score);
    }
    if (position.quad_count != saved.quad_count) {
        return "it counts " + std::to_string(saved.quad_count) + " 4-ways where it made " +
               std::to_string(position.quad_count);
    }
    return "";
}

}  // namespace

bool read_saved_position(const char* path, GameState& position, std::string& error) {
    tools::Input input;
    // Bytes after the 526 of a saved game mean nothing, as to the game.
    if (!tools::read_input(path, SAVED_GAME_SIZE, input, error)) return false;
    const std::size_t got = input.bytes.size();
    if (got == 0) {
        error = "is empty";
        return false;
    }
    const std::size_t head = std::min(got, SAVED_GAME_HEADER_SIZE);
    if (std::memcmp(input.bytes.data(), saved_game_header.data(), head) != 0) {
        error = "is not a saved game of Varlo 1.3: it does not begin as one";
        return false;
    }
    if (got < SAVED_GAME_SIZE) {
        error = "is cut short: it has " + tools::with_commas(static_cast<long long>(got)) +
                " of the 526 bytes of a saved game";
        return false;
    }
    const SavedGame saved = saved_game_decode(
        std::span<const std::uint8_t, SAVED_GAME_SIZE>(input.bytes.data(), SAVED_GAME_SIZE));
    const std::string fault = fault_of(saved, position);
    if (!fault.empty()) {
        error = "is damaged: " + fault;
        return false;
    }
    return true;
}

}  // namespace analyse
