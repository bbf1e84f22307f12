// A replay on the board screen: the position laid out, then one stone a
// quarter second with the cues of play, held, stepped and left by a click or
// a key; three buttons under the 4-way tally.
#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "screens/analysis_view.h"
#include "screens/layout.h"
#include "screens/screens.h"

namespace {

enum ReplayAction { REPLAY_NOTHING = 0, REPLAY_TOGGLE = 1, REPLAY_STEP = 2, REPLAY_LEAVE = 3 };

// The board screen's title gives way to the replay's caption.
void draw_caption(const char* caption) {
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    const int score_label = SCORE_X - bgi::textwidth("score: ");
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
    bgi::bar(0, TITLE_Y, score_label - 1, BOARD_TOP - 1);
    bgi::setcolor(bgi::WHITE);
    bgi::outtextxy(TITLE_X, TITLE_Y, caption);
}

class ReplayScreen {
public:
    explicit ReplayScreen(const Replay& replay) : replay_(replay) {}
    ReplayScreen(const ReplayScreen&) = delete;
    ReplayScreen& operator=(const ReplayScreen&) = delete;
    ~ReplayScreen() {
        for (int slot : {toggle_slot_, step_slot_, leave_slot_}) {
            if (slot >= 0) button_free(slot);
        }
    }

    void run() {
        lay_out();
        step_slot_ = button_add("Step", REPLAY_STEP, BUTTON_PUSH, REPLAY_BUTTONS_X, REPLAY_STEP_Y);
        leave_slot_ =
            button_add("Leave", REPLAY_LEAVE, BUTTON_PUSH, REPLAY_BUTTONS_X, REPLAY_LEAVE_Y);
        running_ = true;
        show_toggle();
        for (;;) {
            if (running_ && !at_end()) {
                // The pointer shows while the stone stands, and goes for the drawing.
                mouse_show();
                const int input = wait_for_input(REPLAY_STONE_MS);
                mouse_hide();
                if (input == 0) {
                    place_next();
                    if (at_end()) show_toggle();
                    continue;
                }
            }
            switch (next_action()) {
                case REPLAY_TOGGLE:
                    if (at_end()) {
                        lay_out();
                        running_ = true;
                    } else {
                        running_ = !running_;
                    }
                    show_toggle();
                    break;
                case REPLAY_STEP:
                    running_ = false;
                    if (at_end()) {
                        beep_error();
                    } else {
                        place_next();
                    }
                    show_toggle();
                    break;
                case REPLAY_LEAVE:
                    return;
                default:
                    break;
            }
        }
    }

private:
    bool at_end() const { return next_ >= replay_.count || stuck_; }

    // The replay's first position, on a board screen of its own; "Again"
    // comes back here, and the board screen's redraw takes the buttons with
    // it, so they are drawn again.
    void lay_out() {
        game = replay_.start;
        board_screen.hints_shown = 0;
        redraw_game();
        draw_caption(replay_.caption);
        for (int slot : {step_slot_, leave_slot_}) {
            if (slot >= 0) button_draw(slot);
        }
        next_ = 0;
        stuck_ = false;
    }

    // The next move as a player's click would make it, or the end of the
    // replay where its cell refuses the stone.
    void place_next() {
        const int column = replay_.cells[next_][0];
        const int row = replay_.cells[next_][1];
        if (bag_next() == NO_STONE || cell_check(column, row) != PLACE_OK) {
            stuck_ = true;
            return;
        }
        show_hints(0);
        place_stone(column, row);
        draw_stones_left();
        ++next_;
    }

    // "Pause" while it runs, "Go on" while it is held, "Again" at the end;
    // the old button's patch is blacked out, as the captions differ in width.
    void show_toggle() {
        const char* caption = at_end() ? "Again" : running_ ? "Pause" : "Go on";
        if (toggle_slot_ >= 0) {
            const ButtonSlot& b = button_table[toggle_slot_];
            const int right = b.x + b.width;
            const int bottom = b.y + b.height;
            button_free(toggle_slot_);
            bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
            bgi::bar(REPLAY_BUTTONS_X, REPLAY_TOGGLE_Y, right, bottom);
        }
        toggle_slot_ =
            button_add(caption, REPLAY_TOGGLE, BUTTON_PUSH, REPLAY_BUTTONS_X, REPLAY_TOGGLE_Y);
    }

    // A click or a key and what it asks for. While the replay runs, anything
    // but a step or a leave holds it.
    int next_action() {
        std::int16_t x = 0, y = 0;
        int action = REPLAY_NOTHING;
        bool key = false;
        mouse_show();
        for (;;) {
            if (mouse_poll(x, y) != 0) break;
            if (dos::kbhit()) {
                key = true;
                const int code = dos::getch();
                if (code == 0) {
                    action = dos::getch() == REPLAY_STEP_SCAN ? REPLAY_STEP : REPLAY_NOTHING;
                } else if (code == dos::CODE_ESC) {
                    action = REPLAY_LEAVE;
                } else if (code == ' ') {
                    action = REPLAY_TOGGLE;
                }
                break;
            }
        }
        while (mouse_poll(x, y) != 0) {
        }
        mouse_hide();
        if (!key) {
            // Only the replay's own buttons: another control's id may be theirs.
            if (button_slot_hit(toggle_slot_, x, y)) {
                action = REPLAY_TOGGLE;
            } else if (button_slot_hit(step_slot_, x, y)) {
                action = REPLAY_STEP;
            } else if (button_slot_hit(leave_slot_, x, y)) {
                action = REPLAY_LEAVE;
            } else if (x > BOARD_LEFT && x < BOARD_RIGHT && y > BOARD_TOP && y < BOARD_BOTTOM) {
                action = REPLAY_TOGGLE;  // a click strictly inside the board's grid
            }
        }
        if (action == REPLAY_NOTHING && running_ && !at_end()) action = REPLAY_TOGGLE;
        return action;
    }

    const Replay& replay_;
    int next_ = 0;  // the move to place next
    bool stuck_ = false;
    bool running_ = false;
    int toggle_slot_ = -1;
    int step_slot_ = -1;
    int leave_slot_ = -1;
};

}  // namespace

void play_replay(const Replay& replay) {
    ReplayScreen screen(replay);
    screen.run();
}
