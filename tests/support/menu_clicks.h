// The points that pick each command of the game's menus, measured once from
// the real menus as build_menus lays them out, and the script lines that
// click them. For the tests that link the game's flow (varlo_flow).
#pragma once

#include <array>
#include <string>

#include "flow/flow.h"
#include "gui/gui.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "support/screen_points.h"

// The title's and the row's points of every command code; {-1, -1} for a
// code no menu holds. Measured the first time they are asked for, on a fresh
// headless screen that is closed again with the toolkit reset: a test that
// runs the game in-process asks before it sets the game up.
inline const MenuClicks& menu_points(CommandCode code) {
    static const std::array<MenuClicks, CMD_BOARD_CLICK + 1> points = [] {
        std::array<MenuClicks, CMD_BOARD_CLICK + 1> all{};
        headless::start_text("");
        gui_reset_for_tests();
        if (headless::start_graphics()) {
            build_menus();
            for (int code = 0; code <= CMD_BOARD_CLICK; ++code) {
                all[code] = menu_clicks(static_cast<CommandCode>(code));
            }
        }
        bgi::closegraph();
        gui_reset_for_tests();
        return all;
    }();
    return points[static_cast<std::size_t>(code)];
}

inline Point menu_title(CommandCode code) {
    const ScreenPoint p = menu_points(code).title;
    return Point{p.x, p.y};
}
inline Point menu_item(CommandCode code) {
    const ScreenPoint p = menu_points(code).item;
    return Point{p.x, p.y};
}

// The lines that pick the command: its pull-down's title, then its row.
inline std::string menu_click(CommandCode code) {
    return click_at(menu_title(code)) + click_at(menu_item(code));
}
