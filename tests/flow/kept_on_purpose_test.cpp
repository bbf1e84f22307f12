// Behaviour of the main loop that looks odd and is kept on purpose (see
// NOT-BUGS.md), played in-process, where the virtual clock and the play
// state can be read: each test fails when its quirk is "fixed".
#include "flow_support.h"

namespace flowtest {
namespace {

class KeptOnPurpose : public LiveGameTest {
protected:
    // Makes g the game in play, as the start-up does with a saved game; the
    // script is what the player does from then on.
    static void resume(const SavedGame& g, const std::string& script) {
        headless::start_text(script);
        ASSERT_EQ(restore_bytes(encode(g)), 0);
        play_state.in_play = 1;
        play_state.disqualified = 0;
        settings.sound_on = 1;
    }

    // The click that places the next stone into the cell.
    static void click_on_cell(int column, int row) {
        run_command(CMD_BOARD_CLICK, static_cast<std::int16_t>(cell(column, row).x),
                    static_cast<std::int16_t>(cell(column, row).y));
    }
};

// The "Darn!" button of the game-over dialog, and "Who cares?" of a question.
const std::string& DARN = GAME_OVER_CLICK;
const std::string& WHO_CARES = ANSWER_YES;

TEST_F(KeptOnPurpose, TheEndOfGamePauseIsThereWithSoundOff) {
    // The last placement of no_more_moves_game ends it: its tick, then the
    // two clicks 100 ms apart, then the game-over dialog.
    std::int64_t elapsed[2] = {};
    for (const std::int16_t sound : {0, 1}) {
        resume(no_more_moves_game(), DARN);
        settings.sound_on = sound;
        const std::int64_t before = headless::now_ms();
        click_on_cell(1, 2);
        EXPECT_EQ(play_state.in_play, 0) << "the game ended";
        elapsed[sound] = headless::now_ms() - before;
    }
    EXPECT_EQ(elapsed[0], 100) << "with sound off only the pause takes time";
    EXPECT_EQ(elapsed[1], 5 + 50 + 100 + 50);
}

TEST_F(KeptOnPurpose, RestartLeavesTheTakeBackFlagAsItWas) {
    for (const std::int16_t flag : {0, 1}) {
        SavedGame g = one_placement_game();
        g.took_back = flag;
        resume(g, WHO_CARES);
        run_command(CMD_RESTART, 0, 0);
        EXPECT_EQ(game.bag.position, OPENING_STONES) << "restarted";
        EXPECT_EQ(play_state.disqualified, 1);
        EXPECT_EQ(play_state.took_back, flag);
    }
}

TEST_F(KeptOnPurpose, TheEndOfGameTestRunsAfterARefusedClickToo) {
    // no_more_moves_game one stone on: stone 22 comes next and fits nowhere,
    // but nothing has told the game so.
    std::vector<Placed> placed;
    for (int i = 0; i < 6; ++i) placed.push_back({static_cast<StoneId>(i), 2 * i, 0});
    placed.push_back({6, 0, 2});
    placed.push_back({7, 1, 2});
    resume(make_game(placed, {22}, {1, 1}), DARN);
    click_on_cell(0, 0);  // occupied: refused
    EXPECT_EQ(play_state.in_play, 0) << "the refused click ended the game";
    EXPECT_EQ(headless::tones().size(), 3u) << "the buzz, then the two clicks";
}

}  // namespace
}  // namespace flowtest
