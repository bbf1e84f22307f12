// varlo-analyse's words and its JSON object.
#include "report.h"

#include "../common/tool_files.h"

namespace analyse {

namespace {

// Formats a finished report as words or as a JSON object, without analysing anything further. Both
// forms read the same verdict, whose line may start at the reported position or at an earlier one
// where the game could still be won, so each form has to pair the line with the right start. The
// words replay the line's moves to obtain points and running scores, while the JSON lists only the
// moves themselves.
std::string plural(long long n, const char* one, const char* many) {
    return tools::with_commas(n) + " " + (n == 1 ? one : many);
}

// Each stone of line from position, in the bag's order, with its points and
// the score after it.
std::string line_text(GameState position, const Line& line) {
    std::string text;
    for (int i = 0; i < line.count; ++i) {
        const Placement& move = line.moves[i];
        // Read before the placement below, which moves the bag on. With the six opening stones
        // placed, the first move listed is stone 7.
        const int number = position.bag.position + 1;
        // Plays the move on this function's own copy of the position, so the caller's stays as it
        // was and the score printed below already includes these points.
        const std::int16_t points = make_placement_on(position, move.column, move.row).points;
        text += "  stone " + std::to_string(number) + " (id " + std::to_string(move.stone) +
                "): column " + std::to_string(move.column + 1) + ", row " +
                std::to_string(move.row + 1) + ", " + plural(points, "point", "points") +
                ", score " + std::to_string(position.score) + "\n";
    }
    return text;
}

// Cells keep the board's indexes from 0, unlike the words: the top left corner is column 0, row 0
// here and column 1, row 1 there. A line without moves gives "[]".
std::string json_line(const Line& line) {
    std::string text = "[";
    for (int i = 0; i < line.count; ++i) {
        const Placement& move = line.moves[i];
        if (i > 0) text += ", ";
        text += "{\"stone\": " + std::to_string(move.stone) +
                ", \"column\": " + std::to_string(move.column) +
                ", \"row\": " + std::to_string(move.row) + "}";
    }
    return text + "]";
}

}  // namespace

std::string report_text(const Report& r) {
    const GameVerdict& v = r.verdict;
    const GameState& p = r.position;
    std::string text = r.deal_known ? "Deal " + std::to_string(r.deal) : r.file;
    text += ": " + std::to_string(p.bag.position) + " of 72 stones placed";
    if (p.bag.position == OPENING_STONES) text += " (the opening)";
    text += ", score " + std::to_string(p.score);
    if (p.quad_count > 0) text += ", " + plural(p.quad_count, "4-way", "4-ways");
    text += ".\n";

    const std::string searched = plural(v.reached_positions, "position", "positions") + " searched";
    // The order matters: a finished win is told first, then a win still to come, then an unsettled
    // search; what remains is a proven loss.
    if (v.won) {
        text += "It is won.\n";
    } else if (v.reached == WIN_YES) {
        text += "It can be won, as the line below shows (" + searched + ").\n";
    } else if (v.reached == WIN_UNSETTLED) {
        text += "Whether it can still be won is not settled: " + searched + ".\n";
    } else {
        text += "It can no longer be won (" + searched + ").\n";
    }
    if (v.reached != WIN_YES) {
        // A negative value means no winnable position was found. Without a settled search "at
        // least" is added, since a later position might also be winnable; if nothing was found and
        // nothing settled, no sentence is written.
        if (v.winnable_until >= 0) {
            text += std::string("It could ") + (v.settled ? "" : "at least ") +
                    "still be won until stone " + std::to_string(v.winnable_until) +
                    ", as the line below shows from there.\n";
        } else if (v.settled) {
            text += "No order of play places all 72 stones of this deal.\n";
        }
    }
    text += "Par " + std::to_string(r.par.score) + " (par version " + std::to_string(PAR_VERSION) +
            "); a player who sees only the next stone and the stones left scores " +
            std::to_string(r.person_like.score) + ".\n";
    if (v.winnable_until >= 0 && v.line.count > 0) {
        text +=
            "\nA winning line, each stone as it comes from the bag (columns 1 to 12 from the\n"
            "left, rows 1 to 8 from the top):\n";
        // The moves begin at the winnable position, not at the reported one, so the replay has to
        // start there too. If 40 stones are placed and the game was winnable until 31, the list
        // opens with stone 32.
        text += line_text(position_with(p, v.winnable_until), v.line);
    }
    return text;
}

std::string report_json(const Report& r) {
    const GameVerdict& v = r.verdict;
    // An unsettled search becomes null, so a reader can tell it from a proven loss.
    const char* winnable = v.reached == WIN_YES ? "true" : v.reached == WIN_NO ? "false" : "null";
    // The line places every stone left from the position itself.
    const Line none;
    // Unless the position itself can be won, the verdict's line may belong to an earlier one; it
    // then appears only under "until_line".
    const Line& line = v.reached == WIN_YES ? v.line : none;
    // The values are numbers, booleans, null or lists of moves, so nothing needs escaping; the
    // saved game's file name is left out, and its deal is null.
    return "{\"deal\": " + (r.deal_known ? std::to_string(r.deal) : std::string("null")) +
           ", \"placed\": " + std::to_string(r.position.bag.position) +
           ", \"winnable\": " + winnable + ", \"line\": " + json_line(line) +
           ", \"par\": " + std::to_string(r.par.score) +
           ", \"par_line\": " + json_line(r.par.line) +
           ", \"person_like\": " + std::to_string(r.person_like.score) +
           ", \"positions\": " + std::to_string(v.reached_positions) +
           ", \"version\": " + std::to_string(PAR_VERSION) +
           // Where the game could last be won, as the words say it: a lost
           // game's walk back, its line from there, and whether every later
           // position was shown lost (else "at least until").
           ", \"winnable_until\": " +
           (v.winnable_until >= 0 ? std::to_string(v.winnable_until) : std::string("null")) +
           ", \"until_line\": " + json_line(v.winnable_until >= 0 ? v.line : none) +
           ", \"until_settled\": " + (v.settled ? "true" : "false") + "}\n";
}

}  // namespace analyse
