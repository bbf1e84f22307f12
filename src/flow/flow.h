// The game flow: start-up and shutdown, the main game loop with its commands,
// the command input with the game's menus, and the saved game "savegame.dat".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/game.h"
#include "gui/gui.h"
#include "platform/files.h"

namespace dos {
class File;
class ReplaceFile;
}  // namespace dos

// --- command input and menus ---------------------------------------------------
// What a click or a key means to the main loop.
enum CommandCode : std::int16_t {
    CMD_NONE = 0,
    CMD_MENU_HELP = 1,
    CMD_MENU_GAME = 2,
    CMD_MENU_OPTIONS = 3,
    CMD_ABOUT = 4,
    CMD_NEW_GAME = 6,
    CMD_VIEW_SCORES = 7,
    CMD_QUIT = 8,
    CMD_SHOW_MOVES = 9,
    CMD_RESTART = 10,
    CMD_TAKE_BACK = 11,
    CMD_PEEK_BAG = 12,
    CMD_CHOOSE_SET = 13,
    CMD_HOW_TO_PLAY = 14,
    CMD_SETTINGS = 15,
    CMD_RETURN = 16,
    CMD_BOARD_CLICK = 17,
    CMD_ANALYSIS = 18,  // the A key: can the game still be won, and how?
};

// The key that opens the analysis, either case.
inline constexpr int ANALYSIS_KEY = 'a';

// The handles build_menus keeps for the whole run.
struct CommandInput {
    std::int16_t menu_bar;
    std::int16_t menu_help;
    std::int16_t menu_game;
    std::int16_t menu_options;
    std::int16_t return_button;  // the "Return to game" button's slot
};
extern CommandInput command_input;

// The id the "Return to game" button answers button_hit with.
inline constexpr int RETURN_BUTTON_ID = 1;

// Creates the menu bar, its three pull-downs and the hidden "Return to game"
// button; draws the bar. Once, after the screen was cleared.
void build_menus();
// Waits for the next click or Esc; x and y get the release position.
CommandCode get_command(std::int16_t& x, std::int16_t& y);
// For tests: called as get_command begins, when the game rests between commands
// (the long random-play test checks the game's invariants there). nullptr in play.
extern void (*command_wait_hook)();
// Where clicks pick a command of the menus, once build_menus has made them:
// on the title of the pull-down that holds it, then on its row there. Both
// {-1, -1} for a code that no pull-down holds.
struct MenuClicks {
    ScreenPoint title;
    ScreenPoint item;
};
MenuClicks menu_clicks(CommandCode code);
// The menu commands by the names scripts call them ("new_game", "settings").
struct MenuCommandName {
    const char* name;
    CommandCode code;
};
extern const std::array<MenuCommandName, 11> menu_command_names;
// 1 strictly inside the board grid: 10 < x < 550 and 60 < y < 460.
int in_board_area(int x, int y);
// A position in the board area becomes its column and row.
void pixel_to_cell(std::int16_t& x, std::int16_t& y);

// --- the main loop -----------------------------------------------------------------
// The loop's own bookkeeping besides the PlayState (game/play_state.h).
struct GameLoop {
    std::int16_t quit;              // set by a confirmed Quit; run_game then returns
    std::int16_t game_ready;        // 1 once a game is set up or resumed
    std::int16_t resumed_on_board;  // 1 while the game on the board is the one resumed
    std::int16_t deal_waiting;      // 1: a saved game came before the deal asked for,
                                    // which the next New game deals
    std::int16_t verdict_due;       // 1: a game has ended and the title is yet to say
                                    // its verdict
    std::int16_t result_unsaved;    // 1: the game resumed on the board has ended and its
                                    // result could not be written: its saved game stays
};
extern GameLoop game_loop;

// Plays until the player confirms Quit.
int run_game();
void new_game_setup();
void show_hof_screen();
void back_to_board();
// Carries out one command of get_command (a board click at x, y).
void run_command(CommandCode code, std::int16_t x, std::int16_t y);
// What a closed window or a termination signal does: the end of a confirmed
// Quit without the question: a game going on is saved, a result in the
// game-over dialog or the name entry is entered; then the farewell.
void end_on_close();

// --- the analysis (analysis_command.cpp) --------------------------------------------
// A game was dealt or resumed: the analysis is of its bag now, and the title
// has no verdict.
void analysis_new_deal();
// One slice of what the analysis works out ahead while the player thinks
// (the platform's idle work): the deal's par, then the person-like player's
// game. True while some is left.
bool analysis_idle_work();
// A game has ended: the title is to say its verdict and the key to the
// analysis, once the command input has its board on the screen.
void analysis_after_game();
// The command input's first look: a game that has ended gets its verdict
// (its game walked back until it could still be won) into the title.
void analysis_title_verdict();
// The game on the board changed after its end (a take-back, a restart): the
// verdict goes from the title.
void analysis_game_changed();
// The A key: during play, once the question is answered yes (no question for
// a game already out of the hall of fame), the verdict of the game in
// progress; after the end, the finished game's analysis.
void analysis_command();

// --- start-up and shutdown ---------------------------------------------------------
[[noreturn]] void show_requirements_and_exit();
inline constexpr const char* FAREWELL_TEXT = "Thank you for playing Varlo. (version 1.3)";

// --- the saved game ----------------------------------------------------------------
inline constexpr const char* SAVED_GAME_FILE = "savegame.dat";
inline constexpr std::size_t SAVED_GAME_SIZE = 526;
inline constexpr std::size_t SAVED_GAME_HEADER_SIZE = 23;
inline constexpr std::size_t SAVED_GAME_NAME_SIZE = 13;
// "Varlo 1.3 saved game.", the byte 0x1A and a NUL.
extern const std::array<char, SAVED_GAME_HEADER_SIZE> saved_game_header;

// The contents of "savegame.dat", field by field.
struct SavedGame {
    std::array<char, SAVED_GAME_NAME_SIZE> set_name;
    Board board;
    std::array<StoneId, STONE_COUNT> bag;
    std::int16_t position;
    std::int16_t score;
    std::array<std::int16_t, STONE_COUNT> points;
    std::int16_t count;
    std::int16_t quad_count;
    std::int16_t took_back;
};

// The whole file's 526 bytes, header included.
void saved_game_encode(const SavedGame& saved, std::span<std::uint8_t, SAVED_GAME_SIZE> out);
// The fields of a whole file's bytes; the header is not looked at.
SavedGame saved_game_decode(std::span<const std::uint8_t, SAVED_GAME_SIZE> bytes);
// Whether a read game can be resumed without harm: a consistent board, bag,
// history and score, as only save_game writes them.
bool saved_game_valid(const SavedGame& saved);
// Whether the stored set name is a bare "*.set" name of this directory.
bool saved_set_name_safe(std::span<const char, SAVED_GAME_NAME_SIZE> name);

// Writes the game in progress: 0 when all ten blocks were written, else 1.
int save_game(dos::ReplaceFile& file);
// save_game_file's answers.
inline constexpr int SAVE_DONE = 0;
inline constexpr int SAVE_FAILED = -1;
inline constexpr int SAVE_OTHERS_THERE = 1;
// Puts the game in progress into "savegame.dat" in place of the earlier one,
// once it is whole on disk: SAVE_DONE. When that fails the earlier file stays
// as it was, and the player is told on standard error and in a one-second
// notice ("Could not save your game: the disk is full."): SAVE_FAILED. When
// the name holds a whole game that this copy did not see there (another copy
// of Varlo saved it since), nothing is written: SAVE_OTHERS_THERE, until
// replace_others_game says this game may take its place.
int save_game_file();
// The other copy's game that save_game_file last found becomes the one this
// copy's next save may replace: the player chose to keep this game.
void replace_others_game();
// Resumes the game in file: 0 when it was read whole and holds a game that
// can go on; 1 otherwise, with nothing of the file taken over. Whatever
// stays at the name is remembered as this copy saw it (see SavedGameSeen).
int restore_game(dos::File& file);
// "savegame.dat" as this copy last saw it, so that it never removes, or
// replaces unasked, a game another copy of Varlo saved there since: the
// file it found at its start (the game it resumed, or one that could not be
// read just then and stays), or none. run_game starts with none; a test
// resets it by assigning a fresh value.
struct SavedGameSeen {
    bool file;     // a file was there: identity says which
    bool read;     // bytes holds its 526 bytes as they were read
    bool resumed;  // it is the game this copy resumed, still its own to remove
    dos::FileStatus identity;
    std::array<std::uint8_t, SAVED_GAME_SIZE> bytes;
};
extern SavedGameSeen saved_game_seen;
// Removes "savegame.dat" when it is still the game this copy resumed (the
// same device, inode, size and bytes as they were read), never a game that
// another copy of the game saved there since: 0 when removed, 1 when left.
int remove_resumed_game();
