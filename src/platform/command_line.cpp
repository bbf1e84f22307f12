// The game's command line, read by the table of its options.
#include "platform/command_line.h"

#include <charconv>
#include <cstddef>
#include <string_view>

#include "platform/deal.h"

namespace dos {

namespace {

// The option a word names, "--name" or, for one that takes a value,
// "--name=VALUE" (then value points at VALUE); -1 for none.
int option_of(std::string_view word, const char*& value) {
    if (word == HELP_SHORT) return OPTION_HELP;
    for (std::size_t i = 0; i < GAME_OPTIONS.size(); ++i) {
        const std::string_view name = GAME_OPTIONS[i].name;
        if (word == name) return static_cast<int>(i);
        // The character after the name must be '=', so "--deal=7" matches while "--dealer" falls
        // through to -1. An option without a value never matches this form: "--help=x" is unknown.
        if (GAME_OPTIONS[i].value != nullptr && word.size() > name.size() &&
            word.substr(0, name.size()) == name && word[name.size()] == '=') {
            // Points into the argv word itself, so it ends at that word's NUL. "--deal=" gives an
            // empty string, not nullptr, and deal_number then refuses it.
            value = word.data() + name.size() + 1;
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

bool deal_number(std::string_view s, std::uint32_t& out) {
    // A whole number of decimal digits only: no sign, no blanks, no hex.
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // 4294967296 sets ec as out of range; "12x" parses as 12 but leaves end at the 'x'.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

GameArgs parse_game_args(int argc, const char* const* argv, std::int64_t now) {
    GameArgs args;
    // Starts again from a fresh GameArgs, so options read before the wrong word leave nothing set.
    // word is kept as a pointer, not a copy.
    auto refuse = [&](const char* why, const char* word) {
        args = GameArgs{};
        args.result = GameArgs::USAGE_ERROR;
        args.error = why;
        args.word = word;
        return args;
    };
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        const int option = option_of(argv[i], value);
        if (option < 0) return refuse("unknown option", argv[i]);
        // Without "=VALUE" the next word is taken whatever it looks like: "--deal --daily" fails
        // as a bad number.
        if (GAME_OPTIONS[option].value != nullptr && value == nullptr) {
            if (i + 1 >= argc) return refuse("--deal needs a number", nullptr);
            value = argv[++i];
        }
        switch (option) {
            case OPTION_HELP:
                help = true;
                break;
            case OPTION_VERSION:
                version = true;
                break;
            case OPTION_RESET_WINDOW:
                args.reset_window = true;
                break;
            case OPTION_DEAL:
            case OPTION_DAILY:
                // One flag serves both options, so "--deal 5 --daily" is refused as well as a
                // repeated "--deal".
                if (args.deal_given) return refuse("a deal is named twice", nullptr);
                args.deal_given = true;
                if (option == OPTION_DAILY) {
                    args.deal = daily_deal(now);
                } else if (!deal_number(value, args.deal)) {
                    return refuse("a deal is a whole number from 0 to 4294967295, not", value);
                }
                break;
        }
    }
    // Decided only after the loop, so that later words are still checked; help wins over version.
    if (help) {
        args.result = GameArgs::HELP;
    } else if (version) {
        args.result = GameArgs::VERSION;
    }
    return args;
}

}  // namespace dos
