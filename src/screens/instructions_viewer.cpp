// The instructions viewer: the help text "instruct.sif", read once per
// opening and shown page by page with stone pictures and arrows.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "screens/dialogs.h"
#include "screens/screens.h"

ViewerState viewer{};

// The viewer's codes: its button ids, and what its keys stand for.
enum ViewerCode : int { VIEW_NONE = 0, VIEW_PREV = 1, VIEW_NEXT = 2, VIEW_DONE = 3 };

// The picture cells of a page: board columns 6..8 and rows 4..6.
static constexpr int PICTURE_COLUMN = 6;
static constexpr int PICTURE_ROW = 4;
static constexpr int PICTURE_CELLS = 3;

static void show_missing_file() {
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    bgi::setcolor(bgi::WHITE);
    window_print("Unable to open file instruct.sif\n", -1, -1);
    window_print("Try reinstalling the game. (press esc)", -1, -1);
    while (dos::getch() != dos::CODE_ESC) {
    }
}

// The help text read as a DOS text-mode read gives it: a file written on DOS
// ends its lines in CR LF, and the pair is one line feed, so it counts as one
// character toward a line's length limit.
class TextReader {
public:
    explicit TextReader(dos::File& file) : file_(file) {}

    // Like fgets: at most size - 1 characters, up to and including the line
    // feed, and a NUL; false at the end of the file with nothing read.
    bool read_line(char* line, std::size_t size) {
        std::size_t n = 0;
        while (n + 1 < size) {
            int c = next();
            if (c < 0) break;
            if (c == '\r') {
                const int after = next();
                if (after == '\n') {
                    c = '\n';
                } else {
                    ahead_ = after;  // a CR on its own stays as it is
                }
            }
            line[n++] = static_cast<char>(c);
            if (c == '\n') break;
        }
        line[n] = '\0';
        return n > 0;
    }

private:
    int next() {
        if (ahead_ >= 0) {
            const int c = ahead_;
            ahead_ = -1;
            return c;
        }
        unsigned char c = 0;
        return file_.read(&c, 1, 1) == 1 ? c : -1;
    }

    dos::File& file_;
    int ahead_ = -1;  // a character read after a CR and not taken yet
};

// Reads the kept lines: comments are dropped, and reading stops after the
// first "e" line or when the table is full.
static void read_lines(dos::File& file) {
    TextReader reader(file);
    viewer.line_count = 0;
    while (viewer.line_count < VIEWER_LINES) {
        char* line = viewer.lines[viewer.line_count].data();
        if (!reader.read_line(line, VIEWER_LINE_SIZE)) break;
        if (line[0] == '#') continue;
        ++viewer.line_count;
        if (line[0] == 'e') break;
    }
}

// The text after the type character and its separator; empty for a line of
// fewer than two characters.
static const char* line_content(const char* line) {
    return line[0] != '\0' && line[1] != '\0' ? line + 2 : "";
}

// One decimal number of an "i" line, as %d reads it; false when none is there
// or it does not fit.
static bool read_number(const char*& p, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE) return false;
    p = end;
    return true;
}

// "id,column offset,row offset,arrow": the stone's picture in its cell, with
// an arrow when the flag is not 0. A line that does not hold all four numbers,
// or names no stone or a cell outside the page's picture area, draws nothing.
static void draw_picture_line(const char* content) {
    long numbers[4] = {};
    const char* p = content;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (*p != ',') return;
            ++p;
        }
        if (!read_number(p, numbers[i])) return;
    }
    const long id = numbers[0], column = numbers[1], row = numbers[2];
    if (id < 0 || id >= 72) return;
    if (column < 0 || column >= PICTURE_CELLS || row < 0 || row >= PICTURE_CELLS) return;
    const int c = PICTURE_COLUMN + static_cast<int>(column);
    const int r = PICTURE_ROW + static_cast<int>(row);
    stone_draw_cell(static_cast<int>(id) / 2, c, r);
    if (numbers[3] != 0) cell_arrow(c, r);
}

// The page's text stays inside the page, above the buttons: a text too long
// for its page is cut at the first word that would reach below it, and
// nothing after the cut is printed; a word wider than the page stands on a
// line of its own, cut off at the window's right frame. Nothing spills out of
// the window onto the screen that the window puts back when it closes.
static constexpr int PAGE_BOTTOM = 385 - 150;  // relative to the window's top
static constexpr int PAGE_LEFT = 5;

static bool is_space(char c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

// window_print of a piece wider than the page: it goes to a new line as any
// such piece does, and what would reach the right frame or beyond is put back
// as it was, so that the player sees the word is there without it spilling out.
static void print_clipped(const char* piece) {
    const int left = dialog_window.x + dialog_window.width;  // the right frame
    const int top = dialog_window.y;
    const int bottom = dialog_window.y + dialog_window.height;
    std::vector<std::uint8_t> beyond(bgi::imagesize(left, top, bgi::SCREEN_WIDTH - 1, bottom));
    bgi::getimage(left, top, bgi::SCREEN_WIDTH - 1, bottom, beyond);
    window_print(piece, -1, -1);
    bgi::putimage(left, top, beyond, bgi::COPY_PUT);
}

// Prints text as window_print would, a word with its whitespace at a time, so
// that each word's line is known before it is drawn. False when the page is
// full and the text was cut.
static bool print_text(const char* text) {
    bgi::setcolor(bgi::WHITE);
    const int height = bgi::textheight("H");
    char piece[VIEWER_LINE_SIZE];
    for (const char* p = text;;) {
        std::size_t n = 0;
        while (p[n] != '\0' && !is_space(p[n])) ++n;
        const bool last = p[n] == '\0';
        if (!last) ++n;
        std::memcpy(piece, p, n);
        piece[n] = '\0';
        p += n;

        const int width = bgi::textwidth(piece);
        const bool wraps = dialog_window.cursor_x + width > dialog_window.width;
        const int top = dialog_window.cursor_y + (wraps ? height + 3 : 0);
        if (top + bgi::textdepth() - 1 > PAGE_BOTTOM) return false;
        if (PAGE_LEFT + width > dialog_window.width) {
            print_clipped(piece);
        } else {
            window_print(piece, -1, -1);
        }
        if (last) return true;
    }
}

static void clear_page() {
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    bgi::bar(81, 151, 519, 385);
    for (int c = PICTURE_COLUMN; c < PICTURE_COLUMN + PICTURE_CELLS; ++c) {
        for (int r = PICTURE_ROW; r < PICTURE_ROW + PICTURE_CELLS; ++r) cell_erase(c, r);
    }
    window_print("", 0, 0);
}

// Draws the page from page_start up to the next "p" line, which becomes the
// next page's start, or up to the end, which hides "Next >".
static void draw_page(int next_slot) {
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    bool cut = false;  // the page is full: no later text is printed on it
    for (int n = viewer.page_start;; ++n) {
        // Kept lines without an "e" line end where they end.
        if (n >= viewer.line_count) {
            button_hide(next_slot);
            return;
        }
        const char* line = viewer.lines[n].data();
        const char type = line[0];
        if (n == viewer.page_start) {
            // Every page starts on a clear page, also one whose first line
            // is not a "p" line.
            clear_page();
            if (type == 'p') {
                cut = !print_text(line_content(line));
                continue;
            }
        }
        switch (type) {
            case 'p':
                viewer.next_start = static_cast<std::int16_t>(n);
                return;
            case 'e':
                button_hide(next_slot);
                return;
            case 'd':
                if (!cut) cut = !print_text(line_content(line));
                break;
            case 'i':
                draw_picture_line(line_content(line));
                break;
            default:
                beep_click();
                break;
        }
    }
}

// The nearest "p" line before the page start; line 0 when there is none.
static int previous_page_start() {
    for (int n = viewer.page_start - 1; n > 0; --n) {
        if (viewer.lines[n][0] == 'p') return n;
    }
    return 0;
}

static int key_code(int key) {
    switch (key) {
        case '<':
            return VIEW_PREV;
        case '>':
            return VIEW_NEXT;
        // Kept on purpose: Done is the line feed (10) or Esc; Enter (13) means
        // nothing here and acts as a click where the pointer is.
        case dos::CODE_LINE_FEED:
        case dos::CODE_ESC:
            return VIEW_DONE;
        default:
            return VIEW_NONE;
    }
}

// Waits for a click on a button or a key with a meaning.
static int wait_for_code() {
    for (;;) {
        const int code = wait_for_choice(key_code);
        if (code != VIEW_NONE) return code;
    }
}

void instructions_viewer() {
    if (window_open(80, 150, 440, 270) != 0) return;

    {
        dos::File file = dos::File::open("instruct.sif", "r");
        if (!file) {
            show_missing_file();
            window_close();
            return;
        }
        read_lines(file);
    }

    const int prev_slot = button_add("< Prev", VIEW_PREV, BUTTON_PUSH, 90, 390);
    const int next_slot = button_add("Next >", VIEW_NEXT, BUTTON_PUSH, 180, 390);
    button_add("Done", VIEW_DONE, BUTTON_PUSH, 450, 390);
    viewer.page_start = 0;
    viewer.next_start = 0;
    viewer.done = 0;

    while (!viewer.done) {
        if (viewer.page_start != 0) {
            button_draw(prev_slot);
        } else {
            button_hide(prev_slot);
        }
        button_draw(next_slot);
        viewer.previous_start = static_cast<std::int16_t>(previous_page_start());
        draw_page(next_slot);

        const int code = wait_for_code();
        if (code == VIEW_PREV) {
            viewer.page_start = viewer.previous_start;
        } else if (code == VIEW_NEXT) {
            viewer.page_start = viewer.next_start;
        } else {
            viewer.done = 1;
        }
    }

    window_close();
}
