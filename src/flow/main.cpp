// The program's entry point: start-up in its fixed order, the requirements
// message when the machine lacks VGA, a stone set or a mouse, and the farewell.
#include "flow/flow.h"
#include "gui/gui.h"
#include "halloffame/halloffame.h"
#include "platform/deal.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "screens/screens.h"

void show_requirements_and_exit() {
    // Harmless when graphics never started.
    bgi::restorecrtmode();
    bgi::closegraph();
    // The message names all three needs, whichever one is missing.
    dos::puts("This game requires the following environmental conditions:");
    dos::puts("\n  A VGA adapter");
    dos::puts("  A mouse with the appropriate driver");
    dos::puts("  Any stoneset file: *.SET");
    dos::puts("\nContact Quorwell, Inc. for information.");
    dos::abort_program(0);
}

// The command line is not read.
int dos::program_main() {
    // Files that a write killed long ago left beside the real ones.
    dos::remove_stale_replacements(SAVED_GAME_FILE);
    hof_remove_stale_temporaries();
    dos::set_close_handler(end_on_close);
    // While the player thinks, the analysis works out the deal's par.
    dos::set_idle_work(analysis_idle_work);

    // The clock's seconds, or the deal the player named: either way the
    // first game's deal has a number the title shows.
    dos::srand(dos::deal_seed());
    dos::delay(100);
    if (gui_start() != 0) {
        show_requirements_and_exit();
    }
    bgi::outtextxy(0, 0, "Loading varlo picture file...");
    if (stoneset_pick_initial() != 0) {
        show_requirements_and_exit();
    }
    bgi::outtextxy(0, 10, "Looking for a mouse...");
    dos::sleep(1);
    if (mouse_reset() == 0) {
        show_requirements_and_exit();
    }
    hof_prepare();  // never stops the program
    bgi::cleardevice();
    build_menus();
    run_game();

    bgi::restorecrtmode();
    bgi::closegraph();
    dos::puts(FAREWELL_TEXT);
    return 0;
}
