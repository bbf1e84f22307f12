// The current stone set: loading a set file's 36 pictures, and choosing the
// set in force at start-up.
#include <cstring>

#include "platform/dos.h"
#include "platform/files.h"
#include "screens/screens.h"

StoneSet stone_set{};

// No field of a record is examined; a file that ends early leaves the rest
// of the pictures (and the unread tail of a cut-short one) as they were.
int stoneset_load(const char* path) {
    dos::File file = dos::File::open(path, "rb");
    if (!file) return -1;
    for (auto& picture : stone_set.pictures) {
        // Byte-sized blocks, so a short last record keeps what was read.
        file.read(picture.data(), 1, picture.size());
    }
    file.close();
    return 0;
}

static void set_file_name(const char* name) {
    std::strncpy(stone_set.file_name, name, SET_NAME_SIZE - 1);
    stone_set.file_name[SET_NAME_SIZE - 1] = '\0';
}

int stoneset_pick_initial() {
    if (stoneset_load("lucky.set") == 0) {
        set_file_name("lucky.set");
        return 0;
    }
    // Where names keep their case, "LUCKY.SET" is still the lucky set, as it
    // was on the machine the game was made for; it keeps its own spelling so
    // that a saved game can open it again.
    dos::ffblk lucky{};
    if (dos::findfirst("lucky.set", &lucky, dos::FA_NORMAL) == 0 &&
        stoneset_load(lucky.ff_name) == 0) {
        set_file_name(lucky.ff_name);
        return 0;
    }
    dos::ffblk found{};
    if (dos::findfirst("*.set", &found, dos::FA_NORMAL) != 0) return -1;
    // The name stays even when that file then cannot be opened.
    set_file_name(found.ff_name);
    return stoneset_load(stone_set.file_name);
}
