// What the rules' and the screens' tests start from: the headless backend on
// a fresh screen in graphics mode, and the rules, settings, board screen and
// play state as at program start.
#pragma once

#include <gtest/gtest.h>

#include "game/game.h"
#include "game/play_state.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"

class FreshGameTest : public testing::Test {
protected:
    void SetUp() override {
        headless::start_text("");
        ASSERT_TRUE(headless::start_graphics());
        game = GameState{};
        board_clear();
        settings = Settings{1, 0};
        board_screen = BoardScreen{};
        play_state = PlayState{};
    }
};
