// The page's program: the game's folder is the browser's storage (mounted and
// filled in by the page before main), seeded on the first visit with the
// bundled help text and the stone sets the game draws; then the game runs,
// and what it wrote is stored before the page hears that it ended.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/deal.h"
#include "platform/dos.h"
#include "platform/files.h"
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

// Through the game's own safe replacement, so a write cut short is never
// taken for the file on the next visit.
bool write_file(const std::string& to, const std::vector<std::uint8_t>& bytes) {
    dos::ReplaceFile out(to.c_str());
    if (!out.is_open()) return false;
    if (!bytes.empty() && out.write(bytes.data(), bytes.size(), 1) != 1) return false;
    return out.commit() == 0;
}

bool read_file(const std::string& from, std::vector<std::uint8_t>& bytes) {
    dos::File in = dos::File::open(from.c_str(), "rb");
    if (!in) return false;
    bytes.clear();
    char buffer[8192];
    for (std::size_t n; (n = in.read(buffer, 1, sizeof buffer)) > 0;) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return !in.read_failed() && in.close() == 0;
}

void cannot_seed(const std::string& name) {
    std::fprintf(stderr, "varlo: cannot put %s into the game's folder\n", name.c_str());
}

// The bundled files the folder lacks, copied from the build's and drawn by
// the game (the stone sets, which a first visit need not download); a file
// already there (the player's own or one kept from an earlier visit) is
// never overwritten.
void seed_game_dir() {
    const std::string dir = std::string(GAME_DIR) + "/";
    std::vector<std::uint8_t> bytes;
    if (DIR* bundle = ::opendir(BUNDLE_DIR)) {
        while (const dirent* e = ::readdir(bundle)) {
            const std::string name = e->d_name;
            if (name == "." || name == ".." || exists(dir + name)) continue;
            if (!read_file(std::string(BUNDLE_DIR) + "/" + name, bytes) ||
                !write_file(dir + name, bytes)) {
                cannot_seed(name);
            }
        }
        ::closedir(bundle);
    }
    for (int i = 0;; ++i) {
        const std::string name = dos::drawn_file_name(i);
        if (name.empty()) break;
        if (exists(dir + name)) continue;
        if (!write_file(dir + name, dos::draw_file(i))) cannot_seed(name);
    }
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
