// The game's hints for the pads: stored as given, read by platform/input/pad.
#include "platform/pointer_hints.h"

namespace dos {

// Setters overwrite separate groups of fields in one shared global, unchecked, so the latest hint
// of each kind wins.
PointerHints pointer_hints;

void pointer_hint_board(int left, int top, int cell_width, int cell_height, int columns, int rows) {
    pointer_hints.left = left;
    pointer_hints.top = top;
    pointer_hints.cell_width = cell_width;
    pointer_hints.cell_height = cell_height;
    // The board has no flag of its own: passing 0 columns is what withdraws it.
    pointer_hints.columns = columns;
    pointer_hints.rows = rows;
}

void pointer_hint_pulldown(int left, int top, int right, int bottom, int row_height) {
    pointer_hints.pulldown_open = true;
    pointer_hints.pull_left = left;
    pointer_hints.pull_top = top;
    pointer_hints.pull_right = right;
    pointer_hints.pull_bottom = bottom;
    pointer_hints.row_height = row_height;
}

void pointer_hint_pulldown_closed() {
    // The corners and row height keep their old values, so they count only while this flag is
    // true.
    pointer_hints.pulldown_open = false;
}

void pointer_hint_menu_title(int x, int y) {
    // None of these setters clears this flag; a later call just moves the point.
    pointer_hints.has_menu_title = true;
    pointer_hints.title_x = x;
    pointer_hints.title_y = y;
}

}  // namespace dos
