// The par checked against the values pinned for deals 1000 to 1199, natively
// and, built by Emscripten, in WebAssembly: integer evaluation and a budget
// of positions must give every machine the same par. Each par's line is
// played again too: a whole game from the opening, scoring the par.
//   par_pins [FIRST LAST]   the deals FIRST to LAST of the table, all by default
#include <cstdio>
#include <cstdlib>

#include "analysis/analysis.h"
#include "par_pins.h"

int main(int argc, char** argv) {
    const std::uint32_t table_end = FIRST_PINNED_DEAL + pinned_pars.size() - 1;
    std::uint32_t first = FIRST_PINNED_DEAL;
    std::uint32_t last = table_end;
    if (argc == 3) {
        first = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
        last = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    }
    if (argc != 1 && argc != 3) {
        std::fprintf(stderr, "usage: par_pins [FIRST LAST]\n");
        return 2;
    }
    if (first < FIRST_PINNED_DEAL || last > table_end || first > last) {
        std::fprintf(stderr, "par_pins: the table holds deals %u to %u\n", FIRST_PINNED_DEAL,
                     table_end);
        return 2;
    }
    if (PAR_VERSION != PINNED_PAR_VERSION) {
        std::fprintf(stderr, "par_pins: the pars are pinned for version %d, this is version %d\n",
                     PINNED_PAR_VERSION, PAR_VERSION);
        return 1;
    }
    int wrong = 0;
    for (std::uint32_t deal = first; deal <= last; ++deal) {
        const DealOrder order = bag_order_of_deal(deal);
        const Par p = par(order);
        const std::int16_t pinned = pinned_pars[deal - FIRST_PINNED_DEAL];
        GameState end = opening_position(order);
        const bool replays = play_line(end, p.line) && end.score == p.score;
        if (p.score != pinned || !replays) {
            std::printf("deal %u: par %d, pinned %d%s\n", deal, p.score, pinned,
                        replays ? "" : "; its line does not replay to it");
            ++wrong;
        }
    }
    std::printf("%u pars of version %d checked (deals %u to %u): %d wrong\n", last - first + 1,
                PAR_VERSION, first, last, wrong);
    return wrong == 0 ? 0 : 1;
}
