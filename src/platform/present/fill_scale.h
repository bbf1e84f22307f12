// The picture filled into a box larger than 640 x 480 that is no whole
// factor of it: enlarged by a whole factor, then reduced by area averaging,
// so every target pixel is the mean of the picture under it. Edges stay
// sharp: only a target pixel across a picture pixel's edge blends the two.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/present/rect.h"

namespace present {

// The picture pixel under target pixel o of n (n >= picture_n): the one
// under its centre, which covers most of it. The pointer's mapping uses it,
// so a click lands on the pixel the player sees there.
int fill_source(int o, int n, int picture_n);

// How each target column or row of a box of n is made from the picture's
// picture_n: the picture pixel under its start, and that pixel's share of it
// in 256ths (256: all of it; else the next pixel has the rest).
struct FillAxis {
    int n = 0;
    std::vector<std::int16_t> source;
    std::vector<std::uint16_t> weight;
};
void fill_axis(FillAxis& axis, int n, int picture_n);

// The part of target box `box` whose pixels show picture pixels of r, drawn
// from picture (picture_w x picture_h, 0x??RRGGBB) into target (pitch pixels
// a row, opaque); returns that part in target coordinates.
Rect fill_scale(const std::uint32_t* picture, int picture_w, int picture_h, const Rect& r,
                const Rect& box, std::uint32_t* target, int pitch);

}  // namespace present
