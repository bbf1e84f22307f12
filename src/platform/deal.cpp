// Deals by number: the named deal, the seed start-up takes, the day's deal
// and the game's command line.
#include "platform/deal.h"

#include <charconv>
#include <string_view>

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
    backend::show_deal(number);
}

std::uint32_t daily_deal(std::int64_t seconds) {
    const LocalDate d = local_date(seconds);
    // 5 March 2024 gives 20240000 + 300 + 5 = 20240305; the number changes at local midnight.
    return static_cast<std::uint32_t>(d.year * 10000 + d.month * 100 + d.day);
}

namespace {

// A whole number of decimal digits only: no sign, no blanks, no hex.
bool deal_number(std::string_view s, std::uint32_t& out) {
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // "12x" stops at the x, short of the end, and 4294967296 sets ec as out of range; both leave
    // out untouched.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

}  // namespace

GameArgs parse_game_args(int argc, const char* const* argv, std::int64_t now) {
    GameArgs args;
    auto refuse = [&](const char* why, const char* word) {
        args.result = GameArgs::USAGE_ERROR;
        args.error = why;
        args.word = word;
        return args;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            args.result = GameArgs::HELP;
            return args;
        }
        if (arg != "--daily" && arg != "--deal" && arg.substr(0, 7) != "--deal=") {
            return refuse("unknown option", argv[i]);
        }
        if (args.deal_given) return refuse("a deal is named twice", argv[i]);
        args.deal_given = true;
        if (arg == "--daily") {
            args.deal = daily_deal(now);
            continue;
        }
        const char* value = nullptr;
        if (arg == "--deal") {
            if (i + 1 >= argc) return refuse("--deal needs a number", nullptr);
            // Stepping i past the value keeps the loop from reading it as an option, so "--deal
            // --daily" is refused as a bad number.
            value = argv[++i];
        } else {
            value = argv[i] + 7;  // --deal=N
        }
        if (!deal_number(value, args.deal)) {
            return refuse("a deal is a whole number from 0 to 4294967295, not", value);
        }
    }
    return args;
}

}  // namespace dos
