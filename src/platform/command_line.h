// The game's command line: one table of its options, and the one parser that
// reads every program's command line by it (the window's, the page's).
// Nothing is done here: the caller answers --help and --version, forgets the
// window's place and requests the deal.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace dos {

// One option: its name, the word of its value (nullptr: it takes none) and
// its line of --help.
struct GameOption {
    const char* name;
    const char* value;
    const char* help;
};
// The options, in the order --help lists them; GAME_OPTIONS[OPTION_...].
enum GameOptionId { OPTION_HELP, OPTION_VERSION, OPTION_RESET_WINDOW, OPTION_DEAL, OPTION_DAILY };
inline constexpr std::array<GameOption, 5> GAME_OPTIONS{{
    {"--help", nullptr, "this text"},
    {"--version", nullptr, "the version of Varlo"},
    {"--reset-window", nullptr, "forget the window's size, place and fullscreen"},
    {"--deal", "N", "play deal N (0 to 4294967295): the same bag for everyone"},
    {"--daily", nullptr, "play the day's deal, numbered by the date (YYYYMMDD)"},
}};
// -h is --help too.
inline constexpr const char* HELP_SHORT = "-h";

inline constexpr const char* GAME_USAGE =
    "Usage: varlo [--help] [--version] [--reset-window] [--deal N | --daily]";
// The exit status of a command line that cannot be run.
inline constexpr int USAGE_STATUS = 2;

// What a command line asks for. Every word is checked before any is acted
// on, so a mistyped one starts nothing: a wrong word anywhere is a
// USAGE_ERROR, even after --help.
struct GameArgs {
    enum Result { RUN, HELP, VERSION, USAGE_ERROR };
    Result result = RUN;
    bool reset_window = false;
    bool deal_given = false;  // --deal N or --daily: the deal is in deal
    std::uint32_t deal = 0;
    const char* error = nullptr;  // USAGE_ERROR: what is wrong, in words,
    const char* word = nullptr;   // and the word it is wrong about, if one
};
// A deal's number as --deal takes it, 0 to 4294967295 in decimal digits
// only: true with out set, else false and out as it was.
bool deal_number(std::string_view s, std::uint32_t& out);
// --daily is the day's deal of the local date of now.
GameArgs parse_game_args(int argc, const char* const* argv, std::int64_t now);

}  // namespace dos
