// A point of the screen, as the tests name and click them.
#pragma once

struct Point {
    int x;
    int y;
};
