// The graphics interface: a BGI-style library over an in-memory 640 x 480 screen
// of 16 palette colours. Every screen the game draws goes through these verbs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace bgi {

// Screen size; getmaxx/getmaxy answer one less.
inline constexpr int SCREEN_WIDTH = 640;
inline constexpr int SCREEN_HEIGHT = 480;

// The 16 standard palette numbers. The palette itself is never changed.
enum Colour : int {
    BLACK = 0,
    BLUE = 1,
    GREEN = 2,
    CYAN = 3,
    RED = 4,
    MAGENTA = 5,
    BROWN = 6,
    LIGHTGRAY = 7,
    DARKGRAY = 8,
    LIGHTBLUE = 9,
    LIGHTGREEN = 10,
    LIGHTCYAN = 11,
    LIGHTRED = 12,
    LIGHTMAGENTA = 13,
    YELLOW = 14,
    WHITE = 15,
};

// Drivers and modes that detectgraph and initgraph speak of.
inline constexpr int DETECT = 0;
inline constexpr int EGA = 3;
inline constexpr int VGA = 9;
inline constexpr int VGAHI = 2;  // 640 x 480, 16 colours

// graphresult codes.
inline constexpr int grOk = 0;
inline constexpr int grNoInitGraph = -1;
inline constexpr int grNotDetected = -2;
inline constexpr int grFileNotFound = -3;
inline constexpr int grInvalidDriver = -4;
inline constexpr int grInvalidFont = -13;
inline constexpr int grFontNotFound = -8;
inline constexpr int grInvalidMode = -10;
inline constexpr int grError = -11;

// Fonts and directions for settextstyle.
inline constexpr int DEFAULT_FONT = 0;  // 8 x 8 bitmap
inline constexpr int TRIPLEX_FONT = 1;  // stroked, Hershey Roman triplex
inline constexpr int SMALL_FONT = 2;    // stroked, Hershey Roman simplex
inline constexpr int HORIZ_DIR = 0;

// Fill patterns, line styles and widths, write and put modes.
inline constexpr int EMPTY_FILL = 0;
inline constexpr int SOLID_FILL = 1;
inline constexpr int SOLID_LINE = 0;
inline constexpr int NORM_WIDTH = 1;
inline constexpr int COPY_PUT = 0;
inline constexpr int XOR_PUT = 1;
inline constexpr int OR_PUT = 2;
inline constexpr int AND_PUT = 3;
inline constexpr int NOT_PUT = 4;

// imagesize's answer for an area of 64 KB or more.
inline constexpr unsigned IMAGE_TOO_LARGE = 0xFFFF;

// What registerbgidriver and registerbgifont take: a driver or font linked
// into the program, so nothing is read from disk.
struct LinkedDriver;
struct LinkedFont;
extern const LinkedDriver egavga_driver;
extern const LinkedFont small_font;
extern const LinkedFont triplex_font;

// --- start and end ---------------------------------------------------------
// Register the linked driver / font; answer the driver or font number, or a
// negative graphresult code.
int registerbgidriver(const LinkedDriver& driver);
int registerbgifont(const LinkedFont& font);
// Report the adapter: VGA (9) with mode VGAHI when the backend has a display,
// otherwise grNotDetected (-2) in *driver.
void detectgraph(int* driver, int* mode);
// Enter graphics: driver VGA, mode VGAHI, an empty path. Clears the screen and
// resets the drawing state to its defaults. Sets graphresult.
void initgraph(int* driver, int* mode, const char* path);
// The result of the last failing operation, grOk when none; reading it clears it.
int graphresult();
// Back to text mode. Harmless when graphics never started.
void restorecrtmode();
void closegraph();
// Clears the screen to black (colour 0).
void cleardevice();
int getmaxx();  // 639
int getmaxy();  // 479

// --- drawing state, kept until changed -------------------------------------
void setcolor(int colour);
int getcolor();
void setfillstyle(int pattern, int colour);  // EMPTY_FILL fills with colour 0
void setlinestyle(int style, unsigned pattern, int thickness);
// Sizes outside 1..10 count as the nearest. A stroked font that was not
// registered sets graphresult grFontNotFound and leaves the 8 x 8 font at size 1.
// Text is always drawn horizontally.
void settextstyle(int font, int direction, int size);
// COPY_PUT or XOR_PUT, for line, rectangle and drawpoly; in XOR_PUT each pixel
// of the figure is toggled once, so drawing it twice restores the screen.
void setwritemode(int mode);

// --- drawing; corners inclusive, everything clipped to the screen ----------
void putpixel(int x, int y, int colour);
int getpixel(int x, int y);                                // 0 outside the screen
void bar(int left, int top, int right, int bottom);        // fill, no outline
void rectangle(int left, int top, int right, int bottom);  // outline
void line(int x1, int y1, int x2, int y2);                 // both end points drawn
void circle(int x, int y, int radius);
// points: count (x, y) pairs, 2 x count ints.
void drawpoly(int count, const int* points);
void fillpoly(int count, const int* points);  // filled in the fill colour, outlined in the colour
// Top-left of the text at (x, y), current font, size and colour. Characters
// below the space take no room and draw nothing; those above '~' show as '?'.
void outtextxy(int x, int y, const char* text);
// Ours, not the BGI's: outtextxy lighting only the columns left..right, for
// a text that must not reach past the box it is drawn in.
void outtextxy_within(int x, int y, const char* text, int left, int right);

// --- measuring, in pixels, in the current font and size ---------------------
int textwidth(const char* text);
int textheight(const char* text);  // the same for every text
// Ours, not the BGI's: rows from the text position down to just below the
// lowest ink a line can have (the room above the capitals, the capitals and
// the descenders), for drawing that must keep text above a line.
int textdepth();

// --- saving and restoring areas ---------------------------------------------
// Bytes an area needs in the planar image layout: 4 + 4 x ceil(w / 8) x h + 2,
// or IMAGE_TOO_LARGE when that reaches 64 KB.
unsigned imagesize(int left, int top, int right, int bottom);
// Copies the area into buffer in the planar layout; pixels off the screen are
// saved as 0. Writes nothing when the buffer is smaller than the area needs.
void getimage(int left, int top, int right, int bottom, std::span<std::uint8_t> buffer);
// Draws a planar image with its top-left at (x, y), clipped to the screen, in
// put mode op. Never reads outside buffer: an image whose header claims more
// rows than its bytes hold draws only the whole rows that are there (none
// when a single row is longer than the buffer, or the buffer is shorter than
// its 4-byte header).
void putimage(int x, int y, std::span<const std::uint8_t> buffer, int op);

// --- the screen memory, for backends and tests -------------------------------
// Row-major, one palette index a byte, 640 x 480.
const std::uint8_t* screen_pixels();
// Grows by at least one whenever a drawing operation may have changed a pixel,
// so a backend presents only a changed screen.
std::uint32_t screen_generation();
// True between a successful initgraph and closegraph / restorecrtmode.
bool graphics_active();
// The screen as 32-bit 0x00RRGGBB pixels for display; pitch is the number of
// pixels from one output row to the next (at least 640).
void screen_to_xrgb8888(std::uint32_t* out, int pitch);
// The standard VGA palette as 0xRRGGBB.
std::span<const std::uint32_t, 16> palette_rgb();
// Back to the state of a freshly started program: screen black, no driver or
// font registered, graphics not active, default drawing state. For tests.
void reset_for_tests();

}  // namespace bgi
