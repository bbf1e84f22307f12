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

namespace reliability {


// A whole stone set whose picture k is striped in colours of k and shift,
// padding bits and slack 0, as getimage writes them.
inline Bytes striped_set(int shift) {
    Bytes bytes;
    for (int k = 0; k < 36; ++k) {
        for (int v : {43, 0, 48, 0}) bytes.push_back(static_cast<std::uint8_t>(v));
        for (int row = 0; row < 49; ++row) {
            const int colour = 1 + (k + shift + row / 7) % 15;
            for (int plane = 3; plane >= 0; --plane) {
                const bool on = ((colour >> plane) & 1) != 0;
                for (int b = 0; b < 5; ++b) bytes.push_back(on ? 0xFF : 0x00);
                bytes.push_back(on ? 0xF0 : 0x00);
            }
        }
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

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
