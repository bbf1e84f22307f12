// The about box: its title, stones and credits, and what closes it.
#include "dialogs_fixture.h"

namespace {

class AboutBoxTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        use_set("tiles.set", 0);
    }
};

TEST_F(AboutBoxTest, AClickClosesItAndPutsTheScreenBack) {
    start("click 300 300\n");
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
    bgi::bar(0, 0, 639, 479);
    const Screen before = screen_copy();
    about_box();
    EXPECT_EQ(window_is_open(), 0);
    EXPECT_EQ(screen_copy(), before);
    EXPECT_TRUE(dos::key_buffer_empty());
}

TEST_F(AboutBoxTest, AKeyClosesItAndStaysInTheBuffer) {
    for (int key : {27, int{'q'}, 13}) {
        SCOPED_TRACE(key);
        start("key " + std::to_string(key) + "\n");
        about_box();
        EXPECT_EQ(window_is_open(), 0);
        ASSERT_FALSE(dos::key_buffer_empty());
        EXPECT_EQ(dos::getch(), key);
    }
}

TEST_F(AboutBoxTest, ItWaitsWhileNothingHappens) {
    start("wait 5000\nmove 10 10\n");
    EXPECT_THROW(about_box(), dos::ProgramEnd);
    EXPECT_EQ(window_is_open(), 1);
}

TEST_F(AboutBoxTest, StonesAndTextStayApart) {
    start("");  // the script runs out while the box is on the screen
    EXPECT_THROW(about_box(), dos::ProgramEnd);
    EXPECT_TRUE(matches_reference("dialog_about", screen_picture(100, 100, 540, 200)));

    // Colour i with symbol i, each a whole picture at its place.
    for (int i = 0; i < 6; ++i) {
        const int left = 230 + 50 * i;
        EXPECT_EQ(count_colour(left, 110, left + 43, 158, solid_set_colour(7 * i, 0)), 44 * 49)
            << i;
    }
    // No text on the stones, in the gaps between them or just around them.
    EXPECT_EQ(count_colour(226, 106, 533, 162, bgi::WHITE), 0);
    // Every stroke of text inside the inner frame.
    const int inside = count_colour(104, 104, 536, 196, bgi::WHITE);
    const int frames = count_colour(100, 100, 540, 200, bgi::WHITE) - inside;
    EXPECT_EQ(frames, 2 * (441 + 101) - 4 + 2 * (435 + 95) - 4);
    // The pointer stays hidden all along.
    EXPECT_LT(dos::mouse_visibility_level(), 0);
}

}  // namespace
