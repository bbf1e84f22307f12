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
#include "support/reference_screen.h"
#include "support/test_files.h"
#include "support/test_screen.h"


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

// The colour of picture k in the sets that make_set writes: never black,
// the board's colour, nor white, the colour of text.
inline int tile_colour(int k, int shift) {
    return 1 + (k + shift) % 14;
}

// A stone set whose picture k is a solid 44 x 49 tile of tile_colour(k,
// shift), made with getimage so it is laid out as real pictures are. The
// screen is cleared again afterwards.
inline Bytes make_set(const std::string& name, int shift) {
    Bytes file;
    std::vector<std::uint8_t> record(bgi::imagesize(0, 0, 43, 48));
    for (int k = 0; k < 36; ++k) {
        bgi::setfillstyle(bgi::SOLID_FILL, tile_colour(k, shift));
        bgi::bar(0, 0, 43, 48);
        bgi::getimage(0, 0, 43, 48, record);
        file.insert(file.end(), record.begin(), record.end());
    }
    bgi::cleardevice();
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    return file;
}

inline Bytes pictures_bytes() {
    const auto* p = reinterpret_cast<const std::uint8_t*>(stone_set.pictures.data());
    return Bytes(p, p + sizeof stone_set.pictures);
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        char pattern[] = "/tmp/varlo-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        settings = Settings{1, 0};  // as at program start
        stone_set = StoneSet{};
        start("");
    }

    void TearDown() override {
        dos::file_ops() = dos::default_file_ops();
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(dir_);
    }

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

    std::filesystem::path home_;
    std::filesystem::path dir_;
};
