// Where things lie on the game's screen: the menu bar above the play area,
// the board's grid of cells, the side panel right of it, the "Return to game"
// button, and the points where a click hits each of them, the analysis's
// buttons too. The screens draw by these, the command input and the pad's
// hints read clicks by them, and the tests, the tools and the runner's
// --points take them from here.
#pragma once

#include "game/game.h"
#include "gui/gui.h"
#include "screens/analysis_view.h"
#include "screens/dialogs.h"

// The menu bar covers y 0 .. MENU_BAR_HEIGHT; the play area is everything
// from PLAY_AREA_TOP down.
inline constexpr int MENU_BAR_HEIGHT = MENU_ITEM_HEIGHT;
inline constexpr int PLAY_AREA_TOP = 24;

// The board's grid: lines every CELL_WIDTH and CELL_HEIGHT pixels from
// (BOARD_LEFT, BOARD_TOP) to (BOARD_RIGHT, BOARD_BOTTOM).
inline constexpr int BOARD_LEFT = 10;
inline constexpr int BOARD_TOP = 60;
inline constexpr int CELL_WIDTH = 45;
inline constexpr int CELL_HEIGHT = 50;
inline constexpr int BOARD_RIGHT = BOARD_LEFT + CELL_WIDTH * BOARD_COLUMNS;
inline constexpr int BOARD_BOTTOM = BOARD_TOP + CELL_HEIGHT * BOARD_ROWS;

// A cell's picture area starts one pixel inside its grid lines; for any
// column and row, also outside the board (the bag view, the help pages).
constexpr int cell_left(int column) {
    return BOARD_LEFT + 1 + CELL_WIDTH * column;
}
constexpr int cell_top(int row) {
    return BOARD_TOP + 1 + CELL_HEIGHT * row;
}

// Above the board: the title, and the score's label ending where the score
// begins.
inline constexpr int TITLE_X = 10;
inline constexpr int TITLE_Y = PLAY_AREA_TOP;
inline constexpr int SCORE_X = 520;
inline constexpr int SCORE_Y = PLAY_AREA_TOP;

// The side panel: "Next" and "stone:", the next stone's picture, the count
// of stones left over "left", and the 4-way tally's area.
inline constexpr int PANEL_X = 570;
inline constexpr int NEXT_LABEL_Y = 60;
inline constexpr int NEXT_LABEL_SECOND_Y = 70;
inline constexpr int NEXT_Y = 90;
inline constexpr int LEFT_Y = 150;
inline constexpr int LEFT_SECOND_Y = 160;
inline constexpr int LEFT_BOTTOM = 170;
inline constexpr int TALLY_X = 560;
inline constexpr int TALLY_Y = 200;
inline constexpr int TALLY_BOTTOM = 400;

// The "Return to game" button's top-left corner, over the hall of fame and
// the bag.
inline constexpr int RETURN_BUTTON_X = 450;
inline constexpr int RETURN_BUTTON_Y = 440;

// --- where a click hits ------------------------------------------------------
// The middle of a cell's picture area.
constexpr ScreenPoint cell_point(int column, int row) {
    return ScreenPoint{static_cast<std::int16_t>(cell_left(column) + 22),
                       static_cast<std::int16_t>(cell_top(row) + 24)};
}
// A point of the tally's area, which holds no control: a click there does
// nothing but close what waits for any click (the about box, a pull-down).
inline constexpr ScreenPoint QUIET_POINT{600, 300};
// The play area's bottom right corner, which no dialog reaches: a pointer
// rests there without standing on anything.
inline constexpr ScreenPoint POINTER_REST{630, 470};
// Inside a question's first and second answers (ask_yes_no's buttons), the
// game-over dialog's button, and "Return to game".
inline constexpr ScreenPoint FIRST_ANSWER{YES_NO_FIRST_X + 5, YES_NO_BUTTONS_Y + 10};
inline constexpr ScreenPoint SECOND_ANSWER{YES_NO_SECOND_X + 5, YES_NO_BUTTONS_Y + 10};
inline constexpr ScreenPoint GAME_OVER_BUTTON{GAME_OVER_BUTTON_X + 5, GAME_OVER_BUTTON_Y + 10};
inline constexpr ScreenPoint RETURN_TO_GAME{RETURN_BUTTON_X + 10, RETURN_BUTTON_Y + 10};
// Inside the analysis view's buttons ("Show me" or "Show par", "Watch my
// game", "Done") and its replay's ("Pause", "Go on" or "Again"; "Step";
// "Leave").
inline constexpr ScreenPoint SHOW_ME_BUTTON{ANALYSIS_SHOW_X + 5, ANALYSIS_BUTTONS_Y + 10};
inline constexpr ScreenPoint WATCH_BUTTON{ANALYSIS_WATCH_X + 5, ANALYSIS_BUTTONS_Y + 10};
inline constexpr ScreenPoint ANALYSIS_DONE_BUTTON{ANALYSIS_DONE_X + 5, ANALYSIS_BUTTONS_Y + 10};
inline constexpr ScreenPoint REPLAY_PAUSE_BUTTON{REPLAY_BUTTONS_X + 5, REPLAY_TOGGLE_Y + 10};
inline constexpr ScreenPoint REPLAY_STEP_BUTTON{REPLAY_BUTTONS_X + 5, REPLAY_STEP_Y + 10};
inline constexpr ScreenPoint REPLAY_LEAVE_BUTTON{REPLAY_BUTTONS_X + 5, REPLAY_LEAVE_Y + 10};
