// Behaviour of saving, resuming and the hall of fame that looks odd and is
// kept on purpose (see NOT-BUGS.md), played through varlo-headless: each
// test fails when its quirk is "fixed".
#include "flow_support.h"
#include "game_texts.h"

namespace flowtest {
namespace {

class KeptOnPurposePlay : public GameDir {
protected:
    std::vector<std::string> names_in_the_hall_of_fame() const {
        const Bytes bytes = read_bytes(path("hiscore.dat"));
        std::vector<std::string> names;
        for (std::size_t at = 0; at + HOF_RECORD_SIZE <= bytes.size(); at += HOF_RECORD_SIZE) {
            const HiscoreRecord r = hof_record_decode(
                std::span<const std::uint8_t, HOF_RECORD_SIZE>(bytes.data() + at, HOF_RECORD_SIZE));
            names.emplace_back(r.name);
        }
        return names;
    }
};

TEST_F(KeptOnPurposePlay, TheKeyThatClosesTheAboutBoxReachesTheCommandInput) {
    // Esc closes the box and asks "Really quit?", which "Yes" answers.
    const RunResult r = run(std::string("key 27\nidle\n") + ANSWER_YES);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, BANNER + FAREWELL);
}

TEST_F(KeptOnPurposePlay, SeePossibleMovesNeverCostsTheHallOfFame) {
    put_saved(one_placement_game());
    const RunResult r =
        run(std::string(DISMISS_ABOUT) + menu_click(CMD_SHOW_MOVES) + CONFIRMED_QUIT);
    ASSERT_EQ(r.status, 0) << r.err;
    // Only a game still eligible is saved at Quit.
    ASSERT_TRUE(exists("savegame.dat"));
    EXPECT_EQ(saved().position, 7);
}

TEST_F(KeptOnPurposePlay, NewGameOffersSavesAndDeletesNothing) {
    write_bytes(path("hiscore.dat"), hall_of_fame(0));  // the game given up would get in
    put_saved(one_placement_game());
    const Bytes before = read_bytes(path("savegame.dat"));
    const Bytes hall = read_bytes(path("hiscore.dat"));
    // The script ends while the new game waits: the files stay as they are.
    const RunResult r =
        run(std::string(DISMISS_ABOUT) + menu_click(CMD_NEW_GAME) + ANSWER_YES + shot("new"));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(read_bytes(path("savegame.dat")), before);
    EXPECT_EQ(read_bytes(path("hiscore.dat")), hall);
    EXPECT_EQ(snap("new.png").at(cell(1, 0)), bgi::BLACK) << "a new game, no name entry";
}

TEST_F(KeptOnPurposePlay, AResumedGameIsNotDeleted) {
    put_saved(one_placement_game());
    const Bytes before = read_bytes(path("savegame.dat"));
    const RunResult r = run(std::string(DISMISS_ABOUT) + click_cell(2, 0) + shot("played"));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(read_bytes(path("savegame.dat")), before);
}

TEST_F(KeptOnPurposePlay, AGameEnteredAtQuitIsOfferedAgainWhenFinished) {
    write_bytes(path("hiscore.dat"), hall_of_fame(0));
    put_saved(no_more_moves_game());
    RunResult r = run(std::string(DISMISS_ABOUT) + CONFIRMED_QUIT + "type Ann\nkey 13\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(exists("savegame.dat"));
    // Resumed and finished: offered again, and both entries stay.
    r = run(std::string(DISMISS_ABOUT) + click_cell(1, 2) + GAME_OVER_CLICK + "type Bo\nkey 13\n" +
            CONFIRMED_QUIT);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto names = names_in_the_hall_of_fame();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Ann"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Bo"), 1);
}

}  // namespace
}  // namespace flowtest
