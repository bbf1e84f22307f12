// Every screen the game shows, played through varlo-headless with the
// bundled stone set and help text, compared pixel for pixel with its
// reference under tests/fixtures/screens/: the about box, the board at the
// opening and in play, hints, the bag view, the three pull-downs, every
// question (that of another copy's saved game too), the settings, the set chooser, each help page,
// the game-over dialog, the name entry and the hall-of-fame table.
#include <regex>

#include "flow_support.h"

namespace flowtest {
namespace {

// A click one pixel inside a control whose top-left corner is at (x, y).
std::string press(int x, int y) {
    return "click " + std::to_string(x + 3) + " " + std::to_string(y + 3) + "\n";
}

const std::string quit = CONFIRMED_QUIT;

// A hall of fame with every column filled: winners with and without 4-ways,
// high scores of unfinished games, names up to the longest, dates apart.
Bytes filled_hall_of_fame() {
    struct Entry {
        const char* name;
        std::int16_t quads, stones_left, score;
        std::int32_t time;
    };
    const Entry entries[HOF_SLOTS] = {
        {"Marguerite of the Long Name Xy", 5, 0, 1520, 820000000},
        {"Ben", 0, 0, 310, 830000000},
        {"Anonymous", 1, 0, 95, 840000000},
        {"Cleo", 3, 4, 980, 850000000},
        {"Dov", 2, 11, 402, 860000000},
        {"", 0, 20, 120, 870000000},
        {"Eliza", 0, 31, 64, 880000000},
        {"F", 0, 40, 30, 890000000},
    };
    Bytes bytes;
    for (const Entry& e : entries) {
        HiscoreRecord r{};
        r.entry_time = e.time;
        std::snprintf(r.name, sizeof r.name, "%s", e.name);
        r.quads = e.quads;
        r.stones_left = e.stones_left;
        r.final_score = e.score;
        std::array<std::uint8_t, HOF_RECORD_SIZE> out{};
        hof_record_encode(r, out);
        bytes.insert(bytes.end(), out.begin(), out.end());
    }
    return bytes;
}

// A game four stones on from the opening: stones of colour 0 right of and
// below the corner stone 0; stone 5 comes next and fits at (3, 0).
SavedGame game_in_play() {
    auto placed = opening();
    placed.push_back({1, 1, 0});
    placed.push_back({2, 2, 0});
    placed.push_back({3, 0, 1});
    placed.push_back({4, 0, 2});
    return make_game(placed, {5, 6, 7}, {1, 1, 1, 1});
}

enum class Start { NEW_GAME, ONE_PLACEMENT, IN_PLAY, NO_MORE_MOVES, LAST_STONE };

// The analysis: after a lost game (deal 807 as a greedy player plays it),
// with a step of its "Show me", after a won one, and in play after its
// question.
std::string analysis_lost() {
    std::string s = "deal 807\n" + DISMISS_ABOUT;
    for (const auto& [column, row] : GREEDY_807) s += click_cell(column, row);
    return s + "idle\n" + GAME_OVER_CLICK + "analyse\n" + shot("analysis_lost") +
           click_at(SHOW_ME_BUTTON) + "step 3\n" + shot("analysis_replay_step") + "key 27\nidle\n" +
           click_at(ANALYSIS_DONE_BUTTON) + CONFIRMED_QUIT;
}

struct ScreenCase {
    const char* name;
    Start start;
    std::string script;              // every "snap NAME.png" in it is one reference screen
    bool hall_of_fame_open = false;  // a hall of fame a low score enters
    bool help_text = true;           // instruct.sif in the folder
    bool others_game = false;        // theirs.dat: a game another copy renames into place
};

std::vector<ScreenCase> screen_cases() {
    const std::string help = menu_click(CMD_HOW_TO_PLAY);
    std::string pages = help + shot("help_page_1");
    for (int page = 2; page <= 6; ++page) {
        pages += press(180, 390) + shot("help_page_" + std::to_string(page));
    }
    pages += press(450, 390);
    return {
        {"about", Start::NEW_GAME, "snap about.png\n" + std::string(DISMISS_ABOUT) + quit},
        {"opening", Start::NEW_GAME, std::string(DISMISS_ABOUT) + shot("board_opening") + quit},
        {"menus", Start::NEW_GAME,
         DISMISS_ABOUT + click_at(menu_title(CMD_ABOUT)) + shot("menu_help") + DISMISS_ABOUT +
             click_at(menu_title(CMD_NEW_GAME)) + shot("menu_game") + DISMISS_ABOUT +
             click_at(menu_title(CMD_SETTINGS)) + shot("menu_options") + DISMISS_ABOUT + quit},
        {"in_play", Start::IN_PLAY,
         std::string(DISMISS_ABOUT) + click_cell(3, 0) + shot("board_in_play") +
             menu_click(CMD_SHOW_MOVES) + shot("board_hints") + quit},
        {"bag", Start::IN_PLAY,
         std::string(DISMISS_ABOUT) + menu_click(CMD_PEEK_BAG) + shot("question_peek") +
             ANSWER_YES + shot("bag_view") + RETURN_CLICK + quit},
        {"questions", Start::IN_PLAY,
         std::string(DISMISS_ABOUT) + "key 27\n" + shot("question_quit") + ANSWER_NO +
             menu_click(CMD_NEW_GAME) + shot("question_new_game") + ANSWER_NO +
             menu_click(CMD_RESTART) + shot("question_restart") + ANSWER_NO +
             menu_click(CMD_TAKE_BACK) + menu_click(CMD_TAKE_BACK) + shot("question_take_back") +
             ANSWER_NO + quit},
        {"other_copy", Start::IN_PLAY,
         std::string(DISMISS_ABOUT) + "rename theirs.dat savegame.dat\n" + quit + "idle\n" +
             shot("question_other_copy") + ANSWER_NO,
         false, true, true},
        {"options", Start::IN_PLAY,
         std::string(DISMISS_ABOUT) + menu_click(CMD_SETTINGS) + shot("settings") +
             press(110, 200) + menu_click(CMD_CHOOSE_SET) + shot("choose_set") + press(440, 290) +
             menu_click(CMD_VIEW_SCORES) + shot("hall_of_fame") + RETURN_CLICK + quit},
        {"help", Start::NEW_GAME, std::string(DISMISS_ABOUT) + pages + quit},
        {"game_over", Start::NO_MORE_MOVES,
         std::string(DISMISS_ABOUT) + click_cell(1, 2) + shot("game_over") + press(340, 200) +
             shot("name_entry") + "type Zoe\n" + shot("name_typed") + press(440, 290) +
             shot("board_after_name_entry") + quit,
         true},
        {"analysis_lost", Start::NEW_GAME, analysis_lost()},
        {"analysis_won", Start::LAST_STONE,
         DISMISS_ABOUT + click_cell(0, 6) + "idle\n" + GAME_OVER_CLICK +
             "idle\ntype Zoe\nkey 13\n" + "analyse\n" + shot("analysis_won") + "key 27\n" + quit},
        {"analysis_in_play", Start::IN_PLAY,
         DISMISS_ABOUT + "analyse\n" + shot("analysis_question") + ANSWER_YES +
             shot("analysis_in_play") + click_at(ANALYSIS_DONE_BUTTON) + quit},
        {"help_missing", Start::NEW_GAME,
         std::string(DISMISS_ABOUT) + help + shot("help_missing_file") + "key 27\n" + quit, false,
         false},
    };
}

// Test names print the case's name, not its bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class ReferenceScreens : public GameDir, public testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        GameDir::SetUp();
        // What a player's folder holds: the bundled sets and the help text.
        for (const char* file : {"lucky.set", "contrast.set", "numbers.set", "instruct.sif"}) {
            std::filesystem::copy_file(std::filesystem::path(VARLO_BINARY_DIR) / "data" / file,
                                       path(file),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        write_bytes(path("hiscore.dat"), filled_hall_of_fame());
    }
};

TEST_P(ReferenceScreens, EachScreenMatchesItsReference) {
    const ScreenCase& c = GetParam();
    switch (c.start) {
        case Start::NEW_GAME:
            break;
        case Start::ONE_PLACEMENT:
            put_saved(one_placement_game());
            break;
        case Start::IN_PLAY:
            put_saved(game_in_play());
            break;
        case Start::NO_MORE_MOVES:
            put_saved(no_more_moves_game());
            break;
        case Start::LAST_STONE:
            put_saved(last_stone_game());
            break;
    }
    if (c.hall_of_fame_open) write_bytes(path("hiscore.dat"), hall_of_fame(0));
    if (!c.help_text) std::filesystem::remove(path("instruct.sif"));
    if (c.others_game) write_bytes(path("theirs.dat"), encode(one_placement_game()));
    const RunResult r = run(c.script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::regex snap_line("^snap (\\S+)\\.png$");
    std::istringstream lines(c.script);
    int screens = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, snap_line)) continue;
        ++screens;
        EXPECT_TRUE(matches_reference(m[1], read_snapshot(path((m[1].str() + ".png").c_str()))));
    }
    EXPECT_GT(screens, 0);
}

INSTANTIATE_TEST_SUITE_P(Game, ReferenceScreens, testing::ValuesIn(screen_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flowtest
