// Files for the window tests of a game's end: a folder with a one-colour
// stone set, a saved game one stone from its end and a hall of fame of
// zeros (or, with "full", one that none of these games enters); and,
// afterwards, what the hall of fame and the saved game hold.
//   sdl-end-fixture write DIR [full]   the three files
//   sdl-end-fixture show DIR           "entry NAME SCORE LEFT" for each entry
//                                      made, then "saved POSITION" or "no saved game"
#include <cstdio>
#include <cstring>

#include "support/saved_games.h"
#include "support/test_sets.h"

namespace {

int write_folder(const std::filesystem::path& dir, bool full) {
    write_bytes(dir / "lucky.set", solid_set(0));
    write_bytes(dir / "savegame.dat", encode(last_stone_game()));
    write_bytes(dir / "hiscore.dat", hall_of_fame(full ? 30000 : 0));
    return 0;
}

int show_folder(const std::filesystem::path& dir) {
    for (const HiscoreRecord& r : hof_records(read_bytes(dir / "hiscore.dat"))) {
        if (r.final_score == 0 || r.final_score == 30000) continue;  // the folder's own
        char name[HOF_NAME_SIZE + 1] = {};
        std::memcpy(name, r.name, HOF_NAME_SIZE);
        std::printf("entry %s %d %d\n", name, r.final_score, r.stones_left);
    }
    const Bytes saved = read_bytes(dir / "savegame.dat");
    if (saved.size() == SAVED_GAME_SIZE) {
        const SavedGame g = saved_game_decode(
            std::span<const std::uint8_t, SAVED_GAME_SIZE>(saved.data(), saved.size()));
        std::printf("saved %d\n", saved_game_valid(g) ? g.position : -1);
    } else {
        std::printf("no saved game\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 3 || (argc == 4 && std::strcmp(argv[3], "full") == 0)) &&
        std::strcmp(argv[1], "write") == 0)
        return write_folder(argv[2], argc == 4);
    if (argc == 3 && std::strcmp(argv[1], "show") == 0) return show_folder(argv[2]);
    std::fprintf(stderr, "usage: sdl-end-fixture write DIR [full] | show DIR\n");
    return 2;
}
