// The points the tests click on the game's screens, by name, and the script
// lines that click them: a board cell, a point where no command lies (the
// about box's dismissal), a question's two answers, the game-over button,
// "Return to game", and a resting place for the pointer. They are the game's
// own (screens/layout.h); the menus' points are in menu_clicks.h.
#pragma once

#include <string>

#include "screens/layout.h"
#include "support/point.h"

constexpr Point point_of(ScreenPoint p) {
    return Point{p.x, p.y};
}

constexpr Point cell(int column, int row) {
    return point_of(cell_point(column, row));
}

inline std::string click_at(Point p) {
    return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}
inline std::string click_at(ScreenPoint p) {
    return click_at(point_of(p));
}
inline std::string move_to(Point p) {
    return "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}
inline std::string move_to(ScreenPoint p) {
    return move_to(point_of(p));
}
inline std::string click_cell(int column, int row) {
    return click_at(cell(column, row));
}

inline const std::string DISMISS_ABOUT = click_at(QUIET_POINT);
inline const std::string ANSWER_YES = click_at(FIRST_ANSWER);
inline const std::string ANSWER_NO = click_at(SECOND_ANSWER);
inline const std::string GAME_OVER_CLICK = click_at(GAME_OVER_BUTTON);
inline const std::string RETURN_CLICK = click_at(RETURN_TO_GAME);
// Esc and "Yes": a confirmed Quit.
inline const std::string CONFIRMED_QUIT = "key 27\n" + ANSWER_YES;
