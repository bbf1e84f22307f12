// A small program for the runner's tests: it waits the way the game waits
// and prints what it sees, so a test can tell what a script delivered.
// Keys: q ends with status 7, s plays two tones, f fills the screen yellow,
// t prints the local time.
#include <cstdio>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"

namespace {

// Set once at startup from the mouse driver's reply. While it is false, read_pointer and pointer
// make no interrupt calls, so the main loop is driven by keys alone.
bool mouse = false;

unsigned read_pointer(int& x, int& y) {
    // No buttons and x, y untouched: the wait loop in program_main then ends on kbhit alone.
    if (!mouse) return 0;
    dos::MouseRegs r{3, 0, 0, 0};
    dos::mouse_interrupt(r);
    x = r.cx;
    y = r.dx;
    return static_cast<unsigned>(r.bx);
}

void pointer(std::int16_t function) {
    dos::MouseRegs r{function, 0, 0, 0};
    if (mouse) dos::mouse_interrupt(r);
}

void say(const char* format, int a = 0, int b = 0, int c = 0) {
    char line[80];
    std::snprintf(line, sizeof line, format, a, b, c);
    dos::puts(line);
}

void print_time(const char* label) {
    const dos::LocalDate d = dos::local_date(dos::time());
    char line[80];
    std::snprintf(line, sizeof line, "%s %04d-%02d-%02d %02d:%02d:%02d", label, d.year, d.month,
                  d.day, d.hour, d.minute, d.second);
    dos::puts(line);
}

void closing() {
    dos::puts("closed");
}

}  // namespace

int dos::program_main() {
    dos::set_close_handler(closing);
    print_time("start");
    bgi::registerbgidriver(bgi::egavga_driver);
    int driver = bgi::DETECT, mode = 0;
    bgi::detectgraph(&driver, &mode);
    if (driver == bgi::VGA) {
        bgi::initgraph(&driver, &mode, "");
    } else {
        dos::puts("novga");
    }
    if (dos::mouse_driver_installed()) {
        // Function 0 resets the driver and answers in AX, nonzero when a mouse is there, so an
        // installed driver without a mouse still leaves the flag false.
        dos::MouseRegs r{0, 0, 0, 0};
        dos::mouse_interrupt(r);
        mouse = r.ax != 0;
    } else {
        dos::puts("nomouse");
    }
    for (;;) {
        pointer(1);
        int x = 0, y = 0;
        unsigned buttons = 0;
        // The button is tested before the keyboard, so when both are waiting the press is reported
        // first and the key stays for a later pass.
        while ((buttons = read_pointer(x, y)) == 0 && !dos::kbhit()) {
        }
        if (buttons != 0) {
            say("press %d %d %d", x, y, static_cast<int>(buttons));
            // Each read overwrites x and y, including the one that finds no button, so the release
            // line carries the place of release: down at 10 10, then up at 20 30, prints "release
            // 20 30".
            while (read_pointer(x, y) != 0) {
            }
            pointer(2);
            say("release %d %d", x, y);
            continue;
        }
        pointer(2);
        const int k = dos::getch();
        // An extended key takes two reads, 0 and then its scan code. Without the second getch
        // here, the 72 of 0 72 would come out as a key of its own.
        if (k == 0) {
            say("key 0 %d", dos::getch());
            continue;
        }
        say("key %d", k);
        if (k == 'q') {
            dos::puts("bye");
            return 7;
        }
        if (k == 's') {
            // Each delay sets how long the tone before it lasts, giving 440 for 100 ms and 880 for
            // 50 ms; nosound ends the second.
            dos::sound(440);
            dos::delay(100);
            dos::sound(880);
            dos::delay(50);
            dos::nosound();
        } else if (k == 'f') {
            bgi::setfillstyle(bgi::SOLID_FILL, bgi::YELLOW);
            bgi::bar(0, 0, 639, 479);
        } else if (k == 't') {
            print_time("time");
        }
    }
}
