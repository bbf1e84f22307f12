// Deals by number: a deal is the bag's order, made from the generator's seed.
// The player names one on the command line (--deal N, --daily) or the clock
// gives it, and the window's title names the deal on the board.
#pragma once

#include <cstdint>

namespace dos {

// The deal the player named, if any; a test resets it by assigning a fresh value.
struct DealState {
    bool requested = false;
    std::uint32_t number = 0;
    std::uint32_t seed = 0;  // what deal_seed answered: the first game's deal
};
extern DealState deal_state;

// For backends: the player named this deal.
void deal_request(std::uint32_t number);
// The seed of start-up: the named deal, else the clock's seconds (as the
// generator takes them, the low 32 bits), so every game has a number.
std::uint32_t deal_seed();
// The deal of the game on the board, or DEAL_NONE for a game without a
// number (a new game after the first, a resumed one): the title shows it.
inline constexpr std::int64_t DEAL_NONE = -1;
void deal_show(std::int64_t number);
// The day's deal: the local date of seconds as the number YYYYMMDD.
std::uint32_t daily_deal(std::int64_t seconds);

// The game's command line: `--deal N` (0..4294967295) or `--daily`, at most
// one of them; `--help`. Nothing is applied: the caller requests the deal.
struct GameArgs {
    enum Result { RUN, HELP, USAGE_ERROR };
    Result result = RUN;
    bool deal_given = false;
    std::uint32_t deal = 0;
    const char* error = nullptr;  // USAGE_ERROR: what is wrong, in words,
    const char* word = nullptr;   // and the word it is wrong about, if one
};
GameArgs parse_game_args(int argc, const char* const* argv, std::int64_t now);
inline constexpr const char* GAME_USAGE = "usage: varlo [--deal N | --daily]";
// The exit status of a command line that cannot be run.
inline constexpr int USAGE_STATUS = 2;

}  // namespace dos
