// varlo-screengames: two saved games for the README's pictures, played by the
// rules from a shuffled bag in the current folder (which holds SETFILE): a
// game in progress and the same game one stone short of a win. It prints the
// column and row where that last stone goes.
//
//     varlo-screengames SETFILE IN_PLAY_FILE LAST_STONE_FILE
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../common/standard_options.h"
#include "flow/flow.h"
#include "game/game.h"
#include "platform/dos.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"

namespace {

struct Cell {
    int column, row;
};

std::vector<Cell> legal_cells() {
    std::vector<Cell> cells;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (cell_check(column, row) == PLACE_OK) cells.push_back({column, row});
        }
    }
    return cells;
}

// Deals the game of seed and plays it out, each stone into a legal cell with
// the most neighbours (ties drawn by chooser), keeping the moves; true when
// every stone found a cell.
bool play_out(unsigned seed, std::mt19937& chooser, std::vector<Cell>& moves) {
    dos::srand(seed);
    bag_shuffle();
    begin_game();
    moves.clear();
    while (bag_next() != NO_STONE) {
        std::vector<Cell> best;
        int most = -1;
        for (const Cell& c : legal_cells()) {
            const int n = cell_neighbours(c.column, c.row);
            if (n > most) best.clear();
            if (n >= most) {
                most = n;
                best.push_back(c);
            }
        }
        if (best.empty()) return false;
        const Cell c =
            best[std::uniform_int_distribution<std::size_t>(0, best.size() - 1)(chooser)];
        moves.push_back(c);
        make_placement(c.column, c.row);
    }
    return true;
}

bool save_as(const char* path) {
    if (save_game_file() != 0) return false;
    std::error_code error;
    std::filesystem::rename(SAVED_GAME_FILE, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* usage = "usage: varlo-screengames SETFILE IN_PLAY_FILE LAST_STONE_FILE\n";
    if (tools::answer_standard_option(argc, argv, "varlo-screengames", usage)) return 0;
    if (argc != 4) {
        std::fputs(usage, stderr);
        return 2;
    }
    headless::start_text("");
    if (!headless::start_graphics()) {
        std::fprintf(stderr, "varlo-screengames: the graphics library did not start\n");
        return 1;
    }
    if (stoneset_load(argv[1]) != 0) {
        std::fprintf(stderr, "varlo-screengames: cannot read %s\n", argv[1]);
        return 1;
    }
    std::snprintf(stone_set.file_name, sizeof stone_set.file_name, "%s", argv[1]);
    settings.sound_on = 0;

    // The first deal, and the first way of playing it, that wins.
    std::vector<Cell> moves;
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        for (unsigned way = 0; way < 20; ++way) {
            std::mt19937 chooser(way);
            if (!play_out(seed, chooser, moves)) continue;

            // Played again to its twentieth stone, then to its last but one.
            std::mt19937 again(way);
            dos::srand(seed);
            bag_shuffle();
            begin_game();
            const std::size_t in_play = 20;
            for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
                if (i == in_play && !save_as(argv[2])) return 1;
                make_placement(moves[i].column, moves[i].row);
            }
            if (!save_as(argv[3])) return 1;
            std::printf("%d %d\n", moves.back().column, moves.back().row);
            return 0;
        }
    }
    std::fprintf(stderr, "varlo-screengames: no deal was won\n");
    return 1;
}
