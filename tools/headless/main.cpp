// varlo-headless: runs the program with the headless backend, fed by a
// script of clicks and keys, in the current directory or --dir DIR.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../common/standard_options.h"
#include "platform/headless/headless.h"
#include "platform/program.h"

namespace {

// Also the exit status when the script can't be read or parsed, when DIR can't be entered, and
// when the tones file fails after a run that itself returned 0.
constexpr int USAGE_ERROR = 2;

constexpr const char* USAGE = "usage: varlo-headless [--dir DIR] [--tones FILE] SCRIPT\n";

void usage() {
    std::fputs(USAGE, stderr);
}

// Appends the file to out in chunks of up to 4096 bytes, so out keeps whatever arrived before a
// read error even though the result is false.
bool read_whole(const char* path, std::string& out) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart and has
    // to be asked while f is still open.
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

// The tones file is named from where the runner was started, not from DIR.
std::string absolute(const char* path) {
    if (path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return path;
    // Started in /work, "out/t.txt" becomes "/work/out/t.txt".
    return std::string(cwd) + "/" + path;
}

}  // namespace

int main(int argc, char** argv) {
    const char* dir = nullptr;
    const char* tones = nullptr;
    const char* script_path = nullptr;
    if (tools::answer_standard_option(argc, argv, "varlo-headless", USAGE)) return 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The next word is taken as the value whatever it looks like, and a repeated option keeps
        // its last value. As the final word, either option fails this test and is reported as
        // unknown.
        if ((arg == "--dir" || arg == "--tones") && i + 1 < argc) {
            (arg == "--dir" ? dir : tones) = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            std::fprintf(stderr, "varlo-headless: unknown option %s\n", arg.c_str());
            usage();
            return USAGE_ERROR;
        } else if (script_path == nullptr) {
            script_path = argv[i];
        } else {
            usage();
            return USAGE_ERROR;
        }
    }
    if (script_path == nullptr) {
        usage();
        return USAGE_ERROR;
    }

    std::string text;
    // Read before the chdir below, so a relative script path counts from the starting directory.
    if (!read_whole(script_path, text)) {
        std::fprintf(stderr, "varlo-headless: cannot read %s: %s\n", script_path,
                     std::strerror(errno));
        return USAGE_ERROR;
    }
    headless::Script script;
    std::string error;
    if (!headless::parse_script(text, script, error)) {
        std::fprintf(stderr, "varlo-headless: %s: %s\n", script_path, error.c_str());
        return USAGE_ERROR;
    }
    std::string tones_path;
    // Has to come before chdir, because absolute() asks for the current directory.
    if (tones != nullptr) tones_path = absolute(tones);
    if (dir != nullptr && chdir(dir) != 0) {
        std::fprintf(stderr, "varlo-headless: cannot enter %s: %s\n", dir, std::strerror(errno));
        return USAGE_ERROR;
    }

    headless::start(script);
    const int status = dos::run_program(dos::program_main);
    std::fflush(stdout);

    if (!tones_path.empty()) {
        std::FILE* f = std::fopen(tones_path.c_str(), "w");
        const std::string log = headless::tones_text();
        // The tests run left to right, so a null f never reaches fwrite. The result of fclose
        // counts too, since buffered bytes may only be written then.
        if (f == nullptr || std::fwrite(log.data(), 1, log.size(), f) != log.size() ||
            std::fclose(f) != 0) {
            std::fprintf(stderr, "varlo-headless: cannot write %s\n", tones_path.c_str());
            // The program's own failure wins: 3 stays 3, while 0 becomes 2.
            return status == 0 ? USAGE_ERROR : status;
        }
    }
    return status;
}
