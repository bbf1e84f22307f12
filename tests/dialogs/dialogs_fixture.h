// What every dialog test starts from: a fresh temporary directory as the
// current one, the headless backend fed a script, graphics running, the
// toolkit's tables empty and the settings as at program start.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "screens/dialogs.h"
#include "screens/screens.h"
#include "support/game_folder.h"
#include "support/reference_screen.h"
#include "support/test_files.h"
#include "support/test_screen.h"
#include "support/test_sets.h"

// The slot of the control with this id, -1 when there is none.
inline int slot_of(int id) {
    for (int slot = 0; slot < BUTTON_SLOTS; ++slot) {
        if ((button_table[slot].flags & BUTTON_IN_USE) && button_table[slot].id == id) return slot;
    }
    return -1;
}

inline bool shown(int id) {
    const int slot = slot_of(id);
    return slot >= 0 && (button_table[slot].flags & BUTTON_SHOWN) != 0;
}

// A point one pixel inside the control's top-left corner, where a click hits.
inline std::string click_on(int id) {
    const int slot = slot_of(id);
    if (slot < 0) return "# no such control\n";
    const ButtonSlot& b = button_table[slot];
    return "click " + std::to_string(b.x + 3) + " " + std::to_string(b.y + 3) + "\n";
}

inline void write_text(const std::string& name, std::string_view text) {
    std::ofstream(name, std::ios::binary) << text;
}

// A set of solid pictures (picture k in solid_set_colour(k, shift)) written
// as name.
inline Bytes make_set(const std::string& name, int shift) {
    const Bytes file = solid_set(shift);
    write_bytes(name, file);
    return file;
}

inline Bytes pictures_bytes() {
    const auto* p = reinterpret_cast<const std::uint8_t*>(stone_set.pictures.data());
    return Bytes(p, p + sizeof stone_set.pictures);
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override {
        settings = Settings{1, 0};  // as at program start
        stone_set = StoneSet{};
        start("");
    }

    void TearDown() override { dos::file_ops() = dos::default_file_ops(); }

    // Restarts the backend with script as its input, and graphics with it.
    static void start(std::string_view script) {
        headless::start_text(script);
        gui_reset_for_tests();
        ASSERT_TRUE(headless::start_graphics());
    }

    // Makes the set the one in force, as the start-up would.
    static Bytes use_set(const std::string& name, int shift) {
        Bytes bytes = make_set(name, shift);
        EXPECT_EQ(stoneset_load(name.c_str()), 0);
        std::snprintf(stone_set.file_name, sizeof stone_set.file_name, "%s", name.c_str());
        return bytes;
    }

    GameFolder folder_{"dialogs", GameFolder::ENTER};
    const std::filesystem::path& dir_ = folder_.dir();
};
