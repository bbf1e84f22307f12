// The game's dialogs (about box, settings, game over, stone-set chooser) and
// the paged instructions viewer. Each one is modal: it returns when closed.
#pragma once

#include <array>
#include <cstdint>

// Title, six stones and the credits until a click or a key; the key stays in
// the keyboard buffer for whatever reads keys next.
void about_box();

// The two check boxes for the sound cues and AutoHints; on closing, the
// board's hints follow the new AutoHints setting.
void settings_dialog();

// Announces the end of the game; won is 1 when the bag is empty, 0 when the
// next stone has nowhere to go. The key that closes it stays in the buffer.
void game_over_dialog(int won);
// The top-left corner of its one button ("Yaay!" or "Darn!").
inline constexpr int GAME_OVER_BUTTON_X = 340;
inline constexpr int GAME_OVER_BUTTON_Y = 200;

// Browses the *.set files and makes one the current stone set, or cancels.
// The caller redraws the game screen afterwards.
void choose_stoneset();

// Shows "instruct.sif" page by page until Done, Esc or line feed.
void instructions_viewer();

// --- what the dialogs keep while they are open ------------------------------
inline constexpr int CHOOSER_NAMES = 50;
inline constexpr int CHOOSER_NAME_SIZE = 13;  // 12 characters and a NUL

// The chooser's list of set files, built afresh at every opening.
struct ChooserState {
    std::array<std::array<char, CHOOSER_NAME_SIZE>, CHOOSER_NAMES> names;
    std::int16_t count;    // 1..50 while open
    std::int16_t current;  // the candidate on show
    std::int16_t done;
};
extern ChooserState chooser;

inline constexpr int VIEWER_LINES = 35;
inline constexpr int VIEWER_LINE_SIZE = 100;  // 99 characters and a NUL

// The kept lines of the help text and where the pages start.
struct ViewerState {
    std::array<std::array<char, VIEWER_LINE_SIZE>, VIEWER_LINES> lines;
    std::int16_t line_count;
    std::int16_t page_start;
    std::int16_t previous_start;
    std::int16_t next_start;
    std::int16_t done;
};
extern ViewerState viewer;
