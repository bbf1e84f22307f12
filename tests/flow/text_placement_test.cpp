// Where the texts sit in their boxes, measured on the screens the game shows:
// the vertical centre of each caption's, title's, heading's and label's ink
// (from its top to the baseline; descenders hang below and are left out)
// against the centre of the box it is placed in. Each measure is printed.
#include <cmath>
#include <cstdio>
#include <vector>

#include "flow_support.h"
#include "gui/gui.h"
#include "platform/headless/headless.h"

namespace flowtest {
namespace {

// What the game's fonts measure in-process: the baseline's distance below
// the text position, and the texts and places of the menus.
struct Metrics {
    int small6_baseline = 0;
    int triplex4_baseline = 0;
    struct Item {
        std::string text;
        int left, right, top, bottom;  // the item's box
        int menu;                      // 0 Help, 1 Game, 2 Options; -1 the bar
    };
    std::vector<Item> titles;  // on the menu bar
    std::vector<Item> rows;    // of the three pull-downs
};

int baseline_of(int font, int size) {
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
    bgi::bar(0, 0, 100, 100);
    bgi::setcolor(bgi::WHITE);
    bgi::settextstyle(font, bgi::HORIZ_DIR, size);
    bgi::outtextxy(10, 10, "H");
    int bottom = -1;
    for (int y = 0; y <= 100; ++y) {
        for (int x = 0; x <= 100; ++x) {
            if (bgi::getpixel(x, y) != bgi::BLACK) bottom = y;
        }
    }
    return bottom - 10;
}

const Metrics& metrics() {
    static const Metrics m = [] {
        headless::start_text("");
        bgi::reset_for_tests();
        gui_reset_for_tests();
        EXPECT_EQ(gui_start(), 0);
        build_menus();
        Metrics out;
        out.small6_baseline = baseline_of(bgi::SMALL_FONT, 6);
        out.triplex4_baseline = baseline_of(bgi::TRIPLEX_FONT, 4);
        bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
        const MenuSlot& bar = menu_table.slots[static_cast<std::size_t>(command_input.menu_bar)];
        int x = bar.x;
        for (int i = 0; i < bar.item_count; ++i) {
            const int w = bgi::textwidth(bar.texts[i]);
            out.titles.push_back(
                {bar.texts[i], x + 5, x + 5 + w - 1, bar.y, bar.y + bar.height, -1});
            x += w + 20;
        }
        const std::array<int, 3> pulls{command_input.menu_help, command_input.menu_game,
                                       command_input.menu_options};
        for (int menu = 0; menu < 3; ++menu) {
            const MenuSlot& pull =
                menu_table.slots[static_cast<std::size_t>(pulls[static_cast<std::size_t>(menu)])];
            for (int k = 0; k < pull.item_count; ++k) {
                if (std::string(pull.texts[k]) == "-") continue;
                out.rows.push_back({pull.texts[k], pull.x + 1, pull.x + pull.width - 1,
                                    pull.y + 21 * k, pull.y + 21 * (k + 1), menu});
            }
        }
        bgi::closegraph();
        return out;
    }();
    return m;
}

// The ink (any colour but the box's own) within the inclusive rectangle, from
// its top row down to the baseline at most: its vertical centre.
double ink_centre(const Snapshot& s, int left, int top, int right, int bottom, int paper,
                  int baseline) {
    int first = -1, last = -1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (s.at(x, y) == paper) continue;
            if (first < 0) first = y;
            last = y;
            break;
        }
    }
    EXPECT_GE(first, 0) << "no ink in (" << left << ", " << top << ") - (" << right << ", "
                        << bottom << ")";
    return (first + std::min(last, baseline)) / 2.0;
}

class TextPlacement : public GameDir {
protected:
    // A measure: printed, and within a pixel of the box's centre.
    void expect_centred(const std::string& what, double ink, int box_top, int box_bottom) {
        const double box = (box_top + box_bottom) / 2.0;
        std::printf("%-34s ink centre %6.1f  box centre %6.1f  off %+.1f\n", what.c_str(), ink, box,
                    ink - box);
        EXPECT_LE(std::abs(ink - box), 1.0) << what;
    }

    // A push button whose top-left corner is (x, y): its frame's top line
    // tells how wide it is; the caption is measured inside the frame.
    void expect_button(const std::string& what, const Snapshot& s, int x, int y) {
        int right = x;
        while (right + 1 < s.width && s.at(right + 1, y) == bgi::WHITE) ++right;
        ASSERT_GT(right, x + 10) << what << ": no button at (" << x << ", " << y << ")";
        expect_centred(what,
                       ink_centre(s, x + 1, y + 1, right - 1, y + 20, bgi::LIGHTBLUE,
                                  y + metrics().small6_baseline),
                       y, y + 21);
    }
};

TEST_F(TextPlacement, CaptionsTitlesAndLabelsSitInTheMiddleOfTheirBoxes) {
    const Metrics& m = metrics();
    std::string script = std::string(DISMISS_ABOUT);
    // A command of each pull-down, Help, Game and Options, opens its title.
    const CommandCode titles[3] = {CMD_ABOUT, CMD_NEW_GAME, CMD_SETTINGS};
    for (int menu = 0; menu < 3; ++menu) {
        script += click_at(menu_title(titles[menu])) + shot("pull" + std::to_string(menu)) +
                  DISMISS_ABOUT;
    }
    script += menu_click(CMD_SETTINGS) + shot("settings") + "click 113 203\n" +
              menu_click(CMD_CHOOSE_SET) + shot("chooser") + "click 443 293\n" +
              menu_click(CMD_VIEW_SCORES) + shot("scores") + RETURN_CLICK + "key 27\n" +
              shot("question") + ANSWER_NO + "key 27\n" + ANSWER_YES;
    const RunResult r = run(script);
    ASSERT_EQ(r.status, 0) << r.err;

    // The menu bar's titles and every row of the three pull-downs.
    const Snapshot bar = snap("pull0.png");
    for (const auto& t : m.titles) {
        expect_centred("menu title \"" + t.text + "\"",
                       ink_centre(bar, t.left, t.top + 1, t.right, t.bottom - 1, bgi::BLUE,
                                  t.top + m.small6_baseline),
                       t.top, t.bottom);
    }
    const std::array<Snapshot, 3> pulls{snap("pull0.png"), snap("pull1.png"), snap("pull2.png")};
    for (const auto& item : m.rows) {
        std::string text = item.text;
        if (text[0] == '~') text.erase(0, 1);  // drawn without it, in light blue
        expect_centred(
            "pull-down row \"" + text + "\"",
            ink_centre(pulls[static_cast<std::size_t>(item.menu)], item.left, item.top + 1,
                       item.right, item.bottom - 1, bgi::BLUE, item.top + m.small6_baseline),
            item.top, item.bottom);
    }

    // The settings: the labels' capitals on their check boxes, and "Ok".
    const Snapshot settings = snap("settings.png");
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    expect_centred("settings label capital \"C\"",
                   ink_centre(settings, 150, 101, 150 + bgi::textwidth("C") - 1, 120, bgi::BLUE,
                              103 + m.small6_baseline),
                   108, 118);
    expect_centred("settings label capital \"A\"",
                   ink_centre(settings, 150, 121, 150 + bgi::textwidth("A") - 1, 140, bgi::BLUE,
                              121 + m.small6_baseline),
                   126, 136);
    expect_button("settings button \"Ok\"", settings, 110, 200);

    const Snapshot chooser = snap("chooser.png");
    expect_button("chooser button \"< Prev\"", chooser, 90, 290);
    expect_button("chooser button \"Next >\"", chooser, 180, 290);
    expect_button("chooser button \"Ok\"", chooser, 400, 290);
    expect_button("chooser button \"Cancel\"", chooser, 440, 290);

    // The hall of fame's two heading bars, each heading text on its own.
    const Snapshot scores = snap("scores.png");
    struct Heading {
        const char* text;
        int x, y;
    };
    for (const Heading h :
         {Heading{"Name", 80, 115}, Heading{"Date", 335, 115}, Heading{"Quadz", 460, 115},
          Heading{"Score", 530, 115}, Heading{"Name", 80, 290}, Heading{"Date", 250, 290},
          Heading{"Varlo left", 350, 290}, Heading{"Quadz", 460, 290},
          Heading{"Score", 530, 290}}) {
        expect_centred(std::string("heading \"") + h.text + "\" at y " + std::to_string(h.y),
                       ink_centre(scores, h.x, h.y + 1, h.x + bgi::textwidth(h.text) - 1, h.y + 19,
                                  bgi::BLUE, h.y + m.small6_baseline),
                       h.y, h.y + 20);
    }
    expect_button("button \"Return to game\"", scores, 450, 440);

    const Snapshot question = snap("question.png");
    expect_button("question's first answer", question, 110, 200);
    expect_button("question's second answer", question, 320, 200);
}

TEST_F(TextPlacement, TheNameSitsInTheMiddleOfItsBarAndTheGameOverButtonCaptionInItsButton) {
    put_saved(no_more_moves_game());
    write_bytes(path("hiscore.dat"), hall_of_fame(0));
    const RunResult r =
        run(DISMISS_ABOUT + click_cell(1, 2) + shot("over") + "click 343 203\ntype Zoe\n" +
            shot("name") + "key 13\nkey 27\n" + ANSWER_YES);
    ASSERT_EQ(r.status, 0) << r.err;
    expect_button("game-over button \"Darn!\"", snap("over.png"), 340, 200);
    const Snapshot name = snap("name.png");
    expect_centred(
        "the name \"Zoe\" in its bar",
        ink_centre(name, 90, 200, 510, 240, bgi::BLUE, 200 + metrics().triplex4_baseline), 200,
        240);
    expect_button("name entry button \"Save\"", name, 440, 290);
}

TEST_F(TextPlacement, NextAndStoneStandApart) {
    const RunResult r = run(DISMISS_ABOUT + shot("board") + "key 27\n" + ANSWER_YES);
    ASSERT_EQ(r.status, 0) << r.err;
    const Snapshot board = snap("board.png");
    std::vector<bool> inked;
    for (int y = 60; y < 90; ++y) {
        bool any = false;
        for (int x = 570; x < 640; ++x) any = any || board.at(x, y) == bgi::LIGHTGRAY;
        inked.push_back(any);
    }
    // Ink, then at least one empty row, then ink again.
    int runs = 0;
    for (std::size_t i = 0; i < inked.size(); ++i) runs += inked[i] && (i == 0 || !inked[i - 1]);
    EXPECT_EQ(runs, 2) << "\"Next\" and \"stone:\" touch";
}

}  // namespace
}  // namespace flowtest
