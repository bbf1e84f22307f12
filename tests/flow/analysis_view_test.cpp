// The analysis view and its replays in-process: leaving puts back every
// change (the game's state, the loop's flags, the board screen's and the
// toolkit's, and the screen to the pixel), and a replay stops at a move its
// rules refuse.
#include "screens/analysis_view.h"
#include "analysis/analysis.h"
#include "flow_support.h"
#include "screens/layout.h"
#include "support/test_screen.h"

namespace flowtest {
namespace {

// The greedy player's first stones on the live game, as clicks would place them.
void play_some(int placements) {
    const Play greedy = greedy_play(game.bag.stones);
    for (int i = 0; i < placements && i < greedy.line.count; ++i) {
        place_stone(greedy.line.moves[i].column, greedy.line.moves[i].row);
        draw_stones_left();
    }
}

TEST_F(LiveGameTest, TheAnalysisPutsBackEverythingItChanged) {
    play_some(5);
    show_hints(1);                                // the hatching stays as it was, too
    play_state = PlayState{VIEW_BOARD, 1, 1, 0};  // out of the hall of fame: no question
    const GameState before = game;
    const PlayState flags = play_state;
    const BoardScreen board = board_screen;
    const Screen screen = screen_copy();
    const auto buttons = button_table;

    // Both replays, stepped, run and left; then "Done".
    headless::start_text("idle\n" + click_at(SHOW_ME_BUTTON) + "step 3\n" +
                         click_at(REPLAY_PAUSE_BUTTON) + "wait 2000\nkey 27\nidle\n" +
                         click_at(WATCH_BUTTON) + "step 9\n" + click_at(REPLAY_LEAVE_BUTTON) +
                         "idle\n" + click_at(ANALYSIS_DONE_BUTTON));
    run_command(CMD_ANALYSIS, 0, 0);
    EXPECT_TRUE(headless::script_done());

    EXPECT_EQ(game.board, before.board);
    EXPECT_EQ(game.bag.stones, before.bag.stones);
    EXPECT_EQ(game.bag.position, before.bag.position);
    EXPECT_EQ(game.history.count, before.history.count);
    EXPECT_EQ(game.history.points, before.history.points);
    EXPECT_EQ(game.score, before.score);
    EXPECT_EQ(game.quad_count, before.quad_count);
    EXPECT_EQ(std::memcmp(&play_state, &flags, sizeof flags), 0);
    EXPECT_EQ(board_screen.hints_shown, board.hints_shown);
    EXPECT_EQ(board_screen.score_shown, board.score_shown);
    for (int slot = 0; slot < BUTTON_SLOTS; ++slot) {
        // A freed slot keeps what its button was; its flags say it is free.
        constexpr std::uint16_t live = BUTTON_IN_USE | BUTTON_SHOWN;
        EXPECT_EQ(button_table[slot].flags & live, buttons[slot].flags & live)
            << "a button left in slot " << slot;
    }
    EXPECT_FALSE(window_is_open());
    EXPECT_TRUE(screen_copy() == screen) << "the screen differs";
}

TEST_F(LiveGameTest, AReplayEndsAtAMoveItsRulesRefuse) {
    const GameState start = game;
    Replay replay;
    replay.caption = "A test";
    replay.start = start;
    const Play greedy = greedy_play(start.bag.stones);
    ASSERT_GE(greedy.line.count, 2);
    replay.count = 3;
    replay.cells[0] = {static_cast<std::int8_t>(greedy.line.moves[0].column),
                       static_cast<std::int8_t>(greedy.line.moves[0].row)};
    replay.cells[1] = {0, 0};  // an opening stone's cell
    replay.cells[2] = {static_cast<std::int8_t>(greedy.line.moves[1].column),
                       static_cast<std::int8_t>(greedy.line.moves[1].row)};
    headless::start_text("step 3\nidle\nkey 27\n");
    play_replay(replay);
    // The replay's position is the game's while it runs: one stone on.
    EXPECT_EQ(game.bag.position, start.bag.position + 1);
    EXPECT_EQ(game.board[greedy.line.moves[0].row][greedy.line.moves[0].column],
              start.bag.stones[start.bag.position]);
}

}  // namespace
}  // namespace flowtest
