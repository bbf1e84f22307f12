// The main game loop: sets up or resumes a game, then carries out each command
// of the command input until the player confirms Quit; decides when a game
// ends, when the hall of fame is offered and whether the game is saved.
#include <cstdint>
#include <string>

#include "flow/flow.h"
#include "game/game.h"
#include "game/play_state.h"
#include "gui/gui.h"
#include "halloffame/halloffame.h"
#include "platform/deal.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "screens/dialogs.h"
#include "screens/layout.h"
#include "screens/screens.h"

GameLoop game_loop{};

namespace {

// Dialogs opened over the hall of fame or the bag hit-test the whole control
// table, where the "Return to game" button answers with id 1, the id of their
// own first control (the sound check box, "< Prev", "Save"). So while a
// command runs in those views the button is taken out of the hit tests; it
// stays on the screen, and it counts again once the command is done and the
// view is still one that shows it.
class ReturnButtonAside {
public:
    ReturnButtonAside() {
        if (ButtonSlot* slot = return_slot(); slot != nullptr && (slot->flags & BUTTON_SHOWN)) {
            slot->flags = static_cast<std::uint16_t>(slot->flags & ~BUTTON_SHOWN);
            aside_ = true;
        }
    }
    ~ReturnButtonAside() {
        ButtonSlot* slot = return_slot();
        if (aside_ && slot != nullptr && (slot->flags & BUTTON_IN_USE) &&
            play_state.view_mode != VIEW_BOARD) {
            slot->flags = static_cast<std::uint16_t>(slot->flags | BUTTON_SHOWN);
        }
    }
    ReturnButtonAside(const ReturnButtonAside&) = delete;
    ReturnButtonAside& operator=(const ReturnButtonAside&) = delete;

private:
    static ButtonSlot* return_slot() {
        const int index = command_input.return_button;
        return (index >= 0 && index < BUTTON_SLOTS) ? &button_table[index] : nullptr;
    }
    bool aside_ = false;
};

void end_of_game() {
    const bool eligible = play_state.disqualified == 0;
    // From here on the result is the player's: a close of the program before
    // the name entry has stored it still enters it (see end_on_close).
    hof_hold_result(play_state.disqualified);
    beep_click();
    // Kept on purpose: the pause belongs to the loop, so it is there with
    // sound off too.
    dos::delay(100);
    beep_click();
    play_state.in_play = 0;
    game_over_dialog(bag_next() == NO_STONE ? 1 : 0);
    const int lost = hof_enter_name(play_state.disqualified);
    play_state.disqualified = 1;
    // A resumed game that has ended, its result stored, takes its saved game
    // with it: the same ending cannot be played and entered again after a
    // crash or a kill before Quit. One whose result could not be written
    // keeps it, to be played out again, through a Quit or a close too.
    if (game_loop.resumed_on_board == 1 && eligible && lost == 0) {
        remove_resumed_game();
        game_loop.resumed_on_board = 0;
    } else if (game_loop.resumed_on_board == 1 && eligible) {
        game_loop.result_unsaved = 1;
    }
    analysis_after_game();
}

void board_click(std::int16_t x, std::int16_t y) {
    if (play_state.view_mode != VIEW_BOARD) {
        return;
    }
    if (play_state.in_play == 0) {
        beep_no_game();
        return;
    }
    pixel_to_cell(x, y);
    const PlaceCheck check = cell_check(x, y);
    if (check != PLACE_OK) {
        beep_refused(check);
    } else {
        show_hints(0);
        place_stone(x, y);
        draw_stones_left();
        play_state.took_back = 0;
    }
    // Kept on purpose: the end-of-game test runs after a refused click too.
    if (bag_next() != NO_STONE && any_legal_move()) {
        return;
    }
    end_of_game();
}

void take_back() {
    back_to_board();
    if (bag_last_drawn() == NO_STONE) {
        beep_error();
        return;
    }
    // Kept on purpose: one take-back after each placement is free, a second in
    // a row costs the hall of fame.
    if (play_state.in_play == 1 && play_state.disqualified == 0 && play_state.took_back == 1 &&
        ask_yes_no("If you take back another move, You won't get to the hall of fame...",
                   "Who cares?", "Cancel") == 0) {
        return;
    }
    show_hints(0);
    if (take_back_last().stone == NO_STONE) {
        return;
    }
    draw_stones_left();
    analysis_game_changed();
    if (play_state.took_back == 1) {
        play_state.disqualified = 1;
    }
    play_state.took_back = 1;
    // Kept on purpose: a take-back after the end reopens play; the game stays
    // disqualified.
    play_state.in_play = 1;
}

void restart() {
    if (bag_last_drawn() == NO_STONE) {
        return;
    }
    if (play_state.disqualified == 0 &&
        ask_yes_no("If you start this game over, You won't get into the hall of fame...",
                   "Who cares?", "Cancel") == 0) {
        return;
    }
    back_to_board();
    lay_out_game();
    analysis_game_changed();
    play_state.disqualified = 1;
    play_state.in_play = 1;
    game_loop.resumed_on_board = 0;
    // Kept on purpose: took_back stays as it was.
}

void peek_bag() {
    if (play_state.view_mode == VIEW_BAG) {
        return;
    }
    if (play_state.disqualified == 0 &&
        ask_yes_no("If you look at the pieces, you won't get to the hall of fame...", "Who cares?",
                   "Cancel") == 0) {
        return;
    }
    show_bag_contents();
    play_state.disqualified = 1;
    play_state.view_mode = VIEW_BAG;
    button_draw(command_input.return_button);
}

void view_scores() {
    if (play_state.view_mode == VIEW_SCORES) {
        return;
    }
    show_hof_screen();
    play_state.view_mode = VIEW_SCORES;
    button_draw(command_input.return_button);
}

// The part of a confirmed Quit that deals with "savegame.dat". A close, with
// no one to ask, may not ask.
void put_away_game(bool game_goes_on, bool may_ask) {
    if (play_state.in_play != 1 || play_state.disqualified != 0 || bag_last_drawn() == NO_STONE ||
        !game_goes_on) {
        // Kept on purpose: at most one game is ever stored: one not kept takes
        // the earlier with it, the one this copy resumed. A game that another
        // copy of Varlo saved meanwhile is that one's, and stays; so does the
        // resumed one whose ending could not be entered.
        if (game_loop.result_unsaved == 0) remove_resumed_game();
        return;
    }
    // The new game takes the earlier one's place in one rename, once it is
    // on disk, so a crash on the way leaves the one or the other, never none.
    // A save that fails leaves the earlier one, and the player is told.
    // Kept on purpose: with two copies in one folder there is still one saved
    // game; one that another copy of Varlo saved meanwhile is replaced only
    // when the player says so, and a close, with no one to ask, leaves it.
    while (save_game_file() == SAVE_OTHERS_THERE) {
        if (!may_ask) {
            dos::report_not_saved("your game", SAVED_GAME_FILE,
                                  "another copy of Varlo saved its game there meanwhile, "
                                  "and that one is kept");
            return;
        }
        if (ask_yes_no("Another copy of Varlo has saved a game meanwhile, and only one is "
                       "kept. Save this one over it?",
                       "Yes", "No") == 0) {
            // The other's game stays. Had it gone while the question stood
            // (its copy resumed it), this one is saved in the empty place
            // rather than lost; a newer one there is left as the answer says.
            save_game_file();
            return;
        }
        replace_others_game();
    }
}

// New game: the deal that waited behind a saved game, once, else the
// shuffle goes on from the first game's, which gives it no number.
void new_game_with_waiting_deal() {
    if (game_loop.deal_waiting != 1) {
        new_game_setup();
        dos::deal_show(dos::DEAL_NONE);
        return;
    }
    game_loop.deal_waiting = 0;
    dos::srand(dos::deal_state.number);
    new_game_setup();
    dos::deal_show(dos::deal_state.number);
}

// A deal was asked for while a saved game waited: the saved game, the
// player's own unfinished work, is resumed, and the deal follows at New game,
// so that neither is lost without the player choosing it.
void tell_of_waiting_deal() {
    if (!dos::deal_state.requested) return;
    game_loop.deal_waiting = 1;
    const std::string text = "A saved game was waiting: deal " +
                             std::to_string(dos::deal_state.number) + " starts with New game.\n";
    window_notice(text.c_str());
}

void quit() {
    if (ask_yes_no("Really quit?", "Yes", "No") == 0) {
        return;
    }
    // Kept on purpose: an eligible game is offered to the hall of fame as an
    // unfinished game; resumed and finished later, it is offered again, and
    // both entries stay.
    if (play_state.in_play == 1) {
        hof_enter_name(play_state.disqualified);
    }
    put_away_game(true, true);
    game_loop.quit = 1;
}

}  // namespace

void new_game_setup() {
    game_loop.resumed_on_board = 0;
    game_loop.result_unsaved = 0;
    deal_new_game();
    analysis_new_deal();
    play_state.in_play = 1;
    play_state.disqualified = 0;
    play_state.took_back = 0;
}

void show_hof_screen() {
    bgi::setcolor(bgi::BLACK);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
    bgi::bar(0, PLAY_AREA_TOP, 639, 479);
    hof_show();
}

void back_to_board() {
    if (play_state.view_mode != VIEW_BOARD) {
        // Hidden first, so it leaves every hit test; the board paints over the
        // blue patch that hiding leaves.
        button_hide(command_input.return_button);
        redraw_game();
    }
}

void run_command(CommandCode code, std::int16_t x, std::int16_t y) {
    const ReturnButtonAside aside;
    switch (code) {
        case CMD_BOARD_CLICK:
            board_click(x, y);
            break;
        case CMD_NEW_GAME:
            // Kept on purpose: nothing is saved, deleted or offered for the
            // game given up.
            if (ask_yes_no("Start a new game?\n", "Yes", "No") != 0) {
                back_to_board();
                new_game_with_waiting_deal();
            }
            break;
        case CMD_RESTART:
            restart();
            break;
        case CMD_TAKE_BACK:
            take_back();
            break;
        case CMD_PEEK_BAG:
            peek_bag();
            break;
        case CMD_VIEW_SCORES:
            view_scores();
            break;
        case CMD_RETURN:
            back_to_board();
            break;
        case CMD_SHOW_MOVES:
            back_to_board();
            show_hints(1);  // kept on purpose: never disqualifies
            break;
        case CMD_CHOOSE_SET:
            back_to_board();
            choose_stoneset();
            redraw_game();
            break;
        case CMD_ABOUT:
            about_box();
            break;
        case CMD_HOW_TO_PLAY:
            instructions_viewer();
            break;
        case CMD_SETTINGS:
            settings_dialog();
            break;
        case CMD_QUIT:
            quit();
            break;
        case CMD_ANALYSIS:
            analysis_command();
            break;
        default:
            break;  // CMD_NONE and the titles, whose pull-down is already open
    }
}

int run_game() {
    play_state.in_play = 1;
    play_state.disqualified = 0;
    draw_board_screen();
    about_box();

    saved_game_seen = SavedGameSeen{};
    // Kept on purpose: a resumed game is not deleted: should it end without a
    // Quit, it is resumed again at the next start.
    dos::File file = dos::File::open(SAVED_GAME_FILE, "rb");
    if (file) {
        const int result = restore_game(file);
        file.close();
        if (result != 0) {
            // A file that could not be read just now (an I/O error) may be a
            // good game: it stays for the next start; a damaged one goes.
            if (!file.read_failed()) dos::remove_file(SAVED_GAME_FILE);
            new_game_setup();
            dos::deal_show(dos::deal_state.seed);
        } else {
            play_state.in_play = 1;
            play_state.disqualified = 0;
            game_loop.resumed_on_board = 1;
            analysis_new_deal();
            tell_of_waiting_deal();
        }
    } else {
        new_game_setup();
        dos::deal_show(dos::deal_state.seed);  // the first shuffle after the seed
    }
    game_loop.game_ready = 1;

    game_loop.quit = 0;
    while (game_loop.quit == 0) {
        std::int16_t x = 0;
        std::int16_t y = 0;
        const CommandCode code = get_command(x, y);
        run_command(code, x, y);
    }
    return 0;
}

void end_on_close() {
    // The window the close came in (a question, the game-over dialog, the
    // name entry) goes first, so that the notice of a failed write can show.
    if (window_is_open()) window_close();
    if (game_loop.game_ready == 1 && game_loop.quit == 0) {
        // A close during the zoom or the cue of a placement finds the
        // placement whole (see place_stone): the game is saved with it.
        // A game that has ended and earned its place is entered, under the
        // name typed so far. Kept on purpose: one still going on is saved and
        // not offered, as it will be when it is resumed and ends.
        if (hof_store_held_result() != 0 && game_loop.resumed_on_board == 1)
            game_loop.result_unsaved = 1;
        hof_tell_failed_insert();
        // A game that has just ended (closed during its end cues) is not kept.
        const bool goes_on = bag_next() != NO_STONE && any_legal_move() != 0;
        put_away_game(goes_on, false);
        game_loop.quit = 1;
    }
    bgi::restorecrtmode();
    bgi::closegraph();
    dos::puts(FAREWELL_TEXT);
}
