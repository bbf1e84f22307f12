// A program that only sounds the speaker, for the speaker test: the game's
// fanfare and tick ("cues"), or a buzz, a long silence that lets the sound
// device go, and a tone that must open it again ("linger"). Chosen by
// TONE_PLAYER; run with SDL_AUDIODRIVER=disk so the stream lands in a file.
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "platform/program.h"

namespace {

void tone(unsigned hz, unsigned ms) {
    dos::sound(hz);
    dos::delay(ms);
    dos::nosound();
}

}  // namespace

int dos::program_main() {
    const char* mode = std::getenv("TONE_PLAYER");
    if (mode != nullptr && std::strcmp(mode, "linger") == 0) {
        tone(40, 20);
        dos::delay(6500);
        tone(2000, 50);
        dos::delay(50);
        return 0;
    }
    tone(1000, 50);
    dos::delay(30);
    tone(1500, 50);
    dos::delay(30);
    tone(2000, 50);
    dos::delay(100);
    tone(1000, 5);
    dos::delay(100);
    return 0;
}
