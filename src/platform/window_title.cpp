// The window's title, made of the deal on the board and the words of a
// finished game's verdict: the same in every backend that has a title.
#include "platform/deal.h"

namespace dos {

std::string window_title(std::int64_t deal, const std::string& words) {
    std::string title = "Varlo";
    if (deal != DEAL_NONE) title += " - deal " + std::to_string(deal);
    if (!words.empty()) title += " - " + words;
    return title;
}

}  // namespace dos
