// The page's program: the game's folder is the browser's storage (mounted and
// filled in by the page before main), seeded with the bundled stone sets and
// help text on the first visit; then the game runs, and what it wrote is
// stored before the page hears that it ended.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "platform/deal.h"
#include "platform/dos.h"
#include "platform/program.h"
#include "platform/web/web.h"

extern "C" {
void varlo_store();
void varlo_ended(int status);
}

namespace {

// Where the page mounts the storage, and where the build's files are.
constexpr const char* GAME_DIR = "/varlo";
constexpr const char* BUNDLE_DIR = "/bundle";

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Copies through a temporary name, so a copy cut short is never taken for
// the bundled file on the next visit.
bool copy_file(const std::string& from, const std::string& to) {
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (in == nullptr) return false;
    const std::string temp = to + ".new";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (out == nullptr) {
        std::fclose(in);
        return false;
    }
    char buffer[8192];
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n == 0) break;
        if (std::fwrite(buffer, 1, n, out) != n) ok = false;
    }
    if (std::ferror(in)) ok = false;
    std::fclose(in);
    if (std::fclose(out) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), to.c_str()) != 0) ok = false;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

// The bundled files the folder lacks; a file already there (the player's own
// or one kept from an earlier visit) is never overwritten.
void seed_game_dir() {
    DIR* dir = ::opendir(BUNDLE_DIR);
    if (dir == nullptr) return;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string to = std::string(GAME_DIR) + "/" + name;
        if (exists(to)) continue;
        if (!copy_file(std::string(BUNDLE_DIR) + "/" + name, to)) {
            std::fprintf(stderr, "varlo: cannot copy %s into the game's folder\n", name.c_str());
        }
    }
    ::closedir(dir);
}

}  // namespace

int main(int argc, char** argv) {
    // ?deal=N and ?daily reach the game as its own options; a number that is
    // no deal says so on the text screen.
    const dos::GameArgs args = dos::parse_game_args(argc, argv, dos::time());
    if (args.result == dos::GameArgs::USAGE_ERROR) {
        std::string why = std::string("varlo: ") + args.error;
        if (args.word != nullptr) why += std::string(" \"") + args.word + "\"";
        dos::puts(why.c_str());
        dos::puts("Open the page with ?deal=N (0 to 4294967295), ?daily or neither.");
        varlo_ended(dos::USAGE_STATUS);
        return dos::USAGE_STATUS;
    }
    if (args.deal_given) dos::deal_request(args.deal);
    ::mkdir(GAME_DIR, 0777);  // the page has mounted it; harmless when so
    seed_game_dir();
    if (::chdir(GAME_DIR) != 0) std::perror("varlo: chdir");
    web::use_page_storage();
    const int status = dos::run_program(dos::program_main);
    varlo_store();
    varlo_ended(status);
    return status;
}
