// The stone-set chooser: browsing with buttons and keys, wrapping round, Ok
// and Cancel, the 50-name limit, and sets that cannot be read.
#include <cstring>

#include "dialogs_fixture.h"

namespace {

// The buttons stand at y 290: "< Prev" at x 90, "Next >" at 180, "Ok" at
// 400, "Cancel" at 440.
constexpr const char* PREV = "click 95 295\n";
constexpr const char* NEXT = "click 185 295\n";
constexpr const char* OK = "click 405 295\n";
constexpr const char* CANCEL = "click 445 295\n";

class ChooseStonesetTest : public DialogTest {
protected:
    // Three sets, "b.set" in force.
    void three_sets() {
        a_ = make_set("a.set", 1);
        c_ = make_set("c.set", 3);
        b_ = use_set("b.set", 2);
    }
    Bytes a_, b_, c_;
};

std::string repeat(const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST_F(ChooseStonesetTest, WithoutSetFilesNothingHappens) {
    write_text("notaset.txt", "x");
    std::strcpy(stone_set.file_name, "gone.set");
    start("click 405 295\n");
    const Screen before = screen_copy();
    choose_stoneset();
    EXPECT_EQ(screen_copy(), before);
    EXPECT_FALSE(headless::script_done());  // it never waited for the player
    EXPECT_STREQ(stone_set.file_name, "gone.set");
}

TEST_F(ChooseStonesetTest, ButtonsAndKeysChooseASet) {
    struct Case {
        const char* name;
        std::string script;
        const char* chosen;
    };
    const Case cases[] = {
        {"Ok on the first name found", OK, "a.set"},
        {"Next > once", std::string(NEXT) + OK, "b.set"},
        {"< Prev on the first wraps to the last", std::string(PREV) + OK, "c.set"},
        {"Next > on the last wraps to the first", repeat(NEXT, 3) + OK, "a.set"},
        {"back and forth", repeat(NEXT, 2) + PREV + OK, "b.set"},
        {"> > and line feed", "type >>\nkey 10\n", "c.set"},
        {"< and line feed", "type <\nkey 10\n", "c.set"},
        {"Cancel after browsing", repeat(NEXT, 2) + CANCEL, "b.set"},
        {"Esc", "type >\nkey 27\n", "b.set"},
        {"Enter over Cancel", "move 445 295\nkey 13\n", "b.set"},
        {"Enter over Next >", "move 185 295\nkey 13\nkey 10\n", "b.set"},
        {"a click beside the buttons", std::string("click 300 250\n") + OK, "a.set"},
    };
    three_sets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.script);
        std::strcpy(stone_set.file_name, "b.set");
        ASSERT_EQ(stoneset_load("b.set"), 0);
        choose_stoneset();
        EXPECT_TRUE(headless::script_done());
        EXPECT_EQ(window_is_open(), 0);
        EXPECT_STREQ(stone_set.file_name, c.chosen);
        // The chosen set's pictures are the ones in memory.
        EXPECT_EQ(pictures_bytes(), read_bytes(c.chosen));
    }
}

TEST_F(ChooseStonesetTest, KeysWithoutAMeaningClickWhereThePointerIs) {
    three_sets();
    for (const char* script : {"move 300 250\nkey 13\n", "move 300 250\ntype x\n",
                               "move 95 295\nkey 13\n", "move 95 295\nkey 0 72\n"}) {
        SCOPED_TRACE(script);
        start(script);
        EXPECT_THROW(choose_stoneset(), dos::ProgramEnd);  // still open
        EXPECT_TRUE(headless::script_done());
        EXPECT_EQ(window_is_open(), 1);
        EXPECT_STREQ(stone_set.file_name, "b.set");
    }
    // Over nothing the candidate stays; over "< Prev" the last set is shown.
    start("move 300 250\nkey 13\n");
    EXPECT_THROW(choose_stoneset(), dos::ProgramEnd);
    EXPECT_EQ(chooser.current, 0);
    EXPECT_EQ(pictures_bytes(), a_);
    start("move 95 295\nkey 13\n");
    EXPECT_THROW(choose_stoneset(), dos::ProgramEnd);
    EXPECT_EQ(chooser.current, 2);
    EXPECT_EQ(pictures_bytes(), c_);
}

TEST_F(ChooseStonesetTest, ThePreviewShowsTheCandidate) {
    make_set("aaaaaaaa.set", 1);
    use_set("b.set", 2);
    start(NEXT);  // runs out while "b.set" is on show
    EXPECT_THROW(choose_stoneset(), dos::ProgramEnd);
    EXPECT_TRUE(matches_reference("dialog_chooser", screen_picture(80, 100, 520, 320)));
    for (int i = 0; i < 6; ++i) {
        const int left = 160 + 50 * i;
        EXPECT_EQ(count_colour(left, 150, left + 43, 198, solid_set_colour(7 * i, 2)), 44 * 49)
            << i;
    }
    // The name line holds only the name: the longer name of the first
    // candidate was cleared away.
    EXPECT_EQ(count_colour(330, 210, 430, 222, bgi::WHITE), 0);
}

TEST_F(ChooseStonesetTest, OneSetShowsItselfBothWays) {
    const Bytes only = make_set("only.set", 5);
    start(std::string(NEXT) + PREV + PREV + OK);
    choose_stoneset();
    EXPECT_STREQ(stone_set.file_name, "only.set");
    EXPECT_EQ(chooser.count, 1);
    EXPECT_EQ(pictures_bytes(), only);
}

TEST_F(ChooseStonesetTest, OnlyTheFirstFiftySetsCanBeChosen) {
    for (int i = 0; i < 60; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "s%02d.set", i);
        write_text(name, "");  // an empty set loads as nothing at all
    }
    start(std::string(PREV) + OK);
    choose_stoneset();
    EXPECT_EQ(chooser.count, 50);
    EXPECT_STREQ(stone_set.file_name, "s49.set");
    start(std::string(repeat(NEXT, 50)) + OK);
    choose_stoneset();
    EXPECT_STREQ(stone_set.file_name, "s00.set");
}

// Opening fails for one name; every other name opens as usual.
const char* failing_name = "";
std::FILE* open_unless_failing(const char* name, const char* mode) {
    if (std::strcmp(name, failing_name) == 0) return nullptr;
    return dos::default_file_ops().open(name, mode);
}

TEST_F(ChooseStonesetTest, OkOnAnUnreadableCandidateCancels) {
    three_sets();
    failing_name = "a.set";
    dos::file_ops().open = open_unless_failing;
    const Bytes in_force = pictures_bytes();
    start("");
    EXPECT_THROW(choose_stoneset(), dos::ProgramEnd);
    EXPECT_EQ(pictures_bytes(), in_force);  // the pictures from before stay on show

    start(OK);
    choose_stoneset();
    EXPECT_STREQ(stone_set.file_name, "b.set");
    EXPECT_EQ(pictures_bytes(), b_);

    // Browsing past it shows the readable ones as usual.
    start(std::string(NEXT) + NEXT + OK);
    choose_stoneset();
    EXPECT_STREQ(stone_set.file_name, "c.set");
    EXPECT_EQ(pictures_bytes(), c_);
}

TEST_F(ChooseStonesetTest, CancelWhenTheSetInForceHasGoneKeepsItsPictures) {
    three_sets();
    failing_name = "b.set";
    dos::file_ops().open = open_unless_failing;
    start(CANCEL);  // on "a.set"
    choose_stoneset();
    EXPECT_STREQ(stone_set.file_name, "b.set");
    EXPECT_EQ(pictures_bytes(), b_);
}

}  // namespace
