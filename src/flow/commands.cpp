// The command input: the game's menus and the "Return to game" button, and the
// one wait through which the main loop gets each click or key as a command.
#include <array>
#include <span>

#include "flow/flow.h"
#include "game/play_state.h"
#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/pointer_hints.h"
#include "screens/layout.h"

CommandInput command_input{};

const std::array<MenuCommandName, 11> menu_command_names{{
    {"about", CMD_ABOUT},
    {"how_to_play", CMD_HOW_TO_PLAY},
    {"new_game", CMD_NEW_GAME},
    {"restart", CMD_RESTART},
    {"show_moves", CMD_SHOW_MOVES},
    {"take_back", CMD_TAKE_BACK},
    {"peek_bag", CMD_PEEK_BAG},
    {"quit", CMD_QUIT},
    {"settings", CMD_SETTINGS},
    {"choose_set", CMD_CHOOSE_SET},
    {"view_scores", CMD_VIEW_SCORES},
}};
void (*command_wait_hook)() = nullptr;

namespace {

const std::array<const char*, 4> bar_texts{"Help", "Game", "Options", nullptr};
const std::array<std::int16_t, 3> bar_codes{CMD_MENU_HELP, CMD_MENU_GAME, CMD_MENU_OPTIONS};

const std::array<const char*, 3> help_texts{"About varlo...", "How to play...", nullptr};
const std::array<std::int16_t, 2> help_codes{CMD_ABOUT, CMD_HOW_TO_PLAY};

const std::array<const char*, 9> game_texts{"New game",
                                            "-",
                                            "Restart game",
                                            "See possible moves",
                                            "Take back a move",
                                            "Peek into the bag",
                                            "-",
                                            "Quit",
                                            nullptr};
const std::array<std::int16_t, 8> game_codes{CMD_NEW_GAME,   CMD_NONE,      CMD_RESTART,
                                             CMD_SHOW_MOVES, CMD_TAKE_BACK, CMD_PEEK_BAG,
                                             CMD_NONE,       CMD_QUIT};

const std::array<const char*, 4> options_texts{"Settings...", "Choose bitmaps...",
                                               "View high scores...", nullptr};
const std::array<std::int16_t, 3> options_codes{CMD_SETTINGS, CMD_CHOOSE_SET, CMD_VIEW_SCORES};

// The pull-downs' items and codes, in the order of their titles on the bar.
const std::array<const char* const*, 3> pulldown_texts{help_texts.data(), game_texts.data(),
                                                       options_texts.data()};
const std::array<std::span<const std::int16_t>, 3> pulldown_codes{help_codes, game_codes,
                                                                  options_codes};

// The pull-down that belongs to a menu-bar title's code.
int pulldown_of(int code) {
    switch (code) {
        case CMD_MENU_HELP:
            return command_input.menu_help;
        case CMD_MENU_GAME:
            return command_input.menu_game;
        case CMD_MENU_OPTIONS:
            return command_input.menu_options;
        default:
            return -1;
    }
}

}  // namespace

void build_menus() {
    CommandInput& in = command_input;
    in.menu_bar = static_cast<std::int16_t>(
        menu_add(bar_texts.data(), bar_codes.data(), MENU_BAR, 0, 0, 0, 0));

    std::array<std::int16_t, 3> pulldowns{};
    for (int i = 0; i < 3; ++i) {
        std::int16_t ax = 0;
        std::int16_t ay = 0;
        menu_item_anchor(in.menu_bar, i, ax, ay);
        pulldowns[i] = static_cast<std::int16_t>(
            menu_add(pulldown_texts[i], pulldown_codes[i].data(), MENU_PULLDOWN, ax, ay, 0, 0));
    }
    in.menu_help = pulldowns[0];
    in.menu_game = pulldowns[1];
    in.menu_options = pulldowns[2];

    menu_open(in.menu_bar);

    // For a game pad's d-pad and Start button: the board's cells, and a point
    // on the Game menu's title.
    dos::pointer_hint_board(BOARD_LEFT, BOARD_TOP, CELL_WIDTH, CELL_HEIGHT, BOARD_COLUMNS,
                            BOARD_ROWS);
    const ScreenPoint game_title = menu_clicks(CMD_NEW_GAME).title;
    dos::pointer_hint_menu_title(game_title.x, game_title.y);

    // The button keeps its slot for the whole run; the main loop shows it only
    // over the hall of fame and the bag. Kept on purpose: the blue patch that
    // hiding leaves is painted over by the board screen.
    in.return_button = static_cast<std::int16_t>(button_add(
        "Return to game", RETURN_BUTTON_ID, BUTTON_PUSH, RETURN_BUTTON_X, RETURN_BUTTON_Y));
    button_hide(in.return_button);
}

MenuClicks menu_clicks(CommandCode code) {
    const CommandInput& in = command_input;
    const std::array<int, 3> pulldowns{in.menu_help, in.menu_game, in.menu_options};
    for (int title = 0; title < 3 && code != CMD_NONE; ++title) {
        const std::span<const std::int16_t> codes = pulldown_codes[title];
        for (std::size_t row = 0; row < codes.size(); ++row) {
            if (codes[row] != code) continue;
            return MenuClicks{menu_item_point(in.menu_bar, title),
                              menu_item_point(pulldowns[title], static_cast<int>(row))};
        }
    }
    return MenuClicks{ScreenPoint{-1, -1}, ScreenPoint{-1, -1}};
}

int in_board_area(int x, int y) {
    return (x > BOARD_LEFT && x < BOARD_RIGHT && y > BOARD_TOP && y < BOARD_BOTTOM) ? 1 : 0;
}

void pixel_to_cell(std::int16_t& x, std::int16_t& y) {
    // A position on an inner grid line belongs to the cell right of or below it.
    x = static_cast<std::int16_t>((x - BOARD_LEFT) / CELL_WIDTH);
    y = static_cast<std::int16_t>((y - BOARD_TOP) / CELL_HEIGHT);
}

CommandCode get_command(std::int16_t& x, std::int16_t& y) {
    if (command_wait_hook != nullptr) command_wait_hook();
    const CommandInput& in = command_input;
    int open_pulldown = -1;
    for (int menu : {in.menu_help, in.menu_game, in.menu_options}) {
        if (menu_is_open(menu)) {
            open_pulldown = menu;
        }
    }

    mouse_show();
    bool scan_code_next = false;  // the second code of an extended key
    // The title says a finished game's verdict once its board is on the screen.
    bool first_look = true;
    while (mouse_poll(x, y) == 0) {
        if (first_look) analysis_title_verdict();
        first_look = false;
        if (dos::kbhit()) {
            const int key = dos::getch();
            mouse_hide();
            const bool scan_code = scan_code_next;
            scan_code_next = key == 0;
            if (key == dos::CODE_ESC) {
                // Kept on purpose: an open pull-down stays open; it closes at
                // the next click, and the quit question lies over it and
                // closes first.
                return CMD_QUIT;
            }
            // F7 ends in the code of A: only a key of its own counts.
            if (!scan_code && (key == ANALYSIS_KEY || key == ANALYSIS_KEY - 'a' + 'A')) {
                // The analysis covers the board: a pull-down goes first.
                if (open_pulldown >= 0) menu_close(open_pulldown);
                return CMD_ANALYSIS;
            }
            // Every other key, the two codes of an extended key too, is dropped;
            // so is the key that closed the about box, unless it was Esc or A.
            mouse_show();
        }
    }
    while (mouse_poll(x, y) != 0) {
    }
    mouse_hide();

    // Only the release position counts: a press in the board released on a
    // title opens that title's pull-down.
    if (open_pulldown >= 0) {
        const int code = menu_hit(open_pulldown, x, y);
        menu_close(open_pulldown);
        if (code != CMD_NONE) {
            return static_cast<CommandCode>(code);
        }
    }
    const int title = menu_hit(in.menu_bar, x, y);
    if (title != CMD_NONE) {
        menu_open(pulldown_of(title));
        return static_cast<CommandCode>(title);
    }
    // The return button answers even when this click closed a pull-down.
    if (play_state.view_mode != VIEW_BOARD && button_hit(x, y) == RETURN_BUTTON_ID) {
        return CMD_RETURN;
    }
    // Kept on purpose: a click that closed a pull-down never places a stone.
    if (in_board_area(x, y) && open_pulldown < 0) {
        return CMD_BOARD_CLICK;
    }
    return CMD_NONE;
}
