// The analysis through varlo-headless: the title's verdict after games with
// known verdicts, the view and its replays (every stone placed legally, the
// player's own game as it went), the board put back on leaving, and the
// question during play, which costs the hall of fame unless it is cancelled.
#include <fstream>

#include "flow_support.h"

namespace flowtest {
namespace {

// Deal 807 lost by a greedy player (flow_support.h).
const std::string lost_deal = "deal 807\n";

std::string lost_game() {
    std::string s;
    for (const auto& [column, row] : GREEDY_807) s += click_cell(column, row);
    return s;
}

// The game-over dialog's button, once it is up.
const std::string game_over_ok = "idle\n" + GAME_OVER_CLICK;

// The view's buttons and the replay's.
const std::string show_me = click_at(SHOW_ME_BUTTON);
const std::string watch_my_game = click_at(WATCH_BUTTON);
const std::string view_done = click_at(ANALYSIS_DONE_BUTTON);
const std::string replay_leave = click_at(REPLAY_LEAVE_BUTTON);

// A picture's board cells that hold a stone (the picture area not black).
int stones_on(const Snapshot& s) {
    int n = 0;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (s.at(cell(column, row).x, cell(column, row).y) != bgi::BLACK) ++n;
        }
    }
    return n;
}

// The cells' pixels of two pictures alike.
bool same_board(const Snapshot& a, const Snapshot& b) {
    for (int y = BOARD_TOP; y <= BOARD_BOTTOM; ++y) {
        for (int x = BOARD_LEFT; x <= BOARD_RIGHT; ++x) {
            if (a.at(x, y) != b.at(x, y)) return false;
        }
    }
    return true;
}

class AnalysisPlay : public GameDir {
protected:
    std::string title(const char* name) const { return read_text(dir_ / name); }
};

// --- the title ----------------------------------------------------------------------

struct TitleCase {
    const char* name;
    std::string deal;      // the script's first line, or none
    SavedGame (*saved)();  // the game resumed, or none
    std::string play;      // after the about box, to the game's end
    const char* title;     // what the title says then
};

std::vector<TitleCase> title_cases() {
    return {
        {"lost_by_the_order", lost_deal, nullptr, lost_game() + game_over_ok,
         "Varlo - deal 807 - winnable until stone 10 - press A to see how"},
        {"won", "", last_stone_game, click_cell(0, 6) + game_over_ok,
         "Varlo - won - press A to see the par"},
        // A board laid out by hand that no order of its stones fills.
        {"never_winnable", "", no_more_moves_game, click_cell(1, 2) + game_over_ok,
         "Varlo - this deal cannot be won - press A for more"},
    };
}

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.name;
}

class TitleAfterTheEnd : public AnalysisPlay, public testing::WithParamInterface<TitleCase> {};

TEST_P(TitleAfterTheEnd, SaysTheVerdictAndTheKey) {
    const TitleCase& c = GetParam();
    if (c.saved != nullptr) put_saved(c.saved());
    const RunResult r = run(c.deal + DISMISS_ABOUT + "title start.txt\n" + c.play +
                            "title end.txt\n" + CONFIRMED_QUIT);
    ASSERT_EQ(r.status, 0) << r.err;
    // A resumed game has no number.
    const std::string start = c.deal.empty() ? "Varlo\n" : "Varlo - deal 807\n";
    EXPECT_EQ(title("start.txt"), start) << "no verdict while the game goes on";
    EXPECT_EQ(title("end.txt"), std::string(c.title) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Verdicts, TitleAfterTheEnd, testing::ValuesIn(title_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalysisPlay, TheVerdictLeavesTheTitleWhenTheGameChanges) {
    // A take-back reopens play; a restart and a new game begin it again.
    const RunResult r =
        run(lost_deal + DISMISS_ABOUT + lost_game() + game_over_ok + "title ended.txt\n" +
            menu_click(CMD_TAKE_BACK) + "title taken_back.txt\n" + click_cell(9, 0) + "idle\n" +
            "title ended_again.txt\n" + GAME_OVER_CLICK + menu_click(CMD_RESTART) +
            "title restarted.txt\n" + CONFIRMED_QUIT);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(title("ended.txt"), "Varlo - deal 807\n");
    EXPECT_EQ(title("taken_back.txt"), "Varlo - deal 807\n");
    EXPECT_EQ(title("ended_again.txt"), "Varlo - deal 807\n")
        << "the game-over dialog is up: the verdict comes after it";
    EXPECT_EQ(title("restarted.txt"), "Varlo - deal 807\n");
}

// --- the view and its replays ----------------------------------------------------

TEST_F(AnalysisPlay, ShowMePlaysEveryStoneLeftToAFullBoard) {
    // From stone 10 to 72: 62 stones, each refused cell would end it early.
    const RunResult r =
        run(lost_deal + DISMISS_ABOUT + lost_game() + game_over_ok + shot("ended") + "analyse\n" +
            show_me + "step 62\n" + shot("full") + "step\n" + shot("still_full") +
            click_at(REPLAY_PAUSE_BUTTON) + "step\n" + shot("again") + replay_leave + "idle\n" +
            view_done + shot("back") + CONFIRMED_QUIT);
    ASSERT_EQ(r.status, 0) << r.err;
    const Snapshot full = snap("full.png");
    EXPECT_EQ(stones_on(full), STONE_COUNT);
    EXPECT_EQ(full.differences(snap("still_full.png")), 0) << "a step past the end changes nothing";
    // "Again" at the end starts it over, its buttons with it (a pixel near
    // each one's top-left corner, inside its frame).
    const Snapshot again = snap("again.png");
    EXPECT_EQ(stones_on(again), 11);
    for (const int y : {REPLAY_TOGGLE_Y, REPLAY_STEP_Y, REPLAY_LEAVE_Y})
        EXPECT_EQ(again.at(REPLAY_BUTTONS_X + 2, y + 2), bgi::LIGHTBLUE) << "the button at y " << y;
    EXPECT_EQ(snap("back.png").differences(snap("ended.png")), 0);
    // The step past the end says so with the error buzz.
    EXPECT_NE(r.tones.find("40 200"), std::string::npos) << r.tones;
}

TEST_F(AnalysisPlay, WatchMyGamePlaysTheGameAsItWent) {
    const RunResult r =
        run(lost_deal + DISMISS_ABOUT + lost_game() + game_over_ok + shot("ended") + "analyse\n" +
            watch_my_game + shot("opening") + "step 8\n" + shot("replayed") + "key 27\nidle\n" +
            "key 27\n" + shot("back") + CONFIRMED_QUIT);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(stones_on(snap("opening.png")), OPENING_STONES);
    EXPECT_TRUE(same_board(snap("replayed.png"), snap("ended.png")));
    EXPECT_EQ(snap("back.png").differences(snap("ended.png")), 0);
}

TEST_F(AnalysisPlay, AResumedGameIsWatchedFromItsOpening) {
    // One placement made before the game was saved, one after it was resumed.
    put_saved(one_placement_game());
    const RunResult r =
        run(std::string(DISMISS_ABOUT) + click_cell(2, 0) + shot("played") + "analyse\nidle\n" +
            ANSWER_YES + watch_my_game + "step 2\n" + shot("replayed") + "step\n" +
            shot("after_the_end") + "key 27\nidle\n" + view_done + shot("back") + CONFIRMED_QUIT);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(same_board(snap("replayed.png"), snap("played.png")));
    EXPECT_EQ(snap("after_the_end.png").differences(snap("replayed.png")), 0);
    EXPECT_EQ(snap("back.png").differences(snap("played.png")), 0);
}

TEST_F(AnalysisPlay, LeavingPutsBackTheViewItOpenedOver) {
    // Over the bag and over the hall of fame, with a replay in between: the
    // screen as it was, and the "Return to game" button still answers.
    put_saved(one_placement_game());
    const RunResult r =
        run(std::string(DISMISS_ABOUT) + menu_click(CMD_PEEK_BAG) + ANSWER_YES + shot("bag") +
            "analyse\n" + show_me + "step 3\n" + "key 27\nidle\n" + view_done + shot("bag_after") +
            menu_click(CMD_VIEW_SCORES) + shot("scores") + "analyse\n" + watch_my_game +
            "key 27\nidle\n" + "key 13\n" + shot("scores_after") + RETURN_CLICK + shot("board") +
            click_cell(2, 0) + shot("placed") + CONFIRMED_QUIT);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(snap("bag_after.png").differences(snap("bag.png")), 0);
    EXPECT_EQ(snap("scores_after.png").differences(snap("scores.png")), 0);
    // Back on the board, the game goes on where it was: stone 2 into (2, 0).
    EXPECT_EQ(stones_on(snap("board.png")), OPENING_STONES + 1);
    EXPECT_EQ(stones_on(snap("placed.png")), OPENING_STONES + 2);
}

// --- the question during play ---------------------------------------------------------

TEST_F(AnalysisPlay, CancelChangesNothing) {
    write_bytes(path("hiscore.dat"), hall_of_fame(0));  // the game would get in
    put_saved(one_placement_game());
    const RunResult r =
        run(std::string(DISMISS_ABOUT) + shot("before") + "analyse\n" + shot("question") +
            ANSWER_NO + shot("after") + "key 27\n" + ANSWER_YES + "idle\ntype Zoe\nkey 13\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(snap("question.png").differences(snap("before.png")), 0);
    EXPECT_EQ(snap("after.png").differences(snap("before.png")), 0);
    // Still eligible: offered to the hall of fame at Quit, and saved.
    EXPECT_NE(read_bytes(path("hiscore.dat")), hall_of_fame(0));
    ASSERT_TRUE(exists("savegame.dat"));
    EXPECT_EQ(saved().position, 7);
}

TEST_F(AnalysisPlay, TheAnswerCostsTheHallOfFame) {
    write_bytes(path("hiscore.dat"), hall_of_fame(0));
    put_saved(one_placement_game());
    const RunResult r = run(std::string(DISMISS_ABOUT) + "analyse\n" + ANSWER_YES + view_done +
                            "analyse\n" + shot("asked_again") + "key 27\n" + CONFIRMED_QUIT);
    ASSERT_EQ(r.status, 0) << r.err;
    // Asked once: the second time the view comes at once, without the question.
    const Snapshot again = snap("asked_again.png");
    EXPECT_EQ(again.at(300, 280), bgi::BLUE) << "the view's window";
    EXPECT_EQ(read_bytes(path("hiscore.dat")), hall_of_fame(0)) << "offered to the hall of fame";
    EXPECT_FALSE(exists("savegame.dat")) << "saved, though out of the hall of fame";
}

TEST_F(AnalysisPlay, OnlyTheKeyOfItsOwnOpensIt) {
    // F7 ends in the code of A; an A, either case, opens it; the key that
    // closes the about box reaches the command input as well.
    put_saved(one_placement_game());
    const RunResult r = run(std::string("type A\nidle\n") + shot("from_the_about_box") + ANSWER_NO +
                            shot("board") + "key 0 65\n" + shot("f7") + CONFIRMED_QUIT);
    ASSERT_EQ(r.status, 0) << r.err;
    const Snapshot board = snap("board.png");
    EXPECT_GT(snap("from_the_about_box.png").differences(board), 0);
    EXPECT_EQ(snap("f7.png").differences(board), 0);
}

}  // namespace
}  // namespace flowtest
