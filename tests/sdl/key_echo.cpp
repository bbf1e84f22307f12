// A program for the window test that prints every console code it reads, one
// "key N" line each, until Esc: the keyboard's path through the window, text
// input and the key table, seen from the program's side.
#include <cstdio>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"

int dos::program_main() {
    bgi::registerbgidriver(bgi::egavga_driver);
    int driver = bgi::DETECT, mode = 0;
    bgi::detectgraph(&driver, &mode);
    if (driver != bgi::VGA) {
        dos::puts("key-echo: no display");
        return 0;
    }
    bgi::initgraph(&driver, &mode, "");
    bgi::setcolor(bgi::WHITE);
    bgi::outtextxy(8, 8, "key-echo: type, Esc ends");
    for (;;) {
        const int k = dos::getch();
        char line[16];
        std::snprintf(line, sizeof line, "key %d", k);
        dos::puts(line);
        if (k == 27) break;
    }
    bgi::closegraph();
    return 0;
}
