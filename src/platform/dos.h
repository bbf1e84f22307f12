// The DOS-style machine services the game calls besides graphics:
// clock and pauses, random numbers, console keys and text, the PC speaker, the
// pointer driver and the directory search. Files are in files.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dos {

// --- clock and pauses --------------------------------------------------------
// Waits ms milliseconds; the window stays presented meanwhile.
void delay(unsigned ms);
// Waits whole seconds.
void sleep(unsigned seconds);
// Seconds since 1 January 1970 00:00:00 UTC.
std::int64_t time();
// The local calendar date and time of a time() value.
struct LocalDate {
    int year;   // e.g. 1996
    int month;  // 1..12
    int day;    // 1..31
    int hour, minute, second;
};
LocalDate local_date(std::int64_t seconds);

// --- random numbers ----------------------------------------------------------
// The DOS C library's generator: the same sequence for the same seed on
// every platform. rand() gives 0..32767.
inline constexpr int RAND_MAX_VALUE = 32767;
void srand(unsigned seed);
int rand();
// The generator's state; 1 before any srand, as in the C library.
struct RandomState {
    std::uint32_t seed = 1;
};
extern RandomState random_state;

// --- console -----------------------------------------------------------------
// Non-zero while a key code waits in the keyboard buffer.
int kbhit();
// Takes the next key code, waiting for one. Cursor and function keys arrive
// as 0 followed by the PC scan code.
int getch();
// The codes getch answers for the keys the game reads by name.
inline constexpr int CODE_BACKSPACE = 8;
inline constexpr int CODE_LINE_FEED = 10;  // Ctrl+Enter
inline constexpr int CODE_ENTER = 13;
inline constexpr int CODE_ESC = 27;
// Writes a line and a line break to the text screen (standard output).
void puts(const char* text);
// The game waits for typed text (a name) while a TextEntry lives: a backend
// on a device without keys brings up its on-screen keyboard then. Others
// need not look.
class TextEntry {
public:
    TextEntry();
    ~TextEntry();
    TextEntry(const TextEntry&) = delete;
    TextEntry& operator=(const TextEntry&) = delete;
};
bool text_entry_active();

// --- PC speaker ----------------------------------------------------------------
void sound(unsigned hertz);
void nosound();

// --- pointer driver (the stand-in for interrupt 33h) ---------------------------
// Registers as the driver takes and gives them.
struct MouseRegs {
    std::int16_t ax, bx, cx, dx;
};
// Whether a pointer driver is installed at all.
bool mouse_driver_installed();
// Issues a driver function: AX 0 reset (AX := -1 and BX := 3 buttons when a
// mouse is there, 0 otherwise; pointer hidden, level -1), 1 show (level + 1,
// never above 0), 2 hide (level - 1), 3 read (BX buttons: bit 0 left, bit 1
// right, bit 2 middle; CX x; DX y, in screen pixels).
void mouse_interrupt(MouseRegs& regs);
// The driver's visibility level: the pointer is drawn only at level 0.
int mouse_visibility_level();
// The driver's state: hidden (level -1) until shown, as after a reset.
struct MouseDriverState {
    int level = -1;
};
extern MouseDriverState mouse_driver;

// --- directory search ----------------------------------------------------------
// Attribute 0: ordinary files only (regular files, also through a symbolic
// link; not directories, and not hidden files, which here are the dot-files).
// The search always looks for ordinary files, whatever attrib says.
inline constexpr int FA_NORMAL = 0;
struct ffblk {
    char ff_name[13];       // the bare name, at most 12 characters
    std::int32_t ff_fsize;  // size in bytes, capped at INT32_MAX
    // The search's own state: the matches, in the order findnext returns them.
    std::vector<std::string> matches_;
    std::size_t next_ = 0;
    std::string dir_;
};
// Searches the directory part of pattern ("." when none; "\" and "/" both
// separate) for ordinary files whose names match its last part ('*' and '?'),
// without regard to case. Names are returned in byte order of their spelling,
// so every platform gives the same order. Names longer than 12 characters
// cannot be kept by the game and are not returned. 0 on a match, -1 when none.
int findfirst(const char* pattern, ffblk* block, int attrib);
int findnext(ffblk* block);

}  // namespace dos
