// The analysis of the game on the board, opened by the A key: whether it can
// still be won (during play a question first, since the answer knows the
// bag's order and so costs the hall of fame, as a look into the bag does),
// its score beside the par, and the replays. The par of each deal is worked
// out while the game waits for the player, and a finished game's verdict goes
// into the window's title.
#include <algorithm>
#include <string>

#include "analysis/analysis.h"
#include "flow/flow.h"
#include "game/play_state.h"
#include "gui/gui.h"
#include "platform/deal.h"
#include "platform/dos.h"
#include "screens/analysis_view.h"

namespace {

// How many positions of the par's search one slice of the idle work tries:
// about a millisecond (BENCHMARKS.md), which a click coming meanwhile waits.
constexpr std::int32_t IDLE_POSITIONS = 2000;

Replay replay_of(const char* caption, const GameState& start, const Line& line) {
    Replay r;
    r.caption = caption;
    r.start = start;
    r.count = std::min<std::int16_t>(line.count, REPLAY_MOVES);
    for (int i = 0; i < r.count; ++i) {
        r.cells[i] = {static_cast<std::int8_t>(line.moves[i].column),
                      static_cast<std::int8_t>(line.moves[i].row)};
    }
    return r;
}

// Where the game stands, in sentences: after its end, or while it goes on.
std::string verdict_text(const GameVerdict& v, bool ended) {
    if (v.won) return "You won! All " + std::to_string(STONE_COUNT) + " stones are on the board.";
    const std::string all = std::to_string(STONE_COUNT);
    const std::string placed = std::to_string(v.placed);
    const int until = v.winnable_until;
    const std::string perhaps = v.settled ? "" : ", perhaps longer";
    if (ended) {
        const std::string start = "You placed " + placed + " of " + all + ".";
        if (until < 0) {
            if (!v.settled) return start + " Whether this deal can be won at all is not settled.";
            return start + " No order of play places all " + all +
                   " stones of this deal: it could not be won.";
        }
        return start + " Your game could still be won until stone " + std::to_string(until) +
               perhaps + ".";
    }
    const std::string start = "With " + placed + " of " + all + " stones on the board";
    if (until < 0) {
        if (!v.settled) return start + ", whether this deal can be won at all is not settled.";
        return start + ": no order of play places all " + all +
               " stones of this deal, so it cannot be won.";
    }
    if (until == v.placed) return start + ", your game can still be won.";
    return start + ", your game can no longer be won. It could until stone " +
           std::to_string(until) + perhaps + ".";
}

// The verdict of a finished game in the title's few words, and the key.
std::string title_words(const GameVerdict& v) {
    if (v.won) return "won - press A to see the par";
    if (v.winnable_until < 0) {
        return std::string(v.settled ? "this deal cannot be won" : "not settled") +
               " - press A for more";
    }
    return "winnable until stone " + std::to_string(v.winnable_until) +
           (v.settled ? "" : " or later") + " - press A to see how";
}

AnalysisFacts facts_of(const GameState& reached, bool ended) {
    analysis_start(reached.bag.stones);
    const GameVerdict& v = analysis_verdict(reached);
    const Par& par = analysis_par();
    AnalysisFacts f;
    f.heading = dos::deal_state.shown == dos::DEAL_NONE
                    ? std::string("Your game")
                    : "Deal " + std::to_string(dos::deal_state.shown);
    f.verdict = verdict_text(v, ended);
    f.score = reached.score;
    f.par = par.score;
    f.person_like = analysis_person_like().score;
    if (v.won || v.winnable_until < 0) {
        // Nothing to win back: the way to the par instead.
        f.show_caption = "Show par";
        f.show = replay_of("The par's game", opening_position(reached.bag.stones), par.line);
    } else {
        f.show_caption = "Show me";
        const bool still = !ended && v.winnable_until == v.placed;
        f.show = replay_of(still ? "How it can be won" : "How it could be won",
                           position_with(reached, v.winnable_until), v.line);
    }
    f.watch = replay_of("Your game", position_with(reached, OPENING_STONES), game_line(reached));
    return f;
}

}  // namespace

void analysis_new_deal() {
    analysis_start(game.bag.stones);
    analysis_game_changed();
}

bool analysis_idle_work() {
    if (!deal_analysis.named) return false;
    if (!deal_analysis.par_known) {
        analysis_par_step(IDLE_POSITIONS);
        return true;
    }
    if (!deal_analysis.person_like_known) {
        analysis_person_like();
        return true;
    }
    return false;
}

void analysis_title_verdict() {
    if (game_loop.verdict_due != 1) return;
    game_loop.verdict_due = 0;
    dos::verdict_show(title_words(analysis_verdict(game)).c_str());
}

void analysis_after_game() {
    analysis_start(game.bag.stones);
    game_loop.verdict_due = 1;
}

void analysis_game_changed() {
    game_loop.verdict_due = 0;
    dos::verdict_show("");
}

void analysis_command() {
    const bool ended = play_state.in_play == 0;
    if (!ended && play_state.disqualified == 0) {
        // Like a look into the bag, the answer keeps the game from being
        // saved too (a saved game could be resumed into the hall of fame):
        // the question says so, so that no one loses a game unwarned.
        if (ask_yes_no("Can this game still be won? If you ask, you won't get to the hall of "
                       "fame, and the game won't be saved when you quit...",
                       "Who cares?", "Cancel") == 0) {
            return;
        }
        play_state.disqualified = 1;
    }
    analysis_view(facts_of(game, ended));
}
