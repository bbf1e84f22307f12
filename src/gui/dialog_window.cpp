// The one pop-up window: a blue panel with a white frame that saves the screen
// under it, flows text from a cursor that lives between prints, and takes its
// own buttons with it when it closes.
#include <new>
#include <span>
#include <string>

#include "gui/gui.h"
#include "platform/graphics.h"

DialogWindow dialog_window{};

// Where the text starts inside the window, relative to its corner.
static constexpr int MARGIN_X = 5;
static constexpr int MARGIN_Y = 3;

int window_open(int x, int y, int width, int height) {
    if (width < 0 || height < 0) return -1;
    const unsigned size = bgi::imagesize(0, 0, width, height);
    if (size == bgi::IMAGE_TOO_LARGE) return -1;
    if (window_is_open()) return -1;

    dialog_window.cursor_x = MARGIN_X;
    dialog_window.cursor_y = MARGIN_Y;

    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[size]);
    if (!buffer) return -1;
    bgi::getimage(x, y, x + width, y + height, std::span<std::uint8_t>(buffer.get(), size));

    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    bgi::setlinestyle(bgi::SOLID_LINE, 0, bgi::NORM_WIDTH);
    bgi::setcolor(bgi::WHITE);
    bgi::bar(x, y, x + width, y + height);
    bgi::rectangle(x, y, x + width, y + height);

    dialog_window.saved_background = std::move(buffer);
    dialog_window.saved_size = static_cast<std::uint16_t>(size);
    dialog_window.x = static_cast<std::int16_t>(x);
    dialog_window.y = static_cast<std::int16_t>(y);
    dialog_window.width = static_cast<std::int16_t>(width);
    dialog_window.height = static_cast<std::int16_t>(height);
    return 0;
}

int window_close() {
    if (!window_is_open()) return -1;

    for (int slot = 0; slot < BUTTON_SLOTS; ++slot) {
        const std::uint16_t flags = button_table[slot].flags;
        if ((flags & BUTTON_IN_USE) && (flags & BUTTON_OWNED)) button_free(slot);
    }

    bgi::putimage(dialog_window.x, dialog_window.y,
                  std::span<const std::uint8_t>(dialog_window.saved_background.get(),
                                                dialog_window.saved_size),
                  bgi::COPY_PUT);
    dialog_window.saved_background.reset();
    dialog_window.saved_size = 0;
    return 0;
}

int window_is_open() {
    return dialog_window.saved_background ? 1 : 0;
}

static bool is_whitespace(char c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

int window_print(const char* text, int x, int y) {
    if (!window_is_open()) return -1;
    if (text == nullptr) text = "";

    if (x == -1) x = dialog_window.cursor_x;
    if (y == -1) y = dialog_window.cursor_y;
    if (x == 0) x = MARGIN_X;
    if (y == 0) y = MARGIN_Y;

    // Kept on purpose: only the right edge wraps; nothing keeps text above
    // the bottom edge, each dialog sizes its window for its text.
    const int line_step = bgi::textheight("H") + 3;
    // A piece is a word with the whitespace character that ends it. It is
    // kept whole however long it is; a run longer than a line simply sticks
    // out past the right edge on a line of its own.
    std::string piece;
    const char* p = text;
    for (;;) {
        const char* start = p;
        while (*p != '\0' && !is_whitespace(*p)) ++p;
        // The text after the last whitespace is the last piece, empty when
        // the text ends in whitespace; it still gets its wrap test.
        const bool last = *p == '\0';
        if (!last) ++p;  // the whitespace belongs to the piece
        piece.assign(start, p);

        const int w = bgi::textwidth(piece.c_str());
        if (x + w > dialog_window.width) {
            x = MARGIN_X;
            y += line_step;
        }
        bgi::outtextxy(dialog_window.x + x, dialog_window.y + y, piece.c_str());
        x += w;
        if (!piece.empty() && piece.back() == '\n') {
            x = MARGIN_X;
            y += line_step;
        }
        if (last) break;
    }

    dialog_window.cursor_x = static_cast<std::int16_t>(x);
    dialog_window.cursor_y = static_cast<std::int16_t>(y);
    return 0;
}
