// The graphics demonstration: a showcase screen of fonts, lines, figures,
// exclusive-or drawing and planar pictures, then a pointer to click with.
// Every click marks its spot and prints "click X Y"; Esc or q ends it.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"

namespace {

bool pointer_there = false;

void mouse_call(std::int16_t function, dos::MouseRegs& r) {
    r = dos::MouseRegs{function, 0, 0, 0};
    if (pointer_there) dos::mouse_interrupt(r);
}

void show_pointer() {
    dos::MouseRegs r{};
    mouse_call(1, r);
}

void hide_pointer() {
    dos::MouseRegs r{};
    mouse_call(2, r);
}

unsigned read_pointer(int& x, int& y) {
    dos::MouseRegs r{};
    mouse_call(3, r);
    x = r.cx;
    y = r.dx;
    return static_cast<std::uint16_t>(r.bx);
}

void text(int x, int y, int font, int size, int colour, const char* s) {
    bgi::settextstyle(font, bgi::HORIZ_DIR, size);
    bgi::setcolor(colour);
    bgi::outtextxy(x, y, s);
}

void draw_showcase() {
    using namespace bgi;
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 639, 21);
    setcolor(WHITE);
    rectangle(0, 0, 639, 21);
    text(8, 7, DEFAULT_FONT, 1, WHITE,
         "Varlo graphics demonstration - click anywhere, Esc or q ends");

    text(10, 30, TRIPLEX_FONT, 4, YELLOW, "Triplex 4: Hall of Fame");
    text(10, 62, TRIPLEX_FONT, 5, LIGHTRED, "Triplex 5: Score 1234");
    text(10, 105, SMALL_FONT, 4, WHITE, "Small 4: the quick brown fox jumps over the lazy dog");
    text(10, 118, SMALL_FONT, 5, LIGHTCYAN, "Small 5: 72 stones left");
    text(10, 133, SMALL_FONT, 6, LIGHTGREEN, "Small 6: Cheezy PC speaker noises");
    text(10, 153, DEFAULT_FONT, 1, LIGHTGRAY, "The 8 x 8 font: Loading varlo picture file...");

    // Lines in every colour, a fan from one corner.
    for (int c = 1; c < 16; ++c) {
        setcolor(c);
        line(10, 175, 10 + c * 14, 275);
    }
    // Rectangles and bars, inclusive corners.
    setcolor(WHITE);
    rectangle(250, 175, 330, 235);
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    bar(256, 181, 324, 229);
    setfillstyle(SOLID_FILL, RED);
    bar(340, 175, 380, 235);

    // A circle.
    setcolor(YELLOW);
    circle(440, 205, 30);

    // A filled arrow like the game's pointer to the next stone.
    static const int arrow[] = {500, 190, 540, 190, 540, 175, 570,
                                205, 540, 235, 540, 220, 500, 220};
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, LIGHTMAGENTA);
    fillpoly(7, arrow);

    // Exclusive-or rectangles: where they overlap the colours combine, and
    // drawing one twice takes it away again.
    setwritemode(XOR_PUT);
    for (int i = 0; i < 4; ++i) {
        setcolor(9 + i);
        rectangle(250 + i * 12, 250 + i * 8, 350 + i * 12, 300 + i * 8);
    }
    setcolor(WHITE);
    rectangle(400, 250, 480, 320);
    rectangle(400, 250, 480, 320);  // gone again
    setwritemode(COPY_PUT);

    // A planar picture: draw a small tile, take it with getimage and put it
    // down again beside itself, as the stone pictures are drawn.
    setfillstyle(SOLID_FILL, GREEN);
    bar(20, 300, 63, 348);
    setcolor(WHITE);
    rectangle(20, 300, 63, 348);
    setfillstyle(SOLID_FILL, YELLOW);
    static const int diamond[] = {41, 308, 56, 324, 41, 340, 26, 324};
    fillpoly(4, diamond);
    std::vector<std::uint8_t> picture(imagesize(20, 300, 63, 348));
    getimage(20, 300, 63, 348, picture);
    for (int i = 1; i < 5; ++i) putimage(20 + i * 45, 300, picture, COPY_PUT);
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(20, 360, 63, 408);
    putimage(20, 360, picture, XOR_PUT);
    text(20, 420, SMALL_FONT, 5, WHITE, "getimage once, putimage five times, once in exclusive-or");
}

void mark(int x, int y) {
    bgi::setwritemode(bgi::COPY_PUT);
    bgi::setcolor(bgi::LIGHTRED);
    bgi::line(x - 4, y, x + 4, y);
    bgi::line(x, y - 4, x, y + 4);
    bgi::circle(x, y, 3);
}

void farewell() {
    bgi::closegraph();
    dos::puts("Thank you for watching the Varlo graphics demonstration.");
}

}  // namespace

int dos::program_main() {
    bgi::registerbgidriver(bgi::egavga_driver);
    bgi::registerbgifont(bgi::small_font);
    bgi::registerbgifont(bgi::triplex_font);
    int driver = bgi::DETECT, mode = 0;
    bgi::detectgraph(&driver, &mode);
    if (driver != bgi::VGA) {
        dos::puts("varlo-demo: there is no VGA display to draw on.");
        return 0;
    }
    bgi::initgraph(&driver, &mode, "");
    if (bgi::graphresult() != bgi::grOk) {
        dos::puts("varlo-demo: the graphics mode could not be started.");
        return 0;
    }
    dos::set_close_handler(farewell);
    draw_showcase();

    if (dos::mouse_driver_installed()) {
        dos::MouseRegs r{0, 0, 0, 0};
        dos::mouse_interrupt(r);
        pointer_there = r.ax != 0;
    }

    // The game's wait: show the pointer, wait for a press or a key, wait for
    // every button to be up, hide the pointer, then act.
    for (;;) {
        show_pointer();
        int x = 0, y = 0;
        bool key = false;
        for (;;) {
            if (read_pointer(x, y) != 0) break;
            if (dos::kbhit()) {
                key = true;
                break;
            }
        }
        if (!key) {
            while (read_pointer(x, y) != 0) {
            }
        }
        hide_pointer();
        if (key) {
            const int k = dos::getch();
            if (k == 0) {
                dos::getch();  // the scan code of a cursor or function key
                continue;
            }
            if (k == 27 || k == 'q' || k == 'Q') break;
            continue;
        }
        mark(x, y);
        char line[32];
        std::snprintf(line, sizeof line, "click %d %d", x, y);
        dos::puts(line);
    }
    farewell();
    return 0;
}
