// The game's command line and the day's deal: every way of naming a deal,
// the words of a line that cannot be run, and which answer a line asks for.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/deal.h"

namespace {

// Seconds of a local date and time, as the clock would give them.
std::int64_t local(int year, int month, int day, int hour) {
    // Minutes and seconds stay zero. tm counts years from 1900 and months from 0, so December 2026
    // becomes 126 and 11.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    // -1 lets mktime find out whether summer time holds on that date. With 0, an hour of 23 in
    // summer time would become 0 o'clock of the next day, and the daily deal would be off by one.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

// words is a copy, so putting the program's name in front leaves the caller's list alone. The
// array has no null pointer at its end; the count alone bounds it. The copy is gone on return, but
// the words are literals, so a.word can still be read afterwards.
dos::GameArgs parse(std::vector<const char*> words, std::int64_t now = 0) {
    words.insert(words.begin(), "varlo");
    return dos::parse_game_args(static_cast<int>(words.size()), words.data(), now);
}

TEST(GameArgs, NamesADeal) {
    struct Case {
        std::vector<const char*> words;
        bool given;
        std::uint32_t deal;
    };
    // At 23 o'clock local time it is already the 25th in UTC for zones west of Greenwich, so a
    // deal taken from the UTC date would fail there.
    const std::int64_t christmas_eve = local(2026, 12, 24, 23);
    const Case cases[] = {
        {{}, false, 0},
        {{"--deal", "0"}, true, 0},
        {{"--deal", "20261224"}, true, 20261224},
        {{"--deal", "4294967295"}, true, 4294967295u},
        {{"--deal=77"}, true, 77},
        {{"--deal", "007"}, true, 7},
        {{"--daily"}, true, 20261224},
        {{"--reset-window", "--deal", "5"}, true, 5},
    };
    for (const Case& c : cases) {
        const dos::GameArgs a = parse(c.words, christmas_eve);
        EXPECT_EQ(a.result, dos::GameArgs::RUN) << (a.error ? a.error : "");
        // The flag is what tells no deal from deal 0: the first two cases both leave 0 in deal.
        EXPECT_EQ(a.deal_given, c.given);
        EXPECT_EQ(a.deal, c.deal);
    }
}

TEST(GameArgs, RefusesAWrongWordAnywhere) {
    // The numbers go one past 32 bits and then past 64, where a careless sum could wrap back into
    // range. A sign or a leading space is refused too, although strtoul would take it.
    const std::vector<std::vector<const char*>> cases = {
        {"--deal", "-1"},
        {"--deal", "4294967296"},
        {"--deal", "99999999999999999999"},
        {"--deal", "abc"},
        {"--deal", "12x"},
        {"--deal", ""},
        {"--deal", "+5"},
        {"--deal", " 5"},
        {"--deal", "0x10"},
        {"--deal"},
        {"--deal="},
        {"--deal", "1", "--daily"},
        {"--daily", "--daily"},
        {"--deals", "1"},
        {"--fullscreen"},
        {"5"},
        {"--daily=1"},
        {"--reset-window=yes"},
        {"-x"},
        // Every word is checked before any is answered.
        {"--version", "extra"},
        {"-h", "--deal", "x"},
        {"--help", "--bogus"},
    };
    for (const auto& words : cases) {
        const dos::GameArgs a = parse(words);
        EXPECT_EQ(a.result, dos::GameArgs::USAGE_ERROR) << words.size() << " " << words[0];
        EXPECT_NE(a.error, nullptr);
    }
    const dos::GameArgs not_a_number = parse({"--deal", "abc"});
    EXPECT_STREQ(not_a_number.error, "a deal is a whole number from 0 to 4294967295, not");
    EXPECT_STREQ(not_a_number.word, "abc");
    const dos::GameArgs unknown = parse({"--fullscreen"});
    EXPECT_STREQ(unknown.error, "unknown option");
    EXPECT_STREQ(unknown.word, "--fullscreen");
    // Both spellings of --deal count towards the same limit of one. No single word is at fault, so
    // word stays null.
    const dos::GameArgs twice = parse({"--deal=1", "--deal", "2"});
    EXPECT_STREQ(twice.error, "a deal is named twice");
    EXPECT_EQ(twice.word, nullptr);
    EXPECT_FALSE(twice.deal_given);  // nothing of a refused line is kept
}

TEST(GameArgs, HelpBeforeVersionBeforeRunning) {
    struct Case {
        std::vector<const char*> words;
        dos::GameArgs::Result result;
        bool reset_window;
    };
    // The order of the words does not matter: --version before --help still gives HELP. Unlike
    // --daily, --reset-window may be repeated.
    const Case cases[] = {
        {{"--help"}, dos::GameArgs::HELP, false},
        {{"-h"}, dos::GameArgs::HELP, false},
        {{"--version"}, dos::GameArgs::VERSION, false},
        {{"--version", "--help"}, dos::GameArgs::HELP, false},
        {{"--deal", "3", "--version"}, dos::GameArgs::VERSION, false},
        {{"--reset-window"}, dos::GameArgs::RUN, true},
        {{"--reset-window", "--daily", "--reset-window"}, dos::GameArgs::RUN, true},
    };
    for (const Case& c : cases) {
        const dos::GameArgs a = parse(c.words);
        EXPECT_EQ(a.result, c.result) << c.words[0] << " and " << c.words.size() - 1 << " more";
        EXPECT_EQ(a.reset_window, c.reset_window) << c.words[0];
    }
}

// The date's digits are the number: 2026 * 10000 + 1 * 100 + 2 is 20260102. Hours 0 and 23 lie at
// the edges of the day, where a wrong time zone would show.
TEST(DailyDeal, IsTheLocalDate) {
    EXPECT_EQ(dos::daily_deal(local(2026, 1, 2, 0)), 20260102u);
    EXPECT_EQ(dos::daily_deal(local(1999, 12, 31, 23)), 19991231u);
    EXPECT_EQ(dos::daily_deal(local(2100, 2, 28, 12)), 21000228u);
}

}  // namespace
