// The game's changes as the player sees them: a stone placed with its cue, a
// placement taken back, a game laid out. The rules make each change and
// answer what they did; these draw and sound that answer.
#include "game/game.h"
#include "platform/graphics.h"
#include "screens/screens.h"

// Kept on purpose: the stone, its state and its points are in place before
// the zoom and the cue begin, so a close of the window meanwhile saves the
// game with it.
Placement place_stone(int column, int row) {
    const Placement placed = make_placement(column, row);
    if (placed.stone == NO_STONE) return placed;
    stone_draw_cell(stone_picture(placed.stone), placed.column, placed.row);
    if (placed.quad) {
        animate_quad(placed.column, placed.row);
        fanfare_quad();
    } else {
        beep_place();
    }
    draw_score();
    return placed;
}

Placement take_back_last() {
    const Placement taken = undo_placement();
    if (taken.stone == NO_STONE) return taken;
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
    cell_erase(taken.column, taken.row);
    draw_score();
    if (taken.quad) draw_quad_tally();
    return taken;
}

void lay_out_game() {
    begin_game();
    draw_board_screen();
    draw_score();
    draw_board_stones();
    draw_quad_tally();
    draw_stones_left();
}

void deal_new_game() {
    bag_shuffle();
    lay_out_game();
}
