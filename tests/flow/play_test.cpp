// Whole games through varlo-headless: start-up and its requirements, quitting
// and resuming, take-backs, restarts, the two other views, the command
// geometry, damaged saved games and the closed window.
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

#include "flow_support.h"
#include "game_texts.h"

namespace flowtest {
namespace {

const std::string& banner = BANNER;
const std::string& requirements = REQUIREMENTS;
const std::string& farewell = FAREWELL;

const std::string quit = CONFIRMED_QUIT;

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A pixel inside the question window, clear of its text and buttons; on the
// board it lies in the empty cell (8, 2).
constexpr int QUESTION_X = 395;
constexpr int QUESTION_Y = 180;
// A pixel inside the "Return to game" button, left of its caption; on the
// board it lies in the empty cell (9, 7).
constexpr int RETURN_X = 452;
constexpr int RETURN_Y = 443;

// A colour of the test set in force (shift 0) for a stone.
int stone_colour(StoneId id) {
    return solid_set_colour(id / 2, 0);
}

class PlayTest : public GameDir {};

// --- start-up and shutdown -------------------------------------------------------

struct MissingCase {
    const char* name;
    const char* script;
    bool remove_set;
};

// Shown by its name in the test's output (ctest's listing too), not as bytes.
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class RequirementsTest : public GameDir, public testing::WithParamInterface<MissingCase> {};

TEST_P(RequirementsTest, EndsWithTheMessageAndStatusZero) {
    if (GetParam().remove_set) std::filesystem::remove(path("lucky.set"));
    const RunResult r = run(GetParam().script);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, banner + requirements);
    EXPECT_FALSE(exists("savegame.dat"));
}

INSTANTIATE_TEST_SUITE_P(Missing, RequirementsTest,
                         testing::Values(MissingCase{"novga", "novga\n", false},
                                         MissingCase{"nomouse", "nomouse\n", false},
                                         MissingCase{"noset", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTest, FirstStartWritesTheHallOfFameAndQuitSaysFarewell) {
    std::filesystem::remove(path("hiscore.dat"));
    // Esc, then y once the question is up (the move is seen only by its wait).
    const RunResult r =
        run(std::string(DISMISS_ABOUT) + shot("board") + "type qy\nkey 0 72 13 10 8\n" +
            shot("keys") + "key 27\n" + move_to(POINTER_REST) + "type y\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, banner + farewell);
    EXPECT_EQ(read_bytes(path("hiscore.dat")).size(), HOF_FILE_SIZE);
    // A new game: the opening six and nothing else.
    const Snapshot s = snap("board.png");
    EXPECT_EQ(s.at(cell(1, 0)), 0);
    EXPECT_NE(s.at(cell(0, 0)), 0);
    EXPECT_NE(s.at(cell(6, 4)), 0);
    // Keys other than Esc are read and dropped.
    EXPECT_EQ(snap("keys.png").differences(s), 0);
    EXPECT_FALSE(exists("savegame.dat"));
}

TEST_F(PlayTest, AnOtherStoneSetIsTakenWhenLuckyIsMissing) {
    std::filesystem::rename(path("lucky.set"), path("other.set"));
    const RunResult r = run(std::string(DISMISS_ABOUT) + quit);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with(r.out, farewell));
}

// --- quitting and resuming --------------------------------------------------------

TEST_F(PlayTest, QuitRightAfterTheOpeningLeavesNoSavedGame) {
    put_saved(one_placement_game());
    const RunResult r =
        run(std::string(DISMISS_ABOUT) + menu_click(CMD_NEW_GAME) + ANSWER_YES + quit);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(exists("savegame.dat"));  // the earlier one is gone too
}

TEST_F(PlayTest, QuitAfterAPlacementSavesAndTheNextStartResumes) {
    put_saved(one_placement_game());
    RunResult r = run(std::string(DISMISS_ABOUT) + click_cell(2, 0) + shot("before") + quit);
    ASSERT_EQ(r.status, 0);
    ASSERT_TRUE(exists("savegame.dat"));
    const SavedGame g = saved();
    EXPECT_EQ(g.position, 8);
    EXPECT_EQ(g.board[0][2], 2);
    EXPECT_EQ(g.count, 2);
    EXPECT_EQ(g.points[1], 1);
    EXPECT_EQ(g.score, 2);
    EXPECT_EQ(g.took_back, 0);
    EXPECT_STREQ(g.set_name.data(), "lucky.set");
    const Snapshot before = snap("before.png");
    EXPECT_EQ(before.at(cell(2, 0)), stone_colour(2));

    r = run(std::string(DISMISS_ABOUT) + shot("after") + quit);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(snap("after.png").differences(before), 0);
    EXPECT_EQ(saved().position, 8);  // quitting again keeps it
}

TEST_F(PlayTest, EligibleGameIsOfferedToTheHallOfFameAtQuit) {
    write_bytes(path("hiscore.dat"), hall_of_fame(0));
    put_saved(one_placement_game());
    const RunResult r = run(std::string(DISMISS_ABOUT) + quit + "type Bo\nkey 13\n");
    ASSERT_EQ(r.status, 0);
    const Bytes hof = read_bytes(path("hiscore.dat"));
    EXPECT_NE(std::search(hof.begin(), hof.end(), std::begin("Bo"), std::end("Bo")), hof.end());
    EXPECT_TRUE(exists("savegame.dat"));
}

// --- take-backs --------------------------------------------------------------------

SavedGame two_placement_game() {
    auto placed = opening();
    placed.push_back({1, 1, 0});
    placed.push_back({2, 2, 0});
    return make_game(placed, {3, 4}, {1, 1});
}

TEST_F(PlayTest, SecondTakeBackInARowAsksAndCancelKeepsEverything) {
    put_saved(two_placement_game());
    const std::string take = menu_click(CMD_TAKE_BACK);
    RunResult r = run(std::string(DISMISS_ABOUT) + take + shot("first") + take + shot("asked") +
                      ANSWER_NO + shot("cancelled") + quit);
    ASSERT_EQ(r.status, 0);
    const Snapshot first = snap("first.png");
    EXPECT_EQ(first.at(QUESTION_X, QUESTION_Y), 0);  // no question the first time
    EXPECT_EQ(first.at(cell(2, 0)), 0);
    EXPECT_EQ(first.at(cell(1, 0)), stone_colour(1));
    EXPECT_EQ(snap("asked.png").at(QUESTION_X, QUESTION_Y), bgi::BLUE);
    EXPECT_EQ(snap("cancelled.png").differences(first), 0);
    const SavedGame g = saved();
    EXPECT_EQ(g.position, 7);
    EXPECT_EQ(g.took_back, 1);
    EXPECT_EQ(g.score, 1);

    // The flag survives the saved game: the next take-back asks at once, and
    // taking it costs the game its saving.
    r = run(std::string(DISMISS_ABOUT) + take + shot("asked") + ANSWER_YES + shot("taken") + quit);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(snap("asked.png").at(QUESTION_X, QUESTION_Y), bgi::BLUE);
    EXPECT_EQ(snap("taken.png").at(cell(1, 0)), 0);
    EXPECT_FALSE(exists("savegame.dat"));
}

TEST_F(PlayTest, TakeBackAtTheOpeningSoundsTheErrorCue) {
    put_saved(one_placement_game());
    const RunResult r = run(std::string(DISMISS_ABOUT) + menu_click(CMD_NEW_GAME) + ANSWER_YES +
                            shot("opening") + menu_click(CMD_TAKE_BACK) + shot("after") + quit);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.tones, "40 200\n");
    EXPECT_EQ(snap("after.png").differences(snap("opening.png")), 0);
}

TEST_F(PlayTest, TakeBackAfterNoMoreMovesReopensPlayWithoutTheHallOfFame) {
    write_bytes(path("hiscore.dat"), hall_of_fame(0));  // any result gets in
    put_saved(no_more_moves_game());
    const std::string darn = GAME_OVER_CLICK;
    const RunResult r =
        run(std::string(DISMISS_ABOUT) + click_cell(1, 2) + shot("over") + darn +
            "type Ann\nkey 13\n" + shot("named") + menu_click(CMD_TAKE_BACK) + shot("back") +
            click_cell(1, 2) + shot("again") + darn + shot("board") + quit);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(snap("over.png").at(QUESTION_X, QUESTION_Y), bgi::BLUE);
    const Snapshot back = snap("back.png");
    EXPECT_EQ(back.at(cell(1, 2)), 0);
    EXPECT_EQ(back.at(575, 95), stone_colour(7));  // stone 7 is next again
    EXPECT_EQ(snap("again.png").at(QUESTION_X, QUESTION_Y), bgi::BLUE);
    // No name entry after the second end: the board shows at once.
    const Snapshot board = snap("board.png");
    EXPECT_EQ(board.at(QUESTION_X, QUESTION_Y), 0);
    EXPECT_EQ(board.at(cell(1, 2)), stone_colour(7));
    // The first end offered the result once; the ended game is not saved.
    const std::string hof = read_text(path("hiscore.dat"));
    const std::size_t first = hof.find("Ann");
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(hof.find("Ann", first + 1), std::string::npos);
    EXPECT_FALSE(exists("savegame.dat"));
    // The double click of the end, twice.
    EXPECT_EQ(std::count(r.tones.begin(), r.tones.end(), '\n'), 2 * 3);
}

TEST_F(PlayTest, TakeBackOfAFourWayReturnsItsBonus) {
    // Stone 0 has four neighbours at (5, 5): two of its colour, two of its symbol.
    const SavedGame g = make_game({{2, 5, 4},
                                   {4, 5, 6},
                                   {12, 4, 5},
                                   {24, 6, 5},
                                   {30, 0, 0},
                                   {40, 11, 0},
                                   {50, 0, 7},
                                   {60, 11, 7}},
                                  {0, 1}, {1, 1});
    put_saved(g);
    const RunResult r = run(std::string(DISMISS_ABOUT) + click_cell(5, 5) + shot("quad") +
                            menu_click(CMD_TAKE_BACK) + shot("back") + click_cell(5, 5) + quit);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(snap("quad.png").at(560, 200), bgi::WHITE);  // the tally's first box
    EXPECT_EQ(snap("back.png").at(560, 200), bgi::BLACK);
    const SavedGame after = saved();
    EXPECT_EQ(after.score, 2 + 18);  // the same bonus once more
    EXPECT_EQ(after.quad_count, 1);
    EXPECT_EQ(after.count, 3);
    EXPECT_EQ(after.points[2], 18);
    EXPECT_EQ(after.took_back, 0);
    // Two fanfares, no placement tick.
    EXPECT_EQ(r.tones, "1000 50\n1500 50\n2000 50\n1000 50\n1500 50\n2000 50\n");
}

// --- restart -----------------------------------------------------------------------

TEST_F(PlayTest, RestartAfterAPlacementAsksAndCostsTheSavedGame) {
    put_saved(one_placement_game());
    const RunResult r = run(std::string(DISMISS_ABOUT) + menu_click(CMD_RESTART) + shot("asked") +
                            ANSWER_YES + shot("restarted") + quit);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(snap("asked.png").at(QUESTION_X, QUESTION_Y), bgi::BLUE);
    const Snapshot s = snap("restarted.png");
    EXPECT_EQ(s.at(cell(1, 0)), 0);
    EXPECT_EQ(s.at(cell(0, 0)), stone_colour(0));
    EXPECT_EQ(s.at(575, 95), stone_colour(1));  // the first stone after the opening again
    EXPECT_FALSE(exists("savegame.dat"));
}

TEST_F(PlayTest, RestartWithoutAPlacementDoesNothing) {
    put_saved(one_placement_game());
    const RunResult r = run(std::string(DISMISS_ABOUT) + menu_click(CMD_NEW_GAME) + ANSWER_YES +
                            shot("fresh") + menu_click(CMD_RESTART) + shot("after") + quit);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(snap("after.png").differences(snap("fresh.png")), 0);
    EXPECT_EQ(r.tones, "");
}

TEST_F(PlayTest, AfterTheEndRestartAsksNothingAndNewGameStillAsks) {
    put_saved(no_more_moves_game());
    const RunResult r = run(std::string(DISMISS_ABOUT) + click_cell(1, 2) + GAME_OVER_CLICK +
                            menu_click(CMD_RESTART) + shot("restarted") + menu_click(CMD_NEW_GAME) +
                            shot("asked") + ANSWER_NO + quit);
    ASSERT_EQ(r.status, 0) << r.err;
    // The same bag from its opening: stones 0 to 5 in the opening's cells.
    const Snapshot s = snap("restarted.png");
    EXPECT_EQ(s.at(QUESTION_X, QUESTION_Y), bgi::BLACK);
    EXPECT_EQ(s.at(cell(0, 0)), stone_colour(0));
    EXPECT_EQ(s.at(cell(6, 4)), stone_colour(5));
    EXPECT_EQ(s.at(cell(2, 0)), bgi::BLACK);
    EXPECT_EQ(s.at(cell(1, 2)), bgi::BLACK);
    EXPECT_EQ(s.at(575, 95), stone_colour(6));
    EXPECT_EQ(snap("asked.png").at(QUESTION_X, QUESTION_Y), bgi::BLUE);
    EXPECT_FALSE(exists("savegame.dat"));  // a restarted game is not saved
}

// --- the hall-of-fame and bag views ---------------------------------------------

TEST_F(PlayTest, ViewScoresShowsTheReturnButtonAndIgnoresTheBoard) {
    put_saved(one_placement_game());
    const RunResult r = run(
        std::string(DISMISS_ABOUT) + shot("board") + menu_click(CMD_VIEW_SCORES) + shot("scores") +
        click_cell(2, 0) + shot("clicked") + menu_click(CMD_VIEW_SCORES) + shot("again") +
        RETURN_CLICK + shot("back") + RETURN_CLICK + shot("board_click") + quit);
    ASSERT_EQ(r.status, 0);
    const Snapshot board = snap("board.png");
    const Snapshot scores = snap("scores.png");
    EXPECT_EQ(board.at(RETURN_X, RETURN_Y), 0);
    EXPECT_EQ(scores.at(RETURN_X, RETURN_Y), bgi::LIGHTBLUE);
    EXPECT_GT(scores.differences(board), 1000);
    EXPECT_EQ(snap("clicked.png").differences(scores), 0);
    EXPECT_EQ(snap("again.png").differences(scores), 0);
    EXPECT_EQ(snap("back.png").differences(board), 0);
    // Over the board the same place is cell (10, 7): refused, the button is gone.
    EXPECT_EQ(snap("board_click.png").differences(board), 0);
    EXPECT_EQ(r.tones, "40 200\n");
    EXPECT_EQ(saved().position, 7);  // viewing the scores does not disqualify
}

TEST_F(PlayTest, PeekIntoTheBagAsksOnceAndCostsTheSavedGame) {
    put_saved(one_placement_game());
    const std::string peek = menu_click(CMD_PEEK_BAG);
    const RunResult r = run(std::string(DISMISS_ABOUT) + shot("board") + peek + shot("asked") +
                            ANSWER_YES + shot("bag") + click_cell(2, 0) + shot("clicked") + peek +
                            shot("again") + menu_click(CMD_VIEW_SCORES) + shot("scores") + peek +
                            shot("bag2") + RETURN_CLICK + shot("back") + quit);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(snap("asked.png").at(QUESTION_X, QUESTION_Y), bgi::BLUE);
    const Snapshot bag = snap("bag.png");
    EXPECT_EQ(bag.at(RETURN_X, RETURN_Y), bgi::LIGHTBLUE);
    EXPECT_GT(bag.differences(snap("board.png")), 1000);
    EXPECT_EQ(snap("clicked.png").differences(bag), 0);
    EXPECT_EQ(snap("again.png").differences(bag), 0);  // already showing: nothing
    EXPECT_EQ(snap("scores.png").at(RETURN_X, RETURN_Y), bgi::LIGHTBLUE);
    EXPECT_EQ(snap("bag2.png").differences(bag), 0);  // disqualified: no question
    EXPECT_EQ(snap("back.png").differences(snap("board.png")), 0);
    EXPECT_EQ(r.tones, "");
    EXPECT_FALSE(exists("savegame.dat"));
}

TEST_F(PlayTest, ReturnButtonCountsForNothingInsideAQuestion) {
    put_saved(one_placement_game());
    const RunResult r =
        run(std::string(DISMISS_ABOUT) + shot("board") + menu_click(CMD_VIEW_SCORES) +
            shot("scores") + menu_click(CMD_NEW_GAME) + RETURN_CLICK + shot("asked") + ANSWER_NO +
            shot("kept") + RETURN_CLICK + "key 27\n" + RETURN_CLICK + shot("quit_asked") +
            ANSWER_NO + shot("back") + quit);
    ASSERT_EQ(r.status, 0);
    const Snapshot asked = snap("asked.png");
    EXPECT_EQ(asked.at(QUESTION_X, QUESTION_Y), bgi::BLUE);
    EXPECT_EQ(asked.at(RETURN_X, RETURN_Y), bgi::LIGHTBLUE);  // still on the screen
    EXPECT_EQ(snap("kept.png").differences(snap("scores.png")), 0);
    // Back over the board, the button's old place is no answer either.
    EXPECT_EQ(snap("quit_asked.png").at(QUESTION_X, QUESTION_Y), bgi::BLUE);
    EXPECT_EQ(snap("back.png").differences(snap("board.png")), 0);
    EXPECT_EQ(saved().position, 7);  // still the resumed game, not a new one
}

TEST_F(PlayTest, ReturnButtonCountsForNothingInsideTheSettingsAndTheNameEntry) {
    // The sound check box and "Save" answer button_hit with the return
    // button's id; a click on the return button must reach neither.
    write_bytes(path("hiscore.dat"), hall_of_fame(0));
    put_saved(one_placement_game());
    const std::string ok = "click 120 210\n";
    const RunResult r = run(
        std::string(DISMISS_ABOUT) + menu_click(CMD_VIEW_SCORES) + menu_click(CMD_SETTINGS) +
        RETURN_CLICK + shot("settings") + ok + shot("scores") + RETURN_CLICK + "click 11 61\n" +
        menu_click(CMD_VIEW_SCORES) + quit + RETURN_CLICK + shot("entry") + "type Cy\nkey 13\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(snap("settings.png").at(RETURN_X, RETURN_Y), bgi::LIGHTBLUE);
    EXPECT_EQ(snap("scores.png").at(RETURN_X, RETURN_Y), bgi::LIGHTBLUE);
    EXPECT_EQ(r.tones, "40 200\n");                                      // the sound stayed on
    EXPECT_EQ(snap("entry.png").at(QUESTION_X, QUESTION_Y), bgi::BLUE);  // still asking
    const std::string hof = read_text(path("hiscore.dat"));
    EXPECT_NE(hof.find("Cy"), std::string::npos);
    EXPECT_EQ(hof.find("Anonymous"), std::string::npos);
}

// --- the command geometry --------------------------------------------------------

TEST_F(PlayTest, ClicksOnTheGridEdgesAndTheHiddenButton) {
    put_saved(one_placement_game());
    // The right and the bottom grid lines are no command. The first pixel
    // inside the grid is cell (0, 0) and the last one cell (11, 7), both taken:
    // refused. The pixel on the inner lines' corner belongs to cell (1, 1),
    // where stone 2 fits. "Return to game", hidden, lies on cell (10, 7),
    // where stone 3 does not.
    const RunResult r =
        run(DISMISS_ABOUT + click_at(Point{BOARD_RIGHT, 300}) + click_at(Point{300, BOARD_BOTTOM}) +
            click_at(Point{BOARD_LEFT + 1, BOARD_TOP + 1}) +
            click_at(Point{BOARD_RIGHT - 1, BOARD_BOTTOM - 1}) +
            click_at(Point{BOARD_LEFT + CELL_WIDTH, BOARD_TOP + CELL_HEIGHT}) + shot("placed") +
            RETURN_CLICK + quit);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.tones, "40 200\n40 200\n1000 5\n40 200\n");
    EXPECT_EQ(snap("placed.png").at(cell(1, 1)), stone_colour(2));
    EXPECT_EQ(saved().board[1][1], 2);
}

// Scripts that cannot read the layout header take the points from
// varlo-points: the tests' own, for every menu command by its name.
TEST_F(PlayTest, VarloPointsPrintsTheTestsPoints) {
    const std::string out = path("points.txt").string();
    ASSERT_EQ(std::system(("'" VARLO_POINTS "' > '" + out + "'").c_str()), 0);
    std::map<std::string, std::vector<int>> printed;
    std::istringstream lines(read_text(out));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        for (int v; fields >> v;) printed[name].push_back(v);
    }
    const auto both = [](Point a, Point b) { return std::vector<int>{a.x, a.y, b.x, b.y}; };
    const auto one = [](Point p) { return std::vector<int>{p.x, p.y}; };
    std::map<std::string, std::vector<int>> expected{
        {"cell", {cell(0, 0).x, cell(0, 0).y, CELL_WIDTH, CELL_HEIGHT}},
        {"board", {BOARD_LEFT, BOARD_TOP, BOARD_RIGHT, BOARD_BOTTOM}},
        {"quiet", one(point_of(QUIET_POINT))},
        {"rest", one(point_of(POINTER_REST))},
        {"first_answer", one(point_of(FIRST_ANSWER))},
        {"second_answer", one(point_of(SECOND_ANSWER))},
        {"game_over", one(point_of(GAME_OVER_BUTTON))},
        {"return", one(point_of(RETURN_TO_GAME))},
        {"show_me", one(point_of(SHOW_ME_BUTTON))},
        {"watch", one(point_of(WATCH_BUTTON))},
        {"analysis_done", one(point_of(ANALYSIS_DONE_BUTTON))},
        {"replay_pause", one(point_of(REPLAY_PAUSE_BUTTON))},
        {"replay_step", one(point_of(REPLAY_STEP_BUTTON))},
        {"replay_leave", one(point_of(REPLAY_LEAVE_BUTTON))},
    };
    for (const auto& [name, code] : menu_command_names) {
        expected[std::string("menu_") + name] = both(menu_title(code), menu_item(code));
    }
    EXPECT_EQ(printed, expected);
}

TEST_F(PlayTest, PullDownsCloseAtTheNextClickWhateverItHits) {
    put_saved(one_placement_game());
    const std::string game_title = click_at(menu_title(CMD_NEW_GAME));
    // The row under "New game" is a separator.
    const Point new_game = menu_item(CMD_NEW_GAME);
    const std::string separator = click_at(Point{new_game.x, new_game.y + MENU_ITEM_HEIGHT});
    // The margin left of the texts, on the row of "Peek into the bag".
    const int inside_x = menu_item(CMD_PEEK_BAG).x - 13;
    const int inside_y = menu_item(CMD_PEEK_BAG).y;
    const RunResult r = run(std::string(DISMISS_ABOUT) + shot("board") +
                            // Esc with a pull-down open asks to quit; the pull-down stays open.
                            game_title + "key 27\n" + ANSWER_NO + shot("still_open") +
                            // A click on a cell only closes it (as a move it would be refused).
                            click_cell(6, 1) + shot("closed") +
                            // A separator closes it and does nothing.
                            game_title + separator + shot("separator") +
                            // Only the release counts: pressed in the board, released on the title.
                            move_to(cell(2, 0)) + "down\n" + move_to(menu_title(CMD_NEW_GAME)) +
                            "up\n" + shot("opened") +
                            // The title again closes it and opens it once more.
                            game_title + shot("reopened") + DISMISS_ABOUT + shot("end") + quit);
    ASSERT_EQ(r.status, 0) << r.err;
    const Snapshot board = snap("board.png");
    const Snapshot open = snap("still_open.png");
    EXPECT_EQ(board.at(inside_x, inside_y), bgi::BLACK);
    EXPECT_EQ(open.at(inside_x, inside_y), bgi::BLUE);
    EXPECT_EQ(snap("closed.png").differences(board), 0);
    EXPECT_EQ(snap("separator.png").differences(board), 0);
    EXPECT_EQ(snap("opened.png").differences(open), 0);
    EXPECT_EQ(snap("reopened.png").differences(open), 0);
    EXPECT_EQ(snap("end.png").differences(board), 0);
    EXPECT_EQ(r.tones, "");
    EXPECT_EQ(saved().position, 7);  // no stone was placed
}

// --- damaged and foreign saved games ---------------------------------------------

struct FileCase {
    const char* name;
    Bytes bytes;
    bool resumed;
};

// Shown by its name in the test's output (ctest's listing too), not as bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

Bytes with(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes longer(Bytes bytes) {
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
    return bytes;
}

std::vector<FileCase> file_cases() {
    const Bytes good = encode(one_placement_game());
    SavedGame bad_bag = one_placement_game();
    bad_bag.bag[40] = bad_bag.bag[41];
    return {
        {"wrong_version", with(good, 6, '4'), false},
        {"no_nul_in_header", with(good, 22, ' '), false},
        {"header_only", cut(good, SAVED_GAME_HEADER_SIZE), false},
        {"short_header", cut(good, 10), false},
        {"cut_short", cut(good, 400), false},
        {"one_byte_short", cut(good, SAVED_GAME_SIZE - 1), false},
        {"bag_not_a_permutation", encode(bad_bag), false},
        {"bytes_after_the_end", longer(good), true},
    };
}

class SavedFileTest : public GameDir, public testing::WithParamInterface<FileCase> {};

TEST_P(SavedFileTest, ResumesOnlyASoundGame) {
    write_bytes(path("savegame.dat"), GetParam().bytes);
    // Stop while the game waits: the runner leaves the files as they are.
    const RunResult r = run(std::string(DISMISS_ABOUT) + shot("start"));
    EXPECT_EQ(r.status, 3);
    const Snapshot s = snap("start.png");
    if (GetParam().resumed) {
        EXPECT_EQ(s.at(cell(1, 0)), stone_colour(1));
        EXPECT_TRUE(exists("savegame.dat"));  // resuming does not delete it
    } else {
        EXPECT_EQ(s.at(cell(1, 0)), 0);  // a new game
        EXPECT_FALSE(exists("savegame.dat"));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SavedFileTest, testing::ValuesIn(file_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

class HostileNameTest : public GameDir, public testing::WithParamInterface<HostileName> {};

TEST_P(HostileNameTest, ResumesWithTheCurrentSetAndOpensNothing) {
    const std::filesystem::path other = path(".") / GetParam().file;
    std::filesystem::create_directories(other.parent_path());
    write_bytes(other, solid_set(5));
    SavedGame g = one_placement_game();
    g.set_name = stored_set_name(GetParam().set_name);
    put_saved(g);
    const RunResult r = run(std::string(DISMISS_ABOUT) + shot("start") + quit);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(snap("start.png").at(cell(1, 0)), stone_colour(1));
    EXPECT_STREQ(saved().set_name.data(), "lucky.set");
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest, testing::ValuesIn(hostile_set_names()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTest, TheStoredSetIsLoadedAgain) {
    write_bytes(path("other.set"), solid_set(5));
    SavedGame g = one_placement_game();
    std::snprintf(g.set_name.data(), g.set_name.size(), "other.set");
    put_saved(g);
    const RunResult r = run(std::string(DISMISS_ABOUT) + shot("start") + quit);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(snap("start.png").at(cell(1, 0)), solid_set_colour(0, 5));
    EXPECT_STREQ(saved().set_name.data(), "other.set");
}

// --- the closed window -----------------------------------------------------------

TEST_F(PlayTest, ClosingTheWindowSavesTheGameInPlay) {
    put_saved(one_placement_game());
    const RunResult r =
        run(std::string(DISMISS_ABOUT) + click_cell(2, 0) + shot("placed") + "close\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with(r.out, farewell));
    const SavedGame g = saved();
    EXPECT_EQ(g.position, 8);
    EXPECT_EQ(g.board[0][2], 2);
    EXPECT_TRUE(saved_game_valid(g));
}

TEST_F(PlayTest, ClosingTheWindowInsideAQuestionSavesWithoutAsking) {
    put_saved(one_placement_game());
    const Bytes before = read_bytes(path("savegame.dat"));
    const RunResult r = run(std::string(DISMISS_ABOUT) + "key 27\n" + shot("asked") + "close\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with(r.out, farewell));
    EXPECT_EQ(snap("asked.png").at(QUESTION_X, QUESTION_Y), bgi::BLUE);
    EXPECT_EQ(read_bytes(path("savegame.dat")), before);
}

TEST_F(PlayTest, ClosingTheWindowRightAfterAClickLeavesASoundGame) {
    put_saved(one_placement_game());
    const RunResult r = run(std::string(DISMISS_ABOUT) + click_cell(2, 0) + "close\n");
    EXPECT_EQ(r.status, 0);
    const SavedGame g = saved();
    EXPECT_TRUE(saved_game_valid(g));
    EXPECT_TRUE(g.position == 7 || g.position == 8) << g.position;
}

TEST_F(PlayTest, ClosingTheWindowAtTheAboutBoxKeepsTheSavedGame) {
    put_saved(one_placement_game());
    const Bytes before = read_bytes(path("savegame.dat"));
    const RunResult r = run("close\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with(r.out, farewell));
    EXPECT_EQ(read_bytes(path("savegame.dat")), before);
}

TEST_F(PlayTest, ClosingTheWindowAfterTheGameEndedSavesNothing) {
    put_saved(no_more_moves_game());
    const RunResult r = run(std::string(DISMISS_ABOUT) + click_cell(1, 2) + GAME_OVER_CLICK +
                            shot("over") + "close\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(exists("savegame.dat"));
}

// A result that has earned its place is entered whenever the window closes
// after the game's end: in the game-over dialog as "Anonymous", in the name
// entry under the name typed so far. A game in play is saved, not offered.
enum class ClosedIn { PLAY, DIALOG, NAME_ENTRY };

struct EndCloseCase {
    const char* name;
    SavedGame (*game)();
    std::string script;       // after the about box, up to the close
    ClosedIn at;              // what is up when the window closes
    const char* stored_name;  // nullptr: no entry is made
    std::int16_t score, stones_left;
    bool saved;  // a saved game is left
};

// "Yaay!" or "Darn!": the game-over dialog's button.
const std::string over_button = GAME_OVER_CLICK;

std::vector<EndCloseCase> end_close_cases() {
    const std::string win = click_cell(0, 6);
    const std::string lost = click_cell(1, 2);
    return {
        {"InPlay", last_stone_game, "", ClosedIn::PLAY, nullptr, 65, 1, true},
        {"WinDialog", last_stone_game, win, ClosedIn::DIALOG, "Anonymous", 66, 0, false},
        {"WinNameEntryEmpty", last_stone_game, win + over_button, ClosedIn::NAME_ENTRY, "Anonymous",
         66, 0, false},
        {"WinNameEntryTyped", last_stone_game, win + over_button + "type Bob\n",
         ClosedIn::NAME_ENTRY, "Bob", 66, 0, false},
        {"NoMoreMovesDialog", no_more_moves_game, lost, ClosedIn::DIALOG, "Anonymous", 2, 64,
         false},
        {"NoMoreMovesNameEntryTyped", no_more_moves_game, lost + over_button + "type Al\n",
         ClosedIn::NAME_ENTRY, "Al", 2, 64, false},
        // A game spoiled by a look into the bag gets no entry, closed or not.
        {"SpoiledWinDialog", last_stone_game,
         menu_click(CMD_PEEK_BAG) + ANSWER_YES + RETURN_CLICK + win, ClosedIn::DIALOG, nullptr, 66,
         0, false},
        // The name entry of a Quit: the entry is made and the game still saved.
        {"QuitNameEntryTyped", one_placement_game, quit + "type Bo\n", ClosedIn::NAME_ENTRY, "Bo",
         1, 65, true},
    };
}

void PrintTo(const EndCloseCase& c, std::ostream* os) {
    *os << c.name;
}

class EndCloseTest : public GameDir, public testing::WithParamInterface<EndCloseCase> {};

TEST_P(EndCloseTest, TheResultReachesTheHallOfFame) {
    const EndCloseCase& c = GetParam();
    write_bytes(path("hiscore.dat"), hall_of_fame(0));
    put_saved(c.game());
    const RunResult r = run(std::string(DISMISS_ABOUT) + c.script + shot("closing") + "close\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(ends_with(r.out, farewell));

    // The close came where it is meant to: the name entry's window reaches
    // below the game-over dialog's, and the name line shows what was typed.
    // On the board both pixels show stones of other colours.
    const Snapshot s = snap("closing.png");
    EXPECT_EQ(s.at(110, 220) == bgi::BLUE, c.at != ClosedIn::PLAY);
    EXPECT_EQ(s.at(110, 300) == bgi::BLUE, c.at == ClosedIn::NAME_ENTRY);
    if (c.at == ClosedIn::NAME_ENTRY) {
        int drawn = 0;
        for (int y = 200; y <= 240; ++y)
            for (int x = 90; x <= 510; ++x) drawn += s.at(x, y) != bgi::BLUE ? 1 : 0;
        EXPECT_EQ(drawn > 0, std::strcmp(c.stored_name, "Anonymous") != 0) << drawn;
    }

    const auto records = hof_records(read_bytes(path("hiscore.dat")));
    ASSERT_EQ(records.size(), static_cast<std::size_t>(HOF_SLOTS));
    int entries = 0;
    for (const HiscoreRecord& record : records) {
        if (record.final_score == 0) continue;
        ++entries;
        EXPECT_STREQ(record.name, c.stored_name == nullptr ? "" : c.stored_name);
        EXPECT_EQ(record.final_score, c.score);
        EXPECT_EQ(record.stones_left, c.stones_left);
    }
    EXPECT_EQ(entries, c.stored_name == nullptr ? 0 : 1);
    EXPECT_EQ(exists("savegame.dat"), c.saved);
    if (c.saved) {
        const SavedGame g = saved();
        EXPECT_TRUE(saved_game_valid(g));
        EXPECT_EQ(g.score, c.score);
        EXPECT_EQ(STONE_COUNT - g.position, c.stones_left);
    }
}

INSTANTIATE_TEST_SUITE_P(ClosePoints, EndCloseTest, testing::ValuesIn(end_close_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flowtest
