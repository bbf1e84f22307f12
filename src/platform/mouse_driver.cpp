// The stand-in for the pointer driver of interrupt 33h: reset, show, hide and
// read, with the driver's visibility level (the pointer shows only at 0).
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/program.h"

namespace dos {

MouseDriverState mouse_driver;

bool mouse_driver_installed() {
    return backend::pointer_present();
}

void mouse_interrupt(MouseRegs& regs) {
    switch (regs.ax) {
        case 0:  // reset: the pointer is hidden afterwards
            mouse_driver.level = -1;
            if (backend::pointer_present()) {
                regs.ax = -1;
                regs.bx = 3;
            } else {
                regs.ax = 0;
                regs.bx = 0;
            }
            break;
        case 1:  // show: raises the level, but never above visible
            if (mouse_driver.level < 0) ++mouse_driver.level;
            break;
        case 2:  // hide: every hide needs its own show to undo it
            if (mouse_driver.level > -32768) --mouse_driver.level;
            break;
        case 3: {  // read buttons and position
            backend::poll_input();
            check_close_request();
            if (!backend::pointer_present()) {
                regs.bx = regs.cx = regs.dx = 0;
                break;
            }
            const backend::PointerState p = backend::pointer_state();
            regs.bx = static_cast<std::int16_t>(p.buttons & 7u);
            regs.cx = static_cast<std::int16_t>(p.x);
            regs.dx = static_cast<std::int16_t>(p.y);
            break;
        }
        default:  // functions the game never calls leave the registers alone
            break;
    }
}

int mouse_visibility_level() {
    return mouse_driver.level;
}

}  // namespace dos
