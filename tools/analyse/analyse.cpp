// varlo-analyse: what a deal allows, from its opening (--deal N) or from the
// position of a saved game (FILE): whether it can still be won and how, where
// a lost game slipped, the par and a person-like player's score; in words or
// as one JSON object (--json).
#include <cstdio>
#include <string>
#include <string_view>

#include "../common/standard_options.h"
#include "analysis/analysis.h"
#include "platform/command_line.h"
#include "report.h"
#include "saved_position.h"

namespace {

// Turns the command line into one position, either the opening of a numbered deal or a saved
// game's state, then runs the verdict, the par and the person-like play on it and prints a single
// report. The verdict starts from the position itself, while the other two take only the bag's
// order, so for a saved game they speak of the whole deal. Exit status is 0 for a printed report
// or an answered standard option, 2 for a bad command line, and 1 when the saved game cannot be
// read or the report cannot be written.
constexpr const char* usage_lines =
    "usage: varlo-analyse [--json] --deal N\n"
    "       varlo-analyse [--json] FILE\n";
const std::string usage =
    std::string(usage_lines) +
    "Analyses deal N (0 to 4294967295, as varlo --deal N plays it) from its\n"
    "opening, or the saved game FILE (a savegame.dat) from its position:\n"
    "whether every stone left can still be placed, with a line that does it;\n"
    "for a game that can no longer be won, the last stone until which it\n"
    "could; the deal's par and the score of a player who sees only the next\n"
    "stone and the stones left.\n"
    "  --json     one JSON object instead of the words\n"
    "  --help     this text\n"
    "  --version  the version\n";

// Hands back the exit status after printing, so main can leave from anywhere in the parsing with
// one return.
int usage_error(const std::string& why) {
    std::fprintf(stderr, "varlo-analyse: %s\n%sTry 'varlo-analyse --help' for more.\n", why.c_str(),
                 usage_lines);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to run before the loop, which treats --help, -h and --version as errors.
    if (tools::answer_standard_option(argc, argv, "varlo-analyse", usage.c_str())) return 0;

    bool json = false;
    bool deal_given = false;
    std::uint32_t deal = 0;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--json") {
            // substr clamps its length, so an argument shorter than seven characters is compared
            // whole and does not match.
            json = true;
        } else if (arg == "--deal" || arg.substr(0, 7) == "--deal=") {
            if (deal_given) return usage_error("a deal is named twice");
            std::string_view value;
            if (arg == "--deal") {
                if (i + 1 >= argc) return usage_error("--deal needs a number");
                // Takes the next argument whatever it looks like: in "--deal --json" the number
                // parsed is "--json".
                value = argv[++i];
            } else {
                value = arg.substr(7);
            }
            if (!dos::deal_number(value, deal)) {
                return usage_error("a deal is a whole number from 0 to 4294967295, not '" +
                                   std::string(value) + "'");
            }
            deal_given = true;
        } else if (arg == "--help" || arg == "-h" || arg == "--version") {
            // A lone "-" and an empty argument pass this test and count as file names.
            return usage_error(std::string(arg) + " goes alone");
        } else if (arg.size() > 1 && arg.front() == '-' && arg != "--") {
            return usage_error("unknown option '" + std::string(arg) + "'");
        } else {
            // Lets a file name start with a dash. Only the one argument after it is exempt; later
            // ones are read as options again.
            if (arg == "--") {
                if (i + 1 >= argc) return usage_error("-- needs a file after it");
                ++i;
            }
            if (file != nullptr) return usage_error("one saved game at a time");
            file = argv[i];
        }
    }
    // Equal flags mean both were given or neither was.
    if (deal_given == (file != nullptr)) {
        return usage_error(deal_given ? "a deal or a saved game, not both"
                                      : "a deal or a saved game to analyse is needed");
    }

    analyse::Report report;
    if (deal_given) {
        report.deal_known = true;
        report.deal = deal;
        report.position = opening_position(bag_order_of_deal(deal));
    } else {
        std::string error;
        if (!analyse::read_saved_position(file, report.position, error)) {
            std::fprintf(stderr, "varlo-analyse: %s %s\n", file, error.c_str());
            return 1;
        }
        report.file = file;
    }
    report.verdict = game_verdict(report.position);
    report.par = par(report.position.bag.stones);
    report.person_like = person_like_play(report.position.bag.stones);

    const std::string out = json ? analyse::report_json(report) : analyse::report_text(report);
    // Output is buffered, so a full disk may show only at the flush; checking it here still allows
    // a failing exit status.
    if (std::fputs(out.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "varlo-analyse: the analysis could not be written out\n");
        return 1;
    }
    return 0;
}
