// The headless runner's script language: one command a line, parsed whole
// before the program starts, so a typing error stops the run at once.
#include <cctype>
#include <charconv>
#include <ctime>
#include <string>

#include "platform/headless/headless.h"
#include "platform/text_lines.h"

namespace headless {

namespace {

// The words of a line, split at blanks.
std::vector<std::string_view> words_of(std::string_view s) {
    // The words are views into s, so they last only as long as the text behind it. Runs of blanks
    // and tabs never give an empty word, which lets the parser count arguments by the vector's
    // size alone.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        // Blanks at the end of the line bring i to the end here; without this stop, "down " would
        // gain an empty second word and be refused.
        if (i >= s.size()) break;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word must be one decimal number within lo..hi. "12x" fails because from_chars stops at
// the x, a number too big for 64 bits fails through ec, and a leading '+' is not taken. out is
// written only on success.
bool number(std::string_view word, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// "YYYY-MM-DD" and "HH:MM:SS" as local time, in seconds since 1970.
bool local_clock(std::string_view date, std::string_view time_of_day, std::int64_t& out) {
    // Reads exactly len digits starting at at; a sign or a blank among them fails.
    auto field = [](std::string_view s, std::size_t at, std::size_t len, int& v) {
        if (at + len > s.size()) return false;
        v = 0;
        for (std::size_t i = at; i < at + len; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
            v = v * 10 + (s[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, se;
    // The sizes are tested before the separators and digits, so no index runs past a short word.
    // The six values may be used only once every field has succeeded.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time_of_day.size() != 8 ||
        time_of_day[2] != ':' || time_of_day[5] != ':' || !field(date, 0, 4, y) ||
        !field(date, 5, 2, mo) || !field(date, 8, 2, d) || !field(time_of_day, 0, 2, h) ||
        !field(time_of_day, 3, 2, mi) || !field(time_of_day, 6, 2, se)) {
        return false;
    }
    // A day up to 31 passes for every month here; the month's true length is checked after mktime.
    // A leap second, 60, is refused.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59) {
        return false;
    }
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so 1995-03 becomes 95 and 2.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = se;
    // A negative value leaves it to mktime to work out whether summer time holds on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime moves a day that does not exist (31 April) into the next month.
    if (t == static_cast<std::time_t>(-1) || tm.tm_mday != d || tm.tm_mon != mo - 1) return false;
    out = static_cast<std::int64_t>(t);
    return true;
}

// A name of a file in the game's folder: no path, no "." or "..".
bool plain_name(std::string_view word) {
    return !word.empty() && word != "." && word != ".." && word.find('/') == std::string_view::npos;
}

// The line without its comment: '#' at its start or after a blank.
std::string_view strip_comment(std::string_view line) {
    // A '#' inside a word is kept: "snap a#1" still names a#1, while "snap a #1" ends after the a.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

}  // namespace

// All or nothing: the commands are filled in the order of the lines, and the first bad line
// empties them again and returns false with error set. An empty text succeeds with no commands.
bool parse_script(std::string_view text, Script& script, std::string& error) {
    script.commands.clear();
    bool input_seen = false;
    int number_of_line = 0;
    std::size_t pos = 0;
    std::string_view raw;
    while (dos::next_line(text, pos, raw)) {
        ++number_of_line;

        // Captures by reference, so it quotes the line being parsed at the time of the call. It
        // returns false so that a caller can refuse the line and leave in one statement.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number_of_line) + ": " + std::string(raw) + ": " + why;
            script.commands.clear();
            return false;
        };

        // type takes the rest of its line as it stands.
        std::string_view lead = raw;
        while (!lead.empty() && (lead.front() == ' ' || lead.front() == '\t'))
            lead.remove_prefix(1);
        // Tested before comments are cut and words split, so a '#' and repeated blanks reach the
        // keys. The check of the fifth character keeps a word such as "typed" from matching.
        if (lead.substr(0, 4) == "type" &&
            (lead.size() == 4 || lead[4] == ' ' || lead[4] == '\t')) {
            // Just one separator is dropped: "type  a" with two blanks gives the keys 32 and 97,
            // and "type " with nothing after it is refused.
            if (lead.size() <= 5) return fail("type needs the text to type");
            Command c;
            c.kind = Command::TYPE;
            c.line = number_of_line;
            // Through unsigned char, a byte above 127 becomes 128..255 and not a negative key
            // where char is signed.
            for (const char ch : lead.substr(5)) c.keys.push_back(static_cast<unsigned char>(ch));
            script.commands.push_back(std::move(c));
            input_seen = true;
            continue;
        }

        const std::vector<std::string_view> w = words_of(strip_comment(raw));
        // Empty lines and lines of comment alone give no command, but they have been counted, so
        // the numbers in messages match the script.
        if (w.empty()) continue;
        const std::string_view verb = w[0];
        Command c;
        // Only a starting value: each branch that goes on to store the command sets its own kind.
        c.kind = Command::CLOCK;
        c.line = number_of_line;
        std::int64_t a = 0, b = 0;

        // These settings may come in any order and may repeat, each one being stored; they leave
        // input_seen alone, so one does not shut out the next.
        if (verb == "clock" || verb == "deal" || verb == "novga" || verb == "nomouse" ||
            verb == "noaudio") {
            if (input_seen)
                return fail(std::string(verb) + " must come before the first input command");
            if (verb == "clock") {
                if (w.size() != 3 || !local_clock(w[1], w[2], c.value)) {
                    return fail("expected clock YYYY-MM-DD HH:MM:SS");
                }
                c.kind = Command::CLOCK;
            } else if (verb == "deal") {
                // The top of the range is the largest unsigned 32-bit value, more than a 32-bit
                // int holds, hence the 64-bit parse.
                if (w.size() != 2 || !number(w[1], 0, 4294967295LL, c.value)) {
                    return fail("expected deal N, 0..4294967295");
                }
                c.kind = Command::DEAL;
            } else {
                if (w.size() != 1) return fail(std::string(verb) + " takes nothing");
                c.kind = verb == "novga"     ? Command::NOVGA
                         : verb == "nomouse" ? Command::NOMOUSE
                                             : Command::NOAUDIO;
            }
            script.commands.push_back(std::move(c));
            continue;
        }

        if (verb == "move" || verb == "click" || verb == "rclick") {
            if (w.size() != 3 || !number(w[1], 0, 639, a) || !number(w[2], 0, 479, b)) {
                return fail("expected " + std::string(verb) + " X Y, X 0..639 and Y 0..479");
            }
            c.kind = verb == "move"    ? Command::MOVE
                     : verb == "click" ? Command::CLICK
                                       : Command::RCLICK;
            c.x = static_cast<int>(a);
            c.y = static_cast<int>(b);
        } else if (verb == "down" || verb == "up" || verb == "close" || verb == "idle") {
            if (w.size() != 1) return fail(std::string(verb) + " takes nothing");
            c.kind = verb == "down"    ? Command::DOWN
                     : verb == "up"    ? Command::UP
                     : verb == "close" ? Command::CLOSE
                                       : Command::IDLE;
        } else if (verb == "key") {
            if (w.size() < 2) return fail("key needs at least one key code");
            c.kind = Command::KEY;
            // One command may carry several codes, kept in the order written.
            for (std::size_t i = 1; i < w.size(); ++i) {
                if (!number(w[i], 0, 255, a)) return fail("a key code is a number 0..255");
                c.keys.push_back(static_cast<int>(a));
            }
            // A 0 announces an extended key: its scan code must follow.
            for (std::size_t i = 0; i < c.keys.size(); ++i) {
                // The code after a 0 is skipped, whatever it is: "key 0 0" passes, the second 0
                // being the scan code, while "key 0 72 0" fails on its last 0.
                if (c.keys[i] == 0) {
                    if (i + 1 >= c.keys.size())
                        return fail("key code 0 must be followed by a scan code");
                    ++i;
                }
            }
        } else if (verb == "wait") {
            if (w.size() != 2 || !number(w[1], 0, 1000000000, a)) {
                return fail("expected wait MS, 0..1000000000");
            }
            c.kind = Command::WAIT;
            c.value = a;
        } else if (verb == "rename") {
            if (w.size() != 3 || !plain_name(w[1]) || !plain_name(w[2])) {
                return fail("expected rename FROM TO, two names of files in the game's folder");
            }
            c.kind = Command::RENAME;
            // Copied into strings, since the words only point into the script's text.
            c.text = std::string(w[1]);
            c.to = std::string(w[2]);
        } else if (verb == "snap" || verb == "title") {
            if (w.size() != 2) return fail("expected " + std::string(verb) + " FILE");
            c.kind = verb == "snap" ? Command::SNAP : Command::TITLE;
            c.text = std::string(w[1]);
        } else if (verb == "analyse") {
            if (w.size() != 1) return fail("analyse takes nothing");
            c.kind = Command::ANALYSE;
        } else if (verb == "step") {
            // Stands when no count is given; "step 5" overwrites it with 5.
            c.value = 1;
            if (w.size() > 2 || (w.size() == 2 && !number(w[1], 1, 100, c.value))) {
                return fail("expected step or step N, N 1..100");
            }
            c.kind = Command::STEP;
        } else {
            return fail("unknown command");
        }
        // Every command that gets here counts as input, even wait or snap, so a clock line after a
        // wait is refused.
        input_seen = true;
        script.commands.push_back(std::move(c));
    }
    // Clears any message left in the caller's string by an earlier parse.
    error.clear();
    return true;
}

}  // namespace headless
