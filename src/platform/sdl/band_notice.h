// A notice in the black band beside or under the picture, for fullscreen,
// where the window's title does not show: where it goes, at what size, in
// which lines, and its pixels. No SDL here, so it is tested on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/present/rect.h"

namespace sdl {

struct BandNotice {
    present::Rect area;  // the text's box, in output pixels, wholly in a band
    int scale = 1;       // each pixel of the 8 x 8 font this many output pixels
    std::vector<std::string> lines;
};

// The notice's layout in the largest text that fits one of the bands around
// picture in an output of width x height, words wrapped to the band; false
// when no band holds it (the picture fills the output), and then it shows
// in the title only.
bool band_notice_layout(const std::string& text, int width, int height,
                        const present::Rect& picture, BandNotice& out);

// The notice's text drawn in white on black over its area.
void band_notice_draw(const BandNotice& notice, std::uint32_t* pixels, int pitch);

}  // namespace sdl
