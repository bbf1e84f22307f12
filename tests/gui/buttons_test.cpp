// The button table: slots taken and given back, the sizes of each kind, the
// strict hit test and what each kind draws.
#include <climits>
#include <cstring>
#include <string>

#include "gui_fixture.h"

namespace {

using ButtonTest = GuiTest;

TEST_F(ButtonTest, TenSlotsThenRefusedAndAFreedSlotComesBack) {
    // In an empty table the slots are handed out from 0 upwards, so each add returns the loop's
    // own index.
    for (int i = 0; i < BUTTON_SLOTS; ++i) {
        EXPECT_EQ(button_add(nullptr, i + 1, BUTTON_HOTSPOT, 20 * i, 300), i);
    }
    const Screen full = screen_copy();
    EXPECT_EQ(button_add("Eleventh", 99, BUTTON_PUSH, 300, 100), -1);
    EXPECT_TRUE(same_screen(screen_copy(), full));  // nothing drawn for the refused one
    EXPECT_EQ(button_free(4), 0);
    // A second free of the same slot is refused and must not disturb the table. Slot 4 is then the
    // only gap, so the next add has to land there.
    EXPECT_EQ(button_free(4), -1);
    EXPECT_EQ(button_add("Again", 42, BUTTON_PUSH, 300, 100), 4);
    EXPECT_EQ(button_table[4].id, 42);
    // Compared as a whole and not bit by bit: a reused slot must carry no other flag, such as
    // checked or owned.
    EXPECT_EQ(button_table[4].flags, BUTTON_IN_USE | BUTTON_SHOWN);
}

TEST_F(ButtonTest, SizesByKind) {
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);  // add picks its own font
    const int push = button_add("Cancel", 1, BUTTON_PUSH, 10, 10);
    const int caption = button_add("Cancel", 2, BUTTON_CAPTION, 10, 50);
    // textwidth measures in the current font, so the one the buttons are expected to use has to be
    // set before the width is worked out: the caption plus 10.
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    const int expected_width = bgi::textwidth("Cancel") + 10;
    EXPECT_EQ(button_table[push].width, expected_width);
    EXPECT_EQ(button_table[push].height, 21);
    EXPECT_EQ(button_table[caption].width, expected_width);
    EXPECT_EQ(button_table[caption].height, 21);
    // 7 is none of the kinds named in these tests and gets the same 10 x 10 as the small controls.
    // The int{} casts give the list a single element type.
    for (int kind : {int{BUTTON_HOTSPOT}, int{BUTTON_RADIO}, int{BUTTON_CHECKBOX}, 7}) {
        SCOPED_TRACE(kind);
        const int slot = button_add("ignored in size", 3, kind, 100, 100);
        EXPECT_EQ(button_table[slot].width, 10);
        EXPECT_EQ(button_table[slot].height, 10);
        button_free(slot);
    }
}

TEST_F(ButtonTest, LongCaptionIsCutTo39) {
    const std::string long_caption(60, 'c');
    const int slot = button_add(long_caption.c_str(), 1, BUTTON_CAPTION, 0, 0);
    // 39 characters and the closing zero take 40 bytes.
    EXPECT_EQ(std::strlen(button_table[slot].caption), 39u);
}

TEST_F(ButtonTest, HitIsStrictlyInside) {
    const int slot = button_add("Ok", 5, BUTTON_PUSH, 100, 200);
    const int r = 100 + button_table[slot].width;
    const int b = 200 + 21;
    struct Probe {
        int x, y, id;
    };
    // The first four points lie on the left, right, top and bottom edges and miss. The next four
    // are one pixel further in and hit. The last row tries points just outside and two inner
    // corners.
    const Probe probes[] = {
        {100, 210, 0}, {r, 210, 0},     {110, 200, 0}, {110, b, 0},
        {101, 210, 5}, {r - 1, 210, 5}, {110, 201, 5}, {110, b - 1, 5},
        {99, 210, 0},  {r + 1, 210, 0}, {101, 201, 5}, {r - 1, b - 1, 5},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(button_hit(p.x, p.y), p.id);
    }
}

TEST_F(ButtonTest, HiddenButtonIsNeverHitUntilShownAgain) {
    const int slot = button_add("Ok", 5, BUTTON_PUSH, 100, 200);
    EXPECT_EQ(button_hide(slot), 0);
    // Hiding takes away only the shown state; the slot stays taken and can be drawn again.
    EXPECT_TRUE(button_table[slot].flags & BUTTON_IN_USE);
    EXPECT_EQ(button_hit(110, 210), 0);
    // Hiding leaves a blue patch over the whole area, frame included.
    EXPECT_EQ(count_colour(100, 200, 100 + button_table[slot].width, 221, bgi::BLUE),
              (button_table[slot].width + 1) * 22);
    EXPECT_EQ(button_draw(slot), 0);
    EXPECT_EQ(button_hit(110, 210), 5);
}

TEST_F(ButtonTest, OverlappingButtonsReportTheLowerSlot) {
    const int a = button_add("First", 1, BUTTON_PUSH, 100, 100);
    const int b = button_add("Second", 2, BUTTON_PUSH, 105, 105);
    // (110, 110) lies strictly inside both buttons. The second was drawn last and still loses, so
    // the slot number decides and not what is on top.
    EXPECT_EQ(button_hit(110, 110), 1);
    button_hide(a);
    EXPECT_EQ(button_hit(110, 110), 2);
    button_draw(a);
    // With the second slot freed, the last hit shows that drawing alone brought the first button
    // back.
    button_free(b);
    EXPECT_EQ(button_hit(110, 110), 1);
}

TEST_F(ButtonTest, CheckboxWithoutCaptionDrawsOnlyItsSquare) {
    const Screen blank = screen_copy();
    const int slot = button_add(nullptr, 1, BUTTON_CHECKBOX, 200, 150);
    EXPECT_STREQ(button_table[slot].caption, "");
    Screen drawn = screen_copy();
    EXPECT_EQ(pixel(200, 150), bgi::WHITE);
    // A size of 10 puts the far corner at 200 + 10, 150 + 10, so the square spans 11 pixels each
    // way.
    EXPECT_EQ(pixel(210, 160), bgi::WHITE);
    EXPECT_EQ(pixel(205, 155), bgi::BLUE);
    // Nothing outside the 11 x 11 square changed.
    for (int y = 150; y <= 160; ++y) {
        // Puts the square's own pixels back to the blank screen, row by row at 640 pixels a row,
        // so that whatever still differs was drawn outside it.
        for (int x = 200; x <= 210; ++x) drawn[y * 640 + x] = blank[y * 640 + x];
    }
    EXPECT_TRUE(same_screen(drawn, blank));
}

TEST_F(ButtonTest, SetStateChecksAndClearsAndShows) {
    const int slot = button_add(nullptr, 1, BUTTON_CHECKBOX, 200, 150);
    EXPECT_EQ(button_set_state(slot, 1), 1);
    EXPECT_EQ(pixel(205, 155), bgi::WHITE);  // the X crosses the middle
    EXPECT_TRUE(button_table[slot].flags & BUTTON_CHECKED);
    EXPECT_EQ(button_set_state(slot, 0), 0);
    EXPECT_EQ(pixel(205, 155), bgi::BLUE);
    // Clearing takes away the X but leaves the white frame standing.
    EXPECT_EQ(pixel(200, 150), bgi::WHITE);
    EXPECT_FALSE(button_table[slot].flags & BUTTON_CHECKED);
    button_hide(slot);
    // The state comes back as it was given, 5 and not 1, and setting it also shows a hidden button
    // again.
    EXPECT_EQ(button_set_state(slot, 5), 5);
    EXPECT_TRUE(button_table[slot].flags & BUTTON_SHOWN);
    EXPECT_EQ(button_hit(205, 155), 1);
}

TEST_F(ButtonTest, RadioShowsItsInnerCircleWhenChecked) {
    const int slot = button_add(nullptr, 1, BUTTON_RADIO, 300, 300);
    // Centre (305, 305): radius 5 passes (310, 305), radius 3 (308, 305).
    EXPECT_EQ(pixel(310, 305), bgi::WHITE);
    EXPECT_EQ(pixel(308, 305), bgi::BLUE);
    button_set_state(slot, 1);
    EXPECT_EQ(pixel(308, 305), bgi::WHITE);
    // The centre stays blue because the inner circle is an outline and not a filled dot.
    EXPECT_EQ(pixel(305, 305), bgi::BLUE);
}

TEST_F(ButtonTest, PushButtonIsLightBlueWithItsCaption) {
    const int slot = button_add("Ok", 1, BUTTON_PUSH, 100, 100);
    const int r = 100 + button_table[slot].width;
    EXPECT_EQ(pixel(100, 100), bgi::WHITE);
    EXPECT_EQ(pixel(r, 121), bgi::WHITE);
    // The frame is white like the caption, so both counts stay inside it, from column 101 to r - 1
    // and row 101 to 120.
    EXPECT_GT(count_colour(101, 101, r - 1, 120, bgi::LIGHTBLUE), 0);
    EXPECT_GT(count_colour(105, 101, r - 1, 120, bgi::WHITE), 0);  // the caption
}

TEST_F(ButtonTest, BadSlotsAreRefused) {
    button_add("Ok", 1, BUTTON_PUSH, 100, 100);  // slot 0 in use; slot 1 free
    const Screen before = screen_copy();
    // -1 and 10 are just outside the table, 1 and 9 are inside it but free, and the last two are
    // far out of range.
    for (int slot : {-1, 1, 9, 10, 32767, INT_MIN}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(button_draw(slot), -1);
        EXPECT_EQ(button_hide(slot), -1);
        EXPECT_EQ(button_free(slot), -1);
    }
    // Only numbers outside the table are tried here; the free slots 1 and 9 are not.
    for (int slot : {-1, 10, INT_MAX, INT_MIN}) EXPECT_EQ(button_set_state(slot, 1), -1);
    EXPECT_TRUE(same_screen(screen_copy(), before));
}

// Kept on purpose: a control with id 0 answers a hit with 0, which is also
// what a miss answers.
TEST_F(ButtonTest, AButtonWithIdZeroCannotBeToldFromAMiss) {
    const int slot = button_add("Zero", 0, BUTTON_PUSH, 100, 100);
    // Makes sure the button exists, or the 0 for the point inside it would prove nothing.
    ASSERT_GE(slot, 0);
    EXPECT_EQ(button_hit(105, 105), 0);
    EXPECT_EQ(button_hit(600, 400), 0);
}

// Kept on purpose: hiding paints the control's area blue, whatever lay under it.
TEST_F(ButtonTest, HidingPaintsTheAreaBlue) {
    // The pattern keeps the blue count from being met by a background that was blue from the
    // start.
    paint_pattern();
    const int slot = button_add("Return to game", 1, BUTTON_PUSH, 100, 200);
    ASSERT_GE(slot, 0);
    // Hiding keeps the slot with its position and size, so this reference can still be read
    // afterwards.
    const ButtonSlot& b = button_table[slot];
    EXPECT_EQ(button_hide(slot), 0);
    const int area = (b.width + 1) * (b.height + 1);
    EXPECT_EQ(count_colour(b.x, b.y, b.x + b.width, b.y + b.height, bgi::BLUE), area);
}

}  // namespace
