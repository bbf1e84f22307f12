// Deals by number: a deal is the bag's order, made from the generator's seed.
// The player names one on the command line (--deal N, --daily) or the clock
// gives it, and the window's title names the deal on the board.
#pragma once

#include <cstdint>
#include <string>

namespace dos {

// The deal the player named, if any; a test resets it by assigning a fresh value.
struct DealState {
    bool requested = false;
    std::uint32_t number = 0;
    std::uint32_t seed = 0;   // what deal_seed answered: the first game's deal
    std::int64_t shown = -1;  // what deal_show was given last (DEAL_NONE)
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
// A few words the title adds after the deal (a finished game's verdict and
// the key that opens its analysis), or "" for none.
void verdict_show(const char* words);
// The window's title for a deal (DEAL_NONE: none) and those words:
// "Varlo", "Varlo - deal N", each followed by " - words" when there are some
// (window_title.cpp, which needs no backend).
std::string window_title(std::int64_t deal, const std::string& words);
// The day's deal: the local date of seconds as the number YYYYMMDD.
std::uint32_t daily_deal(std::int64_t seconds);

}  // namespace dos
