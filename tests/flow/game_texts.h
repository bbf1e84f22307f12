// Every text the game shows, in one table: the texts it prints (checked by
// the runs that print them) and the texts it draws, each with the reference
// screen that shows it and its font and size (checked by game_texts_test).
#pragma once

#include <string>

#include "platform/graphics.h"

namespace flowtest {

// --- printed ----------------------------------------------------------------------
inline const std::string BANNER =
    "Fenjo version 2.1--Nice to meet you.\nExamining your graphics device...\n";
// The adjacent literals join into one string of seven lines, two of them empty. An empty line
// arises where one piece ends in a newline and the next begins with one: before the VGA adapter
// and before the contact line. Moving either newline changes the text, and so do the two spaces
// that indent each of the three conditions.
inline const std::string REQUIREMENTS =
    "This game requires the following environmental conditions:\n"
    "\n  A VGA adapter\n"
    "  A mouse with the appropriate driver\n"
    "  Any stoneset file: *.SET\n"
    "\nContact Quorwell, Inc. for information.\n";
// The 1.3 here is a literal of its own. The header of a saved game carries the same number,
// spelled out separately in flow_test.cpp, where a file marked 1.4 is refused; changing one does
// not change the other. The 2.1 in the banner belongs to Fenjo and is independent of both.
inline const std::string FAREWELL = "Thank you for playing Varlo. (version 1.3)\n";

// --- drawn ------------------------------------------------------------------------
struct DrawnText {
    // Rows are filled by position: screen, text, font, size. The test turns this name into a path
    // with reference_path and reads the picture anew for each row, so many rows may share a
    // screen. The text must have at least one visible pixel, because the search starts from the
    // first lit one. It must also stand on a single line: when it is not found whole, its words
    // are looked for one by one, each at the same height and further right than the last. That is
    // why a wrapped question takes one row for each line.
    const char* screen;  // the reference screen under tests/fixtures/screens/
    const char* text;
    int font, size;
};

// The short names keep the rows of the table narrow. The value goes unchanged through render to
// settextstyle, so it has to be one of the library's own font numbers. The size beside it matters
// as much: this font appears at 4, 5 and 6, and a row with the wrong one gives other pixels, which
// are then not found on the screen.
inline constexpr int SMALL = bgi::SMALL_FONT;
// Used for headings, at size 4 except for the 5 of the name entry's "Congratulations!". The won
// game's message begins with the same word but is in the small font, so font and size have to be
// taken from the screen a row names, not from the wording.
inline constexpr int TRIPLEX = bgi::TRIPLEX_FONT;

// Questions and other window texts stand as the window wraps them.
inline const DrawnText drawn_texts[] = {
    // the board screen
    {"board_opening", "the game of Varlo", TRIPLEX, 4},
    {"board_opening", "score:", TRIPLEX, 4},
    {"board_opening", "Next", SMALL, 6},
    {"board_opening", "stone:", SMALL, 6},
    {"board_opening", "66 varlo", SMALL, 5},
    {"board_opening", "left", SMALL, 5},
    {"bag_view", "Remaining varlo:", TRIPLEX, 4},
    {"bag_view", "Return to game", SMALL, 6},
    // the menus
    {"menu_help", "Help", SMALL, 6},
    {"menu_help", "Game", SMALL, 6},
    {"menu_help", "Options", SMALL, 6},
    {"menu_help", "About varlo...", SMALL, 6},
    {"menu_help", "How to play...", SMALL, 6},
    {"menu_game", "New game", SMALL, 6},
    {"menu_game", "Restart game", SMALL, 6},
    {"menu_game", "See possible moves", SMALL, 6},
    {"menu_game", "Take back a move", SMALL, 6},
    {"menu_game", "Peek into the bag", SMALL, 6},
    {"menu_game", "Quit", SMALL, 6},
    {"menu_options", "Settings...", SMALL, 6},
    {"menu_options", "Choose bitmaps...", SMALL, 6},
    {"menu_options", "View high scores...", SMALL, 6},
    // the about box
    {"about", "Varlo", TRIPLEX, 4},
    {"about", "A game by Dravik", SMALL, 5},
    {"about", "Copyright (c) 1996 Dravik. All rights reserved.", SMALL, 4},
    {"about", "Presented by Quorwell, Inc.", SMALL, 4},
    {"about", "(Click the mouse to continue.)", SMALL, 4},
    // the questions
    {"question_quit", "Really quit?", SMALL, 6},
    {"question_quit", "Yes", SMALL, 6},
    {"question_quit", "No", SMALL, 6},
    {"question_new_game", "Start a new game?", SMALL, 6},
    {"question_restart", "If you start this game over, You", SMALL, 6},
    {"question_restart", "won't get into the hall of fame...", SMALL, 6},
    {"question_restart", "Who cares?", SMALL, 6},
    {"question_restart", "Cancel", SMALL, 6},
    {"question_take_back", "If you take back another move,", SMALL, 6},
    {"question_take_back", "You won't get to the hall of fame...", SMALL, 6},
    {"question_peek", "If you look at the pieces, you", SMALL, 6},
    {"question_peek", "won't get to the hall of fame...", SMALL, 6},
    {"question_other_copy", "Another copy of Varlo has saved a", SMALL, 6},
    {"question_other_copy", "game meanwhile, and only one is", SMALL, 6},
    {"question_other_copy", "kept. Save this one over it?", SMALL, 6},
    // the dialogs
    {"settings", "Cheezy PC speaker noises", SMALL, 6},
    {"settings", "AutoHints", SMALL, 6},
    {"settings", "Ok", SMALL, 6},
    {"choose_set", "Choose a new stoneset:", SMALL, 6},
    {"choose_set", "contrast.set", SMALL, 5},
    {"choose_set", "< Prev", SMALL, 6},
    {"choose_set", "Next >", SMALL, 6},
    {"choose_set", "Ok", SMALL, 6},
    {"choose_set", "Cancel", SMALL, 6},
    {"help_page_1", "Done", SMALL, 6},
    {"help_page_2", "< Prev", SMALL, 6},
    {"help_page_1", "Next >", SMALL, 6},
    {"help_missing_file", "Unable to open file instruct.sif", SMALL, 6},
    {"help_missing_file", "Try reinstalling the game. (press esc)", SMALL, 6},
    {"game_over", "No more moves!", SMALL, 6},
    {"game_over", "Darn!", SMALL, 6},
    {"dialog_game_over_won", "Congratulations... You win!", SMALL, 6},
    {"dialog_game_over_won", "Yaay!", SMALL, 6},
    // the analysis
    {"analysis_question", "Can this game still be won? If you", SMALL, 6},
    {"analysis_question", "ask, you won't get to the hall of", SMALL, 6},
    {"analysis_question", "fame, and the game won't be", SMALL, 6},
    {"analysis_question", "saved when you quit...", SMALL, 6},
    {"analysis_lost", "Deal 807", TRIPLEX, 4},
    {"analysis_lost", "You placed 14 of 72. Your game could still be won", SMALL, 6},
    {"analysis_lost", "until stone 10.", SMALL, 6},
    {"analysis_lost", "Your score", SMALL, 6},
    {"analysis_lost", "Par, with the bag's order known", SMALL, 6},
    {"analysis_lost", "A player who sees what you see", SMALL, 6},
    {"analysis_lost", "Show me", SMALL, 6},
    {"analysis_lost", "Watch my game", SMALL, 6},
    {"analysis_lost", "Done", SMALL, 6},
    {"analysis_won", "Your game", TRIPLEX, 4},
    {"analysis_won", "You won! All 72 stones are on the board.", SMALL, 6},
    {"analysis_won", "Show par", SMALL, 6},
    {"analysis_in_play", "With 10 of 72 stones on the board, your game can", SMALL, 6},
    {"analysis_in_play", "still be won.", SMALL, 6},
    {"analysis_replay_step", "How it could be won", TRIPLEX, 4},
    {"analysis_replay_step", "Go on", SMALL, 6},
    {"analysis_replay_step", "Step", SMALL, 6},
    {"analysis_replay_step", "Leave", SMALL, 6},
    // the hall of fame
    {"name_entry", "Congratulations!", TRIPLEX, 5},
    {"name_entry", "Please type your name and press enter.", SMALL, 5},
    {"name_entry", "Save", SMALL, 6},
    {"hall_of_fame", "Top winners:", TRIPLEX, 4},
    {"hall_of_fame", "High scores:", TRIPLEX, 4},
    {"hall_of_fame", "Name", SMALL, 6},
    {"hall_of_fame", "Date", SMALL, 6},
    {"hall_of_fame", "Quadz", SMALL, 6},
    {"hall_of_fame", "Score", SMALL, 6},
    {"hall_of_fame", "Varlo left", SMALL, 6},
};

}  // namespace flowtest
