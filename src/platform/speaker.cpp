// The PC speaker: sound starts a tone, nosound stops it; the backend makes
// the square wave (or logs the tone).
#include "platform/backend.h"
#include "platform/dos.h"

namespace dos {

void sound(unsigned hertz) {
    backend::speaker(hertz);
}

void nosound() {
    backend::speaker(0);
}

}  // namespace dos
