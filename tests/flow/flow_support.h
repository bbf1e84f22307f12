// What the game-flow tests share: a snapshot line, and a game folder with a
// stone set and a hall of fame in which the headless runner plays a script.
// The points they click are tests/support's (screen_points.h, menu_clicks.h).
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
#include "support/menu_clicks.h"
#include "support/reference_screen.h"
#include "support/saved_games.h"
#include "support/screen_points.h"
#include "support/test_files.h"
#include "support/test_sets.h"

namespace flowtest {

// Deal 807 as a player who takes the most points now plays it: eight stones,
// then the next fits nowhere, 14 on the board; it could still be won until
// stone 10.
inline constexpr int GREEDY_807[][2] = {{1, 0}, {7, 4}, {2, 0},  {1, 1},
                                        {3, 0}, {1, 2}, {10, 0}, {9, 0}};

// A snapshot once the program waits for the pointer again: the move before it
// is seen only by a poll of the pointer, which no key test or pause makes.
inline std::string shot(const std::string& name) {
    return move_to(POINTER_REST) + "snap " + name + ".png\n";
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
