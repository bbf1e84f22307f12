// Every dialog shows nothing and changes nothing when its window cannot be
// opened (here because another one is open).
#include "dialogs_fixture.h"

namespace {

using WindowBusyTest = DialogTest;

TEST_F(WindowBusyTest, NoWindowNoDialog) {
    struct Case {
        const char* name;
        void (*run)();
    };
    const Case cases[] = {
        {"about box", [] { about_box(); }},
        {"settings", [] { settings_dialog(); }},
        {"game over", [] { game_over_dialog(1); }},
        {"chooser", [] { choose_stoneset(); }},
        {"instructions", [] { instructions_viewer(); }},
    };
    // Two sets exist, so a chooser that ran anyway would have another one to switch to from b.set.
    use_set("b.set", 2);
    make_set("a.set", 1);
    write_text("instruct.sif", "p Title\ne\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("click 120 210\nclick 405 295\nkey 27\n");
        // This window makes the dialog's own opening fail. The loop never closes it, so start()
        // must leave no window open, or the next case would stop here.
        ASSERT_EQ(window_open(0, 300, 100, 100), 0);
        // Taken after the blocking window is drawn, so that window counts as unchanged screen.
        const Screen before = screen_copy();
        const Bytes pictures = pictures_bytes();
        c.run();
        EXPECT_EQ(screen_copy(), before);
        EXPECT_EQ(pictures_bytes(), pictures);
        EXPECT_STREQ(stone_set.file_name, "b.set");
        EXPECT_EQ(settings.sound_on, 1);
        for (const ButtonSlot& slot : button_table) EXPECT_EQ(slot.flags & BUTTON_IN_USE, 0);
        // Input left in the script shows the dialog returned without waiting for clicks or keys.
        EXPECT_FALSE(headless::script_done());
    }
}

}  // namespace
