// Starting and ending graphics, the drawing state and graphresult.
#include <algorithm>

#include "platform/backend.h"
#include "platform/graphics_internal.h"

namespace bgi {

// Keeps the single state object that the drawing, image and text code works on. A caller registers
// the driver and then calls initgraph, which opens the display, restores the defaults and clears
// the screen only after its checks pass. initgraph returns nothing, so a failure waits in the
// result field until graphresult collects it. Stroked fonts must be registered before settextstyle
// can select them, and registrations outlast closegraph.
GraphicsState graphics;

const LinkedDriver egavga_driver{VGA};
const LinkedFont triplex_font{TRIPLEX_FONT};
const LinkedFont small_font{SMALL_FONT};

namespace detail {

// Leaves registrations, the stored result and the change counter alone, so fonts registered before
// initgraph stay usable after it.
void default_drawing_state() {
    graphics.colour = WHITE;
    graphics.fill_pattern = SOLID_FILL;
    graphics.fill_colour = WHITE;
    graphics.line_style = SOLID_LINE;
    graphics.line_pattern = 0xFFFF;
    graphics.line_thickness = NORM_WIDTH;
    graphics.write_mode = COPY_PUT;
    graphics.font = DEFAULT_FONT;
    graphics.text_direction = HORIZ_DIR;
    graphics.text_size = 1;
}

}  // namespace detail

static void fail(int code) {
    graphics.result = code;
}

int registerbgidriver(const LinkedDriver& driver) {
    // Identity is the object's address, not its number: a copy holding VGA is refused too.
    if (&driver != &egavga_driver) {
        fail(grInvalidDriver);
        return grInvalidDriver;
    }
    graphics.driver_registered = true;
    return driver.number;
}

int registerbgifont(const LinkedFont& font) {
    if (&font == &triplex_font) {
        graphics.triplex_registered = true;
    } else if (&font == &small_font) {
        graphics.small_registered = true;
    } else {
        fail(grInvalidFont);
        return grInvalidFont;
    }
    return font.number;
}

void detectgraph(int* driver, int* mode) {
    if (backend::display_present()) {
        if (driver) *driver = VGA;
        if (mode) *mode = VGAHI;
        return;
    }
    if (driver) *driver = grNotDetected;
    if (mode) *mode = 0;
    fail(grNotDetected);
}

void initgraph(int* driver, int* mode, const char* /*path: drivers are linked in*/) {
    // A null driver asks for detection and a null mode means VGAHI; detection replaces the mode
    // passed in.
    int d = driver ? *driver : DETECT;
    int m = mode ? *mode : VGAHI;
    if (d == DETECT) {
        detectgraph(&d, &m);
        if (driver) *driver = d;
        if (mode) *mode = m;
        // detectgraph has already stored grNotDetected; going on would overwrite it with
        // grInvalidDriver.
        if (d < 0) return;
    }
    if (d != VGA) {
        fail(grInvalidDriver);
        return;
    }
    // Without the linked driver there is nothing to load it from: a graphics
    // library on DOS would look for its driver file here.
    if (!graphics.driver_registered) {
        fail(grFileNotFound);
        return;
    }
    if (m != VGAHI) {
        fail(grInvalidMode);
        return;
    }
    if (!backend::display_present()) {
        fail(grNotDetected);
        return;
    }
    // A repeated call while active resets and clears but does not open the display twice.
    if (!graphics.active) backend::display_open();
    graphics.active = true;
    detail::default_drawing_state();
    cleardevice();
    graphics.result = grOk;
}

int graphresult() {
    // Reading clears the code, so a second call in a row gives grOk.
    const int r = graphics.result;
    graphics.result = grOk;
    return r;
}

void restorecrtmode() {
    if (!graphics.active) return;
    graphics.active = false;
    backend::display_close();
}

void closegraph() {
    restorecrtmode();
}

bool graphics_active() {
    return graphics.active;
}

void cleardevice() {
    graphics.screen.fill(0);
    detail::touch();
}

int getmaxx() {
    return SCREEN_WIDTH - 1;
}
int getmaxy() {
    return SCREEN_HEIGHT - 1;
}

void setcolor(int colour) {
    // Keeps the low four bits, so 17 becomes 1 and the palette index stays in 0..15.
    graphics.colour = colour & 15;
}
int getcolor() {
    return graphics.colour;
}

void setfillstyle(int pattern, int colour) {
    graphics.fill_pattern = pattern;
    graphics.fill_colour = colour & 15;
}

// Only solid one-pixel lines are drawn; the style is kept for completeness.
void setlinestyle(int style, unsigned pattern, int thickness) {
    graphics.line_style = style;
    graphics.line_pattern = pattern;
    graphics.line_thickness = thickness;
}

void settextstyle(int font, int direction, int size) {
    graphics.text_direction = direction;
    // The text code indexes its per-size tables with text_size - 1, so the size must stay in
    // 1..10.
    graphics.text_size = std::clamp(size, 1, 10);
    if (font == DEFAULT_FONT) {
        graphics.font = DEFAULT_FONT;
        return;
    }
    const bool known = font == TRIPLEX_FONT || font == SMALL_FONT;
    const bool registered = (font == TRIPLEX_FONT && graphics.triplex_registered) ||
                            (font == SMALL_FONT && graphics.small_registered);
    if (!registered) {
        // Nothing to load an unregistered font from: stay with the 8 x 8 font.
        fail(known ? grFontNotFound : grInvalidFont);
        graphics.font = DEFAULT_FONT;
        graphics.text_size = 1;
        return;
    }
    graphics.font = font;
}

void setwritemode(int mode) {
    // Every mode other than XOR_PUT falls back to copying.
    graphics.write_mode = mode == XOR_PUT ? XOR_PUT : COPY_PUT;
}

void reset_for_tests() {
    // Also drops the registrations and the active flag, without calling display_close.
    graphics = GraphicsState{};
}

}  // namespace bgi
