// The game folder for the window test of the analysis: a hall of fame that
// no result of its games enters (so no name entry comes between the game's
// end and the analysis) and, for a won game, a saved game one stone from its
// end. The stone sets and the help text come from the game's own bundle.
//   sdl-analysis-fixture DIR [won]
#include <cstdio>
#include <cstring>

#include "support/saved_games.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "won") != 0)) {
        std::fprintf(stderr, "usage: sdl-analysis-fixture DIR [won]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    write_bytes(dir / "hiscore.dat", hall_of_fame(30000));
    if (argc == 3) write_bytes(dir / "savegame.dat", encode(last_stone_game()));
    return 0;
}
