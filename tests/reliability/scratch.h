// What the reliability tests share: a scratch folder of their own, the
// headless backend with graphics and the toolkit started, and whole files
// written and read as bytes.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/play_state.h"
#include "gui/gui.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"
#include "support/test_files.h"
#include "support/test_sets.h"

namespace reliability {

// Every test runs in a fresh folder with a fresh program: backend, screen,
// toolkit, game and stone set as at start.
class Scratch : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/varlo-reliability-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        dos::file_ops() = dos::default_file_ops();
        restart("");
        bgi::reset_for_tests();
        game = GameState{};
        play_state = PlayState{};
        stone_set = StoneSet{};
        settings = Settings{0, 0};
        ASSERT_EQ(gui_start(), 0);
    }

    void TearDown() override {
        bgi::closegraph();
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(dir_);
    }

    // The backend afresh with a script; the screen stays.
    static void restart(const char* script) {
        headless::start_text(script);
        gui_reset_for_tests();
    }

    std::filesystem::path dir_;
    std::filesystem::path old_dir_;
};

}  // namespace reliability
