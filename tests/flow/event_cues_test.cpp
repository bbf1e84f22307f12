// The cues of the game's events, played through varlo-headless with sound
// on: every tone, its frequency and length in order, as the runner logs them.
#include "flow_support.h"

namespace flowtest {
namespace {

// A game whose next stone (1: colour 0, symbol 0) makes a 4-way at (1, 1):
// colour 0 above and left of it, symbol 0 right of and below it.
SavedGame four_way_game() {
    auto placed = opening();
    placed.push_back({2, 1, 0});
    placed.push_back({4, 0, 1});
    placed.push_back({12, 2, 1});
    placed.push_back({24, 1, 2});
    return make_game(placed, {1, 3}, {1, 1, 1, 1});
}

struct EventCase {
    const char* name;
    SavedGame game;
    std::string script;  // after the about box, before the Quit
    const char* tones;   // "HERTZ MS" a line
};

std::vector<EventCase> event_cases() {
    const std::string darn = GAME_OVER_CLICK;
    return {
        {"placement", one_placement_game(), click_cell(2, 0), "1000 5\n"},
        {"four_way", four_way_game(), click_cell(1, 1), "1000 50\n1500 50\n2000 50\n"},
        {"no_neighbour", one_placement_game(), click_cell(4, 1), "40 200\n"},
        {"mismatch", one_placement_game(), click_cell(5, 2), "40 200\n"},
        {"occupied", one_placement_game(), click_cell(0, 0), "40 200\n"},
        {"take_back_at_the_opening", one_placement_game(),
         menu_click(CMD_TAKE_BACK) + menu_click(CMD_TAKE_BACK), "40 200\n"},
        {"end_of_game_then_a_click", no_more_moves_game(),
         click_cell(1, 2) + darn + click_cell(5, 5), "1000 5\n2000 50\n2000 50\n2000 50\n"},
    };
}

void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.name;
}

class EventCues : public GameDir, public testing::WithParamInterface<EventCase> {};

TEST_P(EventCues, EachEventSoundsItsTones) {
    put_saved(GetParam().game);
    const RunResult r = run(std::string(DISMISS_ABOUT) + GetParam().script + CONFIRMED_QUIT);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.tones, GetParam().tones);
}

INSTANTIATE_TEST_SUITE_P(Events, EventCues, testing::ValuesIn(event_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flowtest
