// The game's folder on the page: the same file operations as everywhere, with
// the two that make a write last (the sync of a renamed file's folder, and a
// removal) storing the folder in the browser's storage and waiting until it
// is there, and the hall of fame's lock taken from the browser, so that every
// tab of the game takes it in turn. The page's side is page_storage.js.
#include <cerrno>

#include "platform/files.h"
#include "platform/web/web.h"

// The page's functions (library_varlo.js).
extern "C" {
// Stores what changed in the folder and sleeps until the storage has it (or
// refused it, which the page says); the page going away does not wait.
void varlo_store();
// Takes the lock of that name that the page's tabs share, waiting at most ms,
// then brings the folder up to date with what the other tabs stored: a
// handle, or 0 when it was not taken.
int varlo_lock(const char* name, int ms);
void varlo_unlock(int handle);
}

namespace web {

namespace {

// The operations underneath: the folder itself, in the page's memory.
dos::FileOps folder;

int sync_and_store(const char* directory) {
    const int synced = folder.sync_dir(directory);
    varlo_store();
    return synced;
}

int remove_and_store(const char* name) {
    const int removed = folder.remove(name);
    if (removed == 0) varlo_store();
    return removed;
}

// Another tab holds the lock for as long as a game elsewhere may before this
// one goes on without it, keeping its result for later.
int lock_tabs(const char* name) {
    const int handle = varlo_lock(name, dos::LOCK_WAIT_MS);
    if (handle > 0) return handle;
    errno = EWOULDBLOCK;
    return -1;
}

void unlock_tabs(int handle) {
    varlo_unlock(handle);
}

}  // namespace

void use_page_storage() {
    folder = dos::default_file_ops();
    dos::FileOps ops = folder;
    ops.sync_dir = sync_and_store;
    ops.remove = remove_and_store;
    ops.lock = lock_tabs;
    ops.unlock = unlock_tabs;
    dos::file_ops() = ops;
}

}  // namespace web
