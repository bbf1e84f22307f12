// The shared helpers of the game-flow tests: menu geometry measured from the
// real menus, and the game folder the runner plays in.
#include "flow_support.h"

#include "gui/gui.h"
#include "platform/headless/headless.h"

namespace flowtest {

MenuGeometry menu_geometry() {
    static const MenuGeometry geometry = [] {
        headless::start_text("");
        bgi::reset_for_tests();
        gui_reset_for_tests();
        // As the game starts them, with the fonts it measures its menus in.
        EXPECT_EQ(gui_start(), 0);
        build_menus();
        MenuGeometry m{};
        const std::array<int, 3> pulls{command_input.menu_help, command_input.menu_game,
                                       command_input.menu_options};
        for (int i = 0; i < 3; ++i) {
            const MenuSlot& pull = menu_table.slots[static_cast<std::size_t>(pulls[i])];
            // Each pull-down hangs under the left end of its title.
            m.title_x[i] = pull.x + 8;
            m.pull_x[i] = pull.x + 15;
            m.first_item_y = pull.y + 11;
        }
        bgi::closegraph();
        return m;
    }();
    return geometry;
}

void GameDir::SetUp() {
    write_bytes(path("lucky.set"), solid_set(0));
    // Every entry scores 30000: no result of these games gets in.
    write_bytes(path("hiscore.dat"), hall_of_fame(30000));
}

RunResult GameDir::run(const std::string& script) {
    return run_headless(VARLO_HEADLESS, dir_, script);
}

SavedGame GameDir::saved() const {
    const Bytes bytes = read_bytes(path("savegame.dat"));
    EXPECT_EQ(bytes.size(), SAVED_GAME_SIZE);
    Bytes whole(SAVED_GAME_SIZE);
    std::copy_n(bytes.begin(), std::min(bytes.size(), whole.size()), whole.begin());
    return saved_game_decode(
        std::span<const std::uint8_t, SAVED_GAME_SIZE>(whole.data(), whole.size()));
}

}  // namespace flowtest
