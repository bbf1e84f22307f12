// The pointer: reset, show, hide and read, each one function of the pointer
// driver (interrupt 33h on a DOS machine).
#include "gui/gui.h"
#include "platform/dos.h"

static dos::MouseRegs mouse_call(std::int16_t function) {
    dos::MouseRegs regs{function, 0, 0, 0};
    dos::mouse_interrupt(regs);
    return regs;
}

int mouse_reset() {
    // DOS found the driver by looking at the interrupt 33h vector (null, or
    // pointing at an IRET, meant none). There is no such table here; the
    // platform says directly whether a driver is installed.
    if (!dos::mouse_driver_installed()) return 0;
    return mouse_call(0).ax;
}

// The driver keeps the visibility level: show raises it (never above
// visible), hide lowers it, so shows in a row are undone by a single hide.
void mouse_show() {
    mouse_call(1);
}

void mouse_hide() {
    mouse_call(2);
}

std::int16_t mouse_poll(std::int16_t& x, std::int16_t& y) {
    const dos::MouseRegs regs = mouse_call(3);
    x = regs.cx;
    y = regs.dx;
    return regs.bx;
}
