// The table screen: the "Top winners:" and "High scores:" lists, ranked, with
// name, date, 4-way count, score and, for the high scores, stones left.
#include <array>
#include <cstdio>
#include <cstring>

#include "halloffame/halloffame.h"
#include "platform/graphics.h"

namespace {

// The colour of each rank: white, yellow, light red, then light grey.
constexpr std::array<int, HOF_SCORE_SLOTS> RANK_COLOURS = {bgi::WHITE, bgi::YELLOW, bgi::LIGHTRED,
                                                           bgi::LIGHTGRAY, bgi::LIGHTGRAY};

void draw_centred(int y, const char* text) {
    bgi::outtextxy(320 - bgi::textwidth(text) / 2, y, text);
}

void draw_number(int x, int y, int value) {
    char text[12];
    std::snprintf(text, sizeof text, "%d", value);
    bgi::outtextxy(x, y, text);
}

// A list's heading: a blue bar framed in white, the column titles on it.
void draw_heading(int top, const char* const* titles, const int* xs, int count) {
    bgi::setcolor(bgi::WHITE);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    bgi::bar(50, top, 590, top + 20);
    bgi::rectangle(50, top, 590, top + 20);
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    for (int i = 0; i < count; ++i) bgi::outtextxy(xs[i], top, titles[i]);
}

// Cuts text to the longest start that is at most width pixels wide in the
// current font, so a long name ends inside its column instead of running
// into the date.
void cut_to_width(char* text, int width) {
    for (std::size_t n = std::strlen(text); n > 0 && bgi::textwidth(text) > width; --n) {
        text[n - 1] = '\0';
    }
}

// Where one list stands and what it shows.
struct ListLayout {
    int first_slot, count;
    int first_row_y;
    int date_x;
    int full_year;
    bool stones_left;
};

constexpr int NAME_X = 80;

void draw_rows(const ListLayout& list) {
    std::array<int, HOF_SCORE_SLOTS> order{};
    hof_rank(list.first_slot, list.count, order);
    for (int i = 0; i < list.count; ++i) {
        const HiscoreRecord& entry =
            hof_table[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
        const int y = list.first_row_y + 20 * i;
        bgi::setcolor(RANK_COLOURS[static_cast<std::size_t>(i)]);
        draw_number(50, y, i + 1);

        // A name that fills all 30 bytes without its NUL is shown as far as it goes.
        char name[HOF_NAME_SIZE + 1] = {};
        std::memcpy(name, entry.name, HOF_NAME_SIZE);
        cut_to_width(name, list.date_x - NAME_X - bgi::textwidth(" "));
        bgi::outtextxy(NAME_X, y, name);

        char date[40];
        hof_format_date(entry.entry_time, list.full_year, date);
        bgi::outtextxy(list.date_x, y, date);
        if (list.stones_left) draw_number(350, y, entry.stones_left);
        draw_number(460, y, entry.quads);
        draw_number(530, y, entry.final_score);
    }
}

}  // namespace

int hof_show() {
    if (hof_load() != 0) return 1;

    bgi::setcolor(bgi::WHITE);
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    draw_centred(65, "Top winners:");
    draw_centred(240, "High scores:");

    static constexpr const char* WINNER_TITLES[] = {"Name", "Date", "Quadz", "Score"};
    static constexpr int WINNER_XS[] = {80, 335, 460, 530};
    draw_heading(115, WINNER_TITLES, WINNER_XS, 4);
    draw_rows({0, HOF_WINNER_SLOTS, 155, 335, 1, false});

    static constexpr const char* SCORE_TITLES[] = {"Name", "Date", "Varlo left", "Quadz", "Score"};
    static constexpr int SCORE_XS[] = {80, 250, 350, 460, 530};
    draw_heading(290, SCORE_TITLES, SCORE_XS, 5);
    draw_rows({HOF_WINNER_SLOTS, HOF_SCORE_SLOTS, 330, 250, 0, true});
    return 0;
}
