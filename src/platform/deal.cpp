// Deals by number: the named deal, the seed start-up takes and the day's deal.
#include "platform/deal.h"

#include "platform/backend.h"
#include "platform/dos.h"

namespace dos {

// Turns command-line words or a date into a 32-bit deal number and holds the one start-up uses.
// parse_game_args only fills a GameArgs, so its deal counts once a caller hands it to
// deal_request. That must come before deal_seed, which otherwise takes the clock. deal_show passes
// its number to the backend and leaves deal_state alone.
DealState deal_state;

void deal_request(std::uint32_t number) {
    deal_state.requested = true;
    deal_state.number = number;
}

std::uint32_t deal_seed() {
    deal_state.seed =
        deal_state.requested ? deal_state.number : static_cast<std::uint32_t>(dos::time());
    return deal_state.seed;
}

void deal_show(std::int64_t number) {
    deal_state.shown = number;
    backend::show_deal(number);
}

void verdict_show(const char* words) {
    backend::show_verdict(words != nullptr ? words : "");
}

std::uint32_t daily_deal(std::int64_t seconds) {
    const LocalDate d = local_date(seconds);
    // 5 March 2024 gives 20240000 + 300 + 5 = 20240305; the number changes at local midnight.
    return static_cast<std::uint32_t>(d.year * 10000 + d.month * 100 + d.day);
}

}  // namespace dos
