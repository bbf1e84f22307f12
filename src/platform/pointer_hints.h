// What the game tells the platform about its screen so that a game pad can
// step the pointer from place to place: the board's grid of cells, the rows
// of an open pull-down and the title that Start clicks. Only the pads read
// it; the pointer driver and everything the game reads stay as they are.
#pragma once

namespace dos {

struct PointerHints {
    // The board: columns x rows cells of cell_width x cell_height pixels from
    // (left, top); no columns: no board.
    int left = 0, top = 0, cell_width = 0, cell_height = 0, columns = 0, rows = 0;
    // The pull-down open now, between its corners, in rows of row_height.
    bool pulldown_open = false;
    int pull_left = 0, pull_top = 0, pull_right = 0, pull_bottom = 0, row_height = 0;
    // A point on the title of the menu that Start opens.
    bool has_menu_title = false;
    int title_x = 0, title_y = 0;
};
extern PointerHints pointer_hints;

void pointer_hint_board(int left, int top, int cell_width, int cell_height, int columns, int rows);
void pointer_hint_pulldown(int left, int top, int right, int bottom, int row_height);
void pointer_hint_pulldown_closed();
void pointer_hint_menu_title(int x, int y);

}  // namespace dos
