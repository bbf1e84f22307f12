// varlo-analyse's reading of a saved game on arbitrary bytes: a file it takes
// must hold a position the rules could have reached, and what it then says
// of it must hold: the winning line it gives places every stone left,
// legally, from the position it names, and its words and its JSON object are
// written whole. The searches get small budgets, so an input costs
// milliseconds; the answers then are often "not settled", which the report
// must say as well as any other.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "../../tools/analyse/report.h"
#include "../../tools/analyse/saved_position.h"
#include "analysis/analysis.h"
#include "flow/flow.h"
#include "fuzz_support.h"
#include "game/game.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_analyse: %s\n", what);
    std::abort();
}

int stones_on(const Board& board) {
    int n = 0;
    for (const auto& row : board)
        for (const StoneId s : row) n += s != NO_STONE;
    return n;
}

// The line, from the position with `from` stones, through the rules.
void check_line(const GameState& reached, int from, const Line& line) {
    GameState state = position_with(reached, from);
    for (int i = 0; i < line.count; ++i) {
        const Placement& move = line.moves[i];
        const StoneId next = state.bag.stones[state.bag.position];
        if (move.stone != next) fail("the line's stone is not the next in the bag");
        if (cell_check_on(state.board, next, move.column, move.row) != PLACE_OK)
            fail("the line places a stone where it may not go");
        if (make_placement_on(state, move.column, move.row).stone != next)
            fail("the line's placement did not take");
    }
    if (line.count > 0 && state.bag.position != STONE_COUNT)
        fail("a winning line leaves stones in the bag");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_once();
    fuzz::write_file(SAVED_GAME_FILE, data, size);

    analyse::Report report;
    std::string error;
    if (!analyse::read_saved_position(SAVED_GAME_FILE, report.position, error)) {
        if (error.empty()) fail("a refusal without its reason");
        return 0;
    }
    const GameState& p = report.position;
    if (size < SAVED_GAME_SIZE) fail("a short file was taken");
    if (p.bag.position < OPENING_STONES || p.bag.position > STONE_COUNT)
        fail("a draw position outside 6 to 72 was taken");
    if (stones_on(p.board) != p.bag.position) fail("the board does not hold the stones drawn");

    report.file = SAVED_GAME_FILE;
    report.verdict = game_verdict(p, 2'000);
    const GameVerdict& v = report.verdict;
    if (v.placed != p.bag.position) fail("the verdict is of another position");
    if (v.winnable_until > p.bag.position) fail("winnable beyond the position");
    if (v.reached == WIN_YES && v.winnable_until != p.bag.position)
        fail("a winnable position is not winnable until where it stands");
    if (v.winnable_until >= 0) check_line(p, v.winnable_until, v.line);

    const std::string words = analyse::report_text(report);
    const std::string json = analyse::report_json(report);
    if (words.empty() || words.back() != '\n') fail("the words end unfinished");
    if (json.size() < 2 || json.front() != '{' || json.substr(json.size() - 2) != "}\n")
        fail("the JSON object is not whole");
    return 0;
}
