// varlo-points: prints the points that scripts for varlo-headless click, for
// the scripts that cannot read the game's layout header. One point a line,
// "NAME X Y": the middle of cell (0, 0) followed by a cell's width and height
// ("cell X Y WIDTH HEIGHT"), the board's grid lines ("board LEFT TOP RIGHT
// BOTTOM", for scripts that look at the board's pixels), the point where no
// command lies, the pointer's resting place, a question's two answers, the
// game-over button, "Return to game", the analysis view's and its replay's
// buttons, and for each menu command its title's and its row's points
// ("menu_NAME TITLE_X TITLE_Y ROW_X ROW_Y"), the menus laid out by
// build_menus on a headless screen. The browser tests read them too
// (tests/web/points.js).
//
//     varlo-points
#include <cstdio>

#include "../common/standard_options.h"
#include "flow/flow.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "screens/layout.h"

namespace {

void print_point(const char* name, ScreenPoint p) {
    std::printf("%s %d %d\n", name, p.x, p.y);
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* usage = "usage: varlo-points\n";
    if (tools::answer_standard_option(argc, argv, "varlo-points", usage)) return 0;
    if (argc != 1) {
        std::fputs(usage, stderr);
        return 2;
    }
    headless::start_text("");
    if (!headless::start_graphics()) {
        std::fprintf(stderr, "varlo-points: the graphics library did not start\n");
        return 1;
    }
    build_menus();

    const ScreenPoint first_cell = cell_point(0, 0);
    std::printf("cell %d %d %d %d\n", first_cell.x, first_cell.y, CELL_WIDTH, CELL_HEIGHT);
    std::printf("board %d %d %d %d\n", BOARD_LEFT, BOARD_TOP, BOARD_RIGHT, BOARD_BOTTOM);
    print_point("quiet", QUIET_POINT);
    print_point("rest", POINTER_REST);
    print_point("first_answer", FIRST_ANSWER);
    print_point("second_answer", SECOND_ANSWER);
    print_point("game_over", GAME_OVER_BUTTON);
    print_point("return", RETURN_TO_GAME);
    print_point("show_me", SHOW_ME_BUTTON);
    print_point("watch", WATCH_BUTTON);
    print_point("analysis_done", ANALYSIS_DONE_BUTTON);
    print_point("replay_pause", REPLAY_PAUSE_BUTTON);
    print_point("replay_step", REPLAY_STEP_BUTTON);
    print_point("replay_leave", REPLAY_LEAVE_BUTTON);
    for (const MenuCommandName& command : menu_command_names) {
        const MenuClicks clicks = menu_clicks(command.code);
        std::printf("menu_%s %d %d %d %d\n", command.name, clicks.title.x, clicks.title.y,
                    clicks.item.x, clicks.item.y);
    }
    bgi::closegraph();
    return std::fflush(stdout) == 0 ? 0 : 1;
}
