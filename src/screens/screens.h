// The game's screens: stone sets and every drawing done with stone pictures,
// the board screen with its side panels, the bag view, the sound cues, and
// the game's changes shown as the rules make them. The dialogs and the
// instructions viewer are in dialogs.h.
#pragma once

#include <array>
#include <cstdint>

#include "game/game.h"

// --- settings -----------------------------------------------------------------
// Changed only by the settings dialog; every run starts with sound on and
// AutoHints off.
struct Settings {
    std::int16_t sound_on;
    std::int16_t auto_hints;
};
extern Settings settings;

// --- stone sets (stoneset.cpp) ------------------------------------------------
inline constexpr int STONE_PICTURES = 36;
inline constexpr int PICTURE_WIDTH = 44;
inline constexpr int PICTURE_HEIGHT = 49;
inline constexpr int PICTURE_BYTES = 1182;  // imagesize of 44 x 49
inline constexpr int SET_FILE_BYTES = STONE_PICTURES * PICTURE_BYTES;
inline constexpr int SET_NAME_SIZE = 13;  // 12 characters and a NUL

// One picture in the planar layout putimage takes, as the set file holds it.
using StonePicture = std::array<std::uint8_t, PICTURE_BYTES>;

// The current stone set: picture k shows colour k / 6 with symbol k mod 6.
struct StoneSet {
    std::array<std::array<std::uint8_t, PICTURE_BYTES>, STONE_PICTURES> pictures;
    char file_name[SET_NAME_SIZE];  // the set in force, no directory part
};
extern StoneSet stone_set;

// Reads the 36 pictures of a set file (a short file: what it holds); 0, or
// -1 when it cannot be opened. file_name is left alone.
int stoneset_load(const char* path);
// "lucky.set", else the first *.set the directory search finds; 0 or -1.
int stoneset_pick_initial();

// --- drawing with stone pictures (stone_drawing.cpp) ------------------------
// Cell (c, r) means its 44 x 49 picture area from (cell_left(c), cell_top(r))
// (screens/layout.h), for any c and r.
void stone_draw_cell(int picture, int column, int row);
void stone_draw_at(int picture, int x, int y);
// Fill the picture area with the current fill.
void cell_erase(int column, int row);
void stone_erase_at(int x, int y);
// A fine black grid over the cell; only odd-odd pixels keep their colour.
void cell_hatch(int column, int row);
// Squares running out from the cell's centre, drawn and removed by XOR.
void cell_zoom(int column, int row);
// A light red arrow coming from the upper left into the cell.
void cell_arrow(int column, int row);

// --- the board screen (board_screen.cpp, hints.cpp, bag_view.cpp) ------------
struct BoardScreen {
    std::int16_t hints_shown;  // 1 while hint hatching is on the board
    std::int16_t score_shown;  // the number draw_score drew last
};
extern BoardScreen board_screen;

// The empty board screen: title, score label, grid, next-stone labels.
void draw_board_screen();
// The score as the rules hold it, over the number shown before.
void draw_score();
// Every stone on the board in its cell.
void draw_board_stones();
// The next stone and the count left; hints too with AutoHints on.
void draw_stones_left();
// One crossed box per 4-way of the game.
void draw_quad_tally();
// The zoom on a 4-way's cell, then the tally with the new count.
void animate_quad(int column, int row);
// 1: hatch an image of the next stone into every legal cell; 0: clear them.
void show_hints(int on);
// The whole board screen again from the game's state.
void redraw_game();
// All 72 stones in bag order, those already drawn hatched, the next one
// pointed at.
void show_bag_contents();

// --- the game's changes, made and shown (board_changes.cpp) -----------------------
// The next stone into a cell that passed cell_check, as the player sees it:
// the rules place it (make_placement), then its picture goes into the cell
// with its cue (for a 4-way the zoom, the tally and the fanfare) and the
// score is redrawn. Answers what the rules did.
Placement place_stone(int column, int row);
// The placement made last, taken back (undo_placement) and erased from its
// cell, with the score and, for a 4-way, the tally redrawn. Answers what was
// taken back: NO_STONE, and nothing changed, while only the opening is out.
Placement take_back_last();
// A game from the start of its bag (begin_game) on a fresh board screen: the
// score, the opening six, the tally and the stones-left panel. Restart
// replays the same bag.
void lay_out_game();
// A new game: the bag shuffled, then laid out.
void deal_new_game();

// --- sound cues (sound_cues.cpp) -------------------------------------------------
// Silent while settings.sound_on is 0.
void beep_place();
void fanfare_quad();
void beep_error();
// The same buzz whatever the refusal code.
void beep_refused(int code);
void beep_click();
void beep_no_game();
