// The analysis view: a dialog window with the verdict, the player's score
// beside the par and a player who sees what a person sees, and the buttons
// that replay the way it could have gone and the player's own game.
#include <cstdio>

#include "game/play_state.h"
#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "screens/analysis_view.h"
#include "screens/screens.h"

namespace {

enum ViewCode { VIEW_CHOICE_NONE = 0, VIEW_SHOW = 1, VIEW_WATCH = 2, VIEW_DONE = 3 };

constexpr int MARGIN = 5;
constexpr int HEADING_Y = 5;
constexpr int VERDICT_Y = 40;
constexpr int ROWS_Y = 95;                         // the first score row, within the window
constexpr int ROW_PITCH = 18;                      // the small font's line at size 6
constexpr int NUMBERS_X = ANALYSIS_WINDOW_W - 15;  // the numbers end here, within the window

// Everything a replay changes, kept from the view's opening and put back:
// after each replay, and on the way out, also when a close of the window
// ends the game from inside one (the game is then saved or ended as it was,
// never as the replay left it).
class KeptGame {
public:
    KeptGame() = default;
    KeptGame(const KeptGame&) = delete;
    KeptGame& operator=(const KeptGame&) = delete;
    ~KeptGame() { restore(); }

    bool screen_kept() const { return screen_.kept(); }
    void restore() const {
        game = game_;
        play_state = play_;
        board_screen = board_;
        screen_.restore();
    }

private:
    GameState game_ = game;
    PlayState play_ = play_state;
    BoardScreen board_ = board_screen;
    SavedScreen screen_;
};

void score_row(int row, const char* label, std::int16_t value) {
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "%d", value);
    const int y = ROWS_Y + ROW_PITCH * row;
    window_print(label, MARGIN, y);
    bgi::outtextxy(ANALYSIS_WINDOW_X + NUMBERS_X - bgi::textwidth(number.data()),
                   ANALYSIS_WINDOW_Y + y, number.data());
}

struct ViewButtons {
    bool open = false;  // the window could be opened
    int show = -1, watch = -1, done = -1;
};

ViewButtons draw_view(const AnalysisFacts& facts) {
    ViewButtons b;
    if (window_open(ANALYSIS_WINDOW_X, ANALYSIS_WINDOW_Y, ANALYSIS_WINDOW_W, ANALYSIS_WINDOW_H) !=
        0) {
        return b;
    }
    b.open = true;
    bgi::setcolor(bgi::WHITE);
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    window_print(facts.heading.c_str(), MARGIN, HEADING_Y);
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    window_print(facts.verdict.c_str(), MARGIN, VERDICT_Y);
    score_row(0, "Your score", facts.score);
    score_row(1, "Par, with the bag's order known", facts.par);
    score_row(2, "A player who sees what you see", facts.person_like);

    if (facts.show.count > 0) {
        b.show = button_add(facts.show_caption, VIEW_SHOW, BUTTON_PUSH, ANALYSIS_SHOW_X,
                            ANALYSIS_BUTTONS_Y);
    }
    if (facts.watch.count > 0) {
        b.watch = button_add("Watch my game", VIEW_WATCH, BUTTON_PUSH, ANALYSIS_WATCH_X,
                             ANALYSIS_BUTTONS_Y);
    }
    b.done = button_add("Done", VIEW_DONE, BUTTON_PUSH, ANALYSIS_DONE_X, ANALYSIS_BUTTONS_Y);
    return b;
}

int view_key(int key, const ViewButtons& b) {
    switch (key) {
        case 's':
        case 'S':
            return b.show >= 0 ? VIEW_SHOW : VIEW_CHOICE_NONE;
        case 'w':
        case 'W':
            return b.watch >= 0 ? VIEW_WATCH : VIEW_CHOICE_NONE;
        case dos::CODE_ESC:
        case dos::CODE_ENTER:
        case dos::CODE_LINE_FEED:
        case 'a':
        case 'A':
            return VIEW_DONE;
        default:
            return VIEW_CHOICE_NONE;
    }
}

// A click on one of the view's buttons or a key with a meaning.
int view_choice(const ViewButtons& b) {
    int choice = VIEW_CHOICE_NONE;
    while (choice == VIEW_CHOICE_NONE) {
        std::int16_t x = 0, y = 0;
        bool key = false;
        mouse_show();
        for (;;) {
            if (mouse_poll(x, y) != 0) break;
            if (dos::kbhit()) {
                const int code = dos::getch();
                if (code == 0) {
                    dos::getch();  // an extended key means nothing here
                } else {
                    choice = view_key(code, b);
                }
                key = true;
                break;
            }
        }
        while (mouse_poll(x, y) != 0) {
        }
        mouse_hide();
        if (key) continue;
        if (button_slot_hit(b.show, x, y)) choice = VIEW_SHOW;
        if (button_slot_hit(b.watch, x, y)) choice = VIEW_WATCH;
        if (button_slot_hit(b.done, x, y)) choice = VIEW_DONE;
    }
    return choice;
}

}  // namespace

void analysis_view(const AnalysisFacts& facts) {
    // Keys typed before the view was on the screen must not choose in it.
    while (dos::kbhit()) dos::getch();
    const KeptGame kept;
    for (;;) {
        const ViewButtons buttons = draw_view(facts);
        if (!buttons.open) return;  // no memory to keep the screen under it
        const int choice = view_choice(buttons);
        window_close();
        if (choice == VIEW_DONE) break;
        // Without the memory to keep the screen, no replay: it could not be undone.
        if (!kept.screen_kept()) continue;
        play_replay(choice == VIEW_SHOW ? facts.show : facts.watch);
        kept.restore();
    }
}
