// varlo-boardshot: draws the board screen with a stone set and writes it as
// PNGs, to look at the screens without playing: the opening, a game in
// progress with its hints, and the bag view.
//
//     varlo-boardshot SETFILE OUTDIR [SEED]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../common/standard_options.h"
#include "game/game.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"

namespace {

bool snap(const std::string& dir, const char* name) {
    const std::string path = dir + "/" + name;
    if (!headless::write_snapshot(path.c_str())) {
        std::fprintf(stderr, "varlo-boardshot: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

// The legal cell that scores most for the next stone, first found on a tie.
bool best_cell(int& best_column, int& best_row) {
    int best = -1;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (cell_check(column, row) != PLACE_OK) continue;
            const int n = cell_neighbours(column, row);
            if (n > best) {
                best = n;
                best_column = column;
                best_row = row;
            }
        }
    }
    return best >= 0;
}

// The main loop's placement.
void play(int column, int row) {
    place_stone(column, row);
    draw_stones_left();
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* usage = "usage: varlo-boardshot SETFILE OUTDIR [SEED]\n";
    if (tools::answer_standard_option(argc, argv, "varlo-boardshot", usage)) return 0;
    if (argc < 3 || argc > 4) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string dir = argv[2];
    const unsigned seed = argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1;

    headless::start_text("");
    if (!headless::start_graphics()) {
        std::fprintf(stderr, "varlo-boardshot: the graphics library did not start\n");
        return 1;
    }
    if (stoneset_load(argv[1]) != 0) {
        std::fprintf(stderr, "varlo-boardshot: cannot read %s\n", argv[1]);
        return 1;
    }
    settings.sound_on = 0;

    dos::srand(seed);
    deal_new_game();
    if (!snap(dir, "board-opening.png")) return 1;

    // Thirty moves, each into the cell with the most neighbours.
    int column = 0, row = 0;
    for (int i = 0; i < 30 && bag_next() != NO_STONE && best_cell(column, row); ++i)
        play(column, row);
    show_hints(1);
    if (!snap(dir, "board-game.png")) return 1;

    show_bag_contents();
    if (!snap(dir, "bag.png")) return 1;
    return 0;
}
