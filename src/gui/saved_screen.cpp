// The whole screen kept while something else is drawn over it, and put back
// exactly: in strips, since one saved area stays below 64 KB.
#include <new>
#include <span>

#include "gui/gui.h"
#include "platform/graphics.h"

SavedScreen::SavedScreen() {
    for (int i = 0; i < STRIPS; ++i) {
        const int top = i * STRIP_ROWS;
        const unsigned size = bgi::imagesize(0, top, bgi::SCREEN_WIDTH - 1, top + STRIP_ROWS - 1);
        std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[size]);
        if (!buffer) {
            for (auto& strip : strips_) strip.reset();
            return;
        }
        bgi::getimage(0, top, bgi::SCREEN_WIDTH - 1, top + STRIP_ROWS - 1,
                      std::span<std::uint8_t>(buffer.get(), size));
        strips_[i] = std::move(buffer);
        sizes_[i] = size;
    }
}

bool SavedScreen::kept() const {
    return strips_[STRIPS - 1] != nullptr;
}

void SavedScreen::restore() const {
    if (!kept()) return;
    for (int i = 0; i < STRIPS; ++i) {
        bgi::putimage(0, i * STRIP_ROWS, std::span<const std::uint8_t>(strips_[i].get(), sizes_[i]),
                      bgi::COPY_PUT);
    }
}
