// A windowed program from its command line to its exit status: the options
// answered, the game folder made ready and entered (for the game), the
// program run with termination signals as a close request, and the window,
// pads and audio released.
#include "platform/sdl/launch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/command_line.h"
#include "platform/deal.h"
#include "platform/files.h"
#include "platform/program.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/xdg_dirs.h"

namespace sdl {

void install_signal_handlers();  // signals.cpp

namespace {

// What the game says before its window opens: one line on standard error.
void say(const std::string& text) {
    std::fprintf(stderr, "varlo: %s\n", text.c_str());
}

// The options' lines of --help, "  NAME VALUE  help", the help texts in one
// column.
std::string option_lines() {
    auto shown = [](const dos::GameOption& o) {
        return std::string(o.name) + (o.value != nullptr ? std::string(" ") + o.value : "");
    };
    std::size_t width = 0;
    for (const dos::GameOption& o : dos::GAME_OPTIONS) width = std::max(width, shown(o).size());
    std::string lines;
    for (const dos::GameOption& o : dos::GAME_OPTIONS) {
        const std::string left = shown(o);
        lines += "  " + left + std::string(width + 2 - left.size(), ' ') + o.help + "\n";
    }
    return lines;
}

// --help, --version or a wrong word, answered: the exit status.
int answer(const dos::GameArgs& args, const std::string& folder) {
    if (args.result == dos::GameArgs::USAGE_ERROR) {
        say(args.word != nullptr ? std::string(args.error) + " '" + args.word + "'" : args.error);
        std::fprintf(stderr, "%s\n", dos::GAME_USAGE);
        return dos::USAGE_STATUS;
    }
    if (args.result == dos::GameArgs::VERSION) {
        std::printf("varlo %s\n", VARLO_VERSION);
        return 0;
    }
    std::printf("%s\n", dos::GAME_USAGE);
    if (folder.empty()) {
        std::printf(
            "Starts Varlo in your game folder, $XDG_DATA_HOME/varlo or ~/.local/share/varlo.\n");
    } else {
        std::printf("Starts Varlo in your game folder, %s.\n", folder.c_str());
    }
    std::printf(
        "Your stone sets, hall of fame and saved game stay there; the bundled\n"
        "sets and help text are copied in where they are missing.\n"
        "%s"
        "See varlo(6) for the rules, the keys and the files.\n",
        option_lines().c_str());
    return 0;
}

// --reset-window: the game keeps the window's place in the XDG configuration
// folder; without the file there is nothing to say.
void forget_window_place() {
    const std::string config = config_home();
    if (config.empty()) return;
    const std::string path = config + "/varlo/window.conf";
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    if (::unlink(path.c_str()) == 0) {
        say("the window's size and place are forgotten; it opens as on a first start.");
    } else {
        say("could not forget the window's place: " + path + " stays.");
    }
}

// The folder this program is in, links followed, so a link to the program
// (or a moved tree) finds the tree the program itself is in.
std::string program_folder(const char* argv0) {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    std::string self;
    if (n > 0) {
        self.assign(path, static_cast<std::size_t>(n));
    } else if (argv0 != nullptr && std::strchr(argv0, '/') != nullptr &&
               ::realpath(argv0, path) != nullptr) {
        self = path;
    }
    const std::size_t slash = self.rfind('/');
    return slash == std::string::npos ? "." : self.substr(0, slash);
}

// The bundled files the folder lacks, copied in; each one that cannot be is
// named (a file-size limit makes a copy fail, not end the game: start-up
// ignores SIGXFSZ).
void seed(int folder, const std::string& path, const std::string& bundle) {
    if (bundle.empty()) {
        say("the bundled stone sets and help text are not there: reinstall Varlo; the game starts "
            "with what " +
            path + " holds.");
        return;
    }
    for (const std::string& name : seed_folder(folder, bundle)) {
        say("could not copy the bundled " + name + " into " + path +
            "; the game starts without it.");
    }
}

bool display_named() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return true;
    }
    return false;
}

// What the game does before its start-up: its folder made, filled and
// entered. 0 when the game can start there, else the exit status.
int enter_game_folder(const std::string& folder, const BundlePlaces& places, const char* argv0) {
    const std::string bundle = find_bundle(program_folder(argv0), places);
    if (!make_folder(folder)) {
        say("cannot make your game folder " + folder + ".");
        return 1;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        say("cannot enter your game folder " + folder + ".");
        return 1;
    }
    seed(dir, folder, bundle);
    const int entered = ::fchdir(dir);
    ::close(dir);
    if (entered != 0) {
        say("cannot enter your game folder " + folder + ".");
        return 1;
    }
    // What a copy killed before it was whole left behind, once it is old.
    for (const std::string& name : bundled_names(bundle))
        dos::remove_stale_replacements(name.c_str());
    return 0;
}

// The program in its window: its exit status.
int run_windowed() {
    SDL_SetMainReady();
    if (SDL_Init(0) != 0) std::fprintf(stderr, "varlo: %s\n", SDL_GetError());
    const int status = dos::run_program(dos::program_main);
    close_pads();
    close_video();
    SDL_Quit();
    std::fflush(stdout);
    return status;
}

}  // namespace

int start(int argc, char** argv, const BundlePlaces* game) {
    reserve_standard_streams();
    // From the first moment: a signal while the folder is filled ends the
    // game at its first look at the input, as a closed window does.
    install_signal_handlers();
    const dos::GameArgs args = dos::parse_game_args(argc, argv, std::time(nullptr));
    const std::string folder = game_folder_path();
    if (args.result != dos::GameArgs::RUN) return answer(args, folder);
    if (game != nullptr && folder.empty()) {
        say("cannot tell where your game folder is: HOME is not set to a folder (or set "
            "XDG_DATA_HOME to an absolute folder).");
        return 1;
    }
    if (args.reset_window) forget_window_place();
    if (game != nullptr) {
        const int refused = enter_game_folder(folder, *game, argv[0]);
        if (refused != 0) return refused;
    }
    // Without a display the game cannot open its window and ends with its
    // own requirements message; say first, in words, what is missing.
    const bool no_display = game != nullptr && !display_named();
    if (no_display) {
        say("there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set). "
            "Start Varlo from your desktop session.");
    }
    if (args.deal_given) dos::deal_request(args.deal);
    const int status = run_windowed();
    return no_display ? 1 : status;
}

}  // namespace sdl
