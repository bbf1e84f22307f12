// The speaker's cues: a tick for a stone, a fanfare for a 4-way, a buzz for
// a refusal, a click at the end of a game. All silenced by the sound setting.
#include "platform/dos.h"
#include "screens/screens.h"

static void tone(unsigned hertz, unsigned ms) {
    dos::sound(hertz);
    dos::delay(ms);
    dos::nosound();
}

void beep_place() {
    if (settings.sound_on == 0) return;
    tone(1000, 5);
}

void fanfare_quad() {
    if (settings.sound_on == 0) return;
    tone(1000, 50);
    dos::delay(30);
    tone(1500, 50);
    dos::delay(30);
    tone(2000, 50);
}

void beep_error() {
    if (settings.sound_on == 0) return;
    tone(40, 200);
}

void beep_refused(int /*code*/) {
    beep_error();
}

void beep_click() {
    if (settings.sound_on == 0) return;
    tone(2000, 50);
}

void beep_no_game() {
    beep_click();
}
