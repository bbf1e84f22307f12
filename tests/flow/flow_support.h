// What the game-flow tests share: the menus' geometry, the clicks that
// answer questions, and a game folder with a stone set and a hall of fame in
// which the headless runner plays a script.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "flow/flow.h"
#include "game/game.h"
#include "game/play_state.h"
#include "gui/gui.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"
#include "support/game_folder.h"
#include "support/headless_run.h"
#include "support/reference_screen.h"
#include "support/saved_games.h"
#include "support/test_files.h"
#include "support/test_sets.h"

namespace flowtest {

// The centre of a board cell's picture, and a pixel well inside it.
inline int cell_x(int column) {
    return 11 + 45 * column + 22;
}
inline int cell_y(int row) {
    return 61 + 50 * row + 24;
}

// Where the menus lie, as build_menus lays them out (measured in-process).
struct MenuGeometry {
    std::array<int, 3> title_x;  // a point on each title: Help, Game, Options
    std::array<int, 3> pull_x;   // a point inside each pull-down's items
    int first_item_y;            // the middle of a pull-down's first item
};
MenuGeometry menu_geometry();

// The lines that click a menu's item: 0 Help, 1 Game, 2 Options.
inline std::string menu_click(int menu, int item) {
    const MenuGeometry m = menu_geometry();
    std::ostringstream s;
    s << "click " << m.title_x[menu] << " 10\n"
      << "click " << m.pull_x[menu] << " " << m.first_item_y + 21 * item << "\n";
    return s.str();
}

// Game menu items and Options items by their place.
enum GameItem { NEW_GAME = 0, RESTART = 2, SHOW_MOVES = 3, TAKE_BACK = 4, PEEK = 5, QUIT = 7 };
enum OptionsItem { SETTINGS = 0, CHOOSE_SET = 1, VIEW_SCORES = 2 };

// The first and the second answer of a question (ask_yes_no's buttons).
inline constexpr const char* ANSWER_YES = "click 115 210\n";
inline constexpr const char* ANSWER_NO = "click 325 210\n";
// A click where no command lies, which closes the about box at start.
inline constexpr const char* DISMISS_ABOUT = "click 600 300\n";
// A click on the "Return to game" button.
inline constexpr const char* RETURN_CLICK = "click 460 450\n";
// Esc and "Yes": a confirmed Quit.
inline const std::string CONFIRMED_QUIT = std::string("key 27\n") + ANSWER_YES;

// A snapshot once the program waits for the pointer again: the move before it
// is seen only by a poll of the pointer, which no key test or pause makes.
inline std::string shot(const std::string& name) {
    return "move 630 470\nsnap " + name + ".png\n";
}

inline std::string click_cell(int column, int row) {
    return "click " + std::to_string(cell_x(column)) + " " + std::to_string(cell_y(row)) + "\n";
}

using Snapshot = Picture;

// A game folder with a stone set and a hall of fame; run() plays a script
// there with varlo-headless.
class GameDir : public testing::Test {
protected:
    void SetUp() override;

    RunResult run(const std::string& script);
    std::filesystem::path path(const char* name) const { return dir_ / name; }
    bool exists(const char* name) const { return std::filesystem::exists(dir_ / name); }
    void put_saved(const SavedGame& g) { write_bytes(path("savegame.dat"), encode(g)); }
    // The saved game as the file holds it, decoded field by field.
    SavedGame saved() const;
    Snapshot snap(const char* name) const { return read_snapshot(path(name)); }

    GameFolder folder_{"flow"};
    std::filesystem::path dir_ = folder_.dir();
};

// The whole game in-process in a game folder of its own, entered: graphics,
// the toolkit and a stone set started as the game starts them, and a game in
// progress (with its take-back flag set) that a rejected file must leave alone.
class LiveGameTest : public testing::Test {
protected:
    void SetUp() override {
        dos::file_ops() = dos::default_file_ops();
        write_bytes("lucky.set", solid_set(0));
        write_bytes("other.set", solid_set(5));

        headless::start_text("");
        bgi::reset_for_tests();
        gui_reset_for_tests();
        game = GameState{};
        play_state = PlayState{};
        stone_set = StoneSet{};
        ASSERT_EQ(gui_start(), 0);
        ASSERT_EQ(stoneset_pick_initial(), 0);
        deal_new_game();
        play_state.took_back = 1;
    }

    void TearDown() override {
        dos::file_ops() = dos::default_file_ops();
        bgi::closegraph();
    }

    static int restore_bytes(const Bytes& bytes) {
        write_bytes("savegame.dat", bytes);
        dos::File file = dos::File::open("savegame.dat", "rb");
        EXPECT_TRUE(file.is_open());
        return restore_game(file);
    }

    GameFolder folder_{"flow-live", GameFolder::ENTER};
};

}  // namespace flowtest
