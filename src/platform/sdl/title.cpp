// The window's title: "Varlo", or "Varlo - deal N" while a game with a deal
// number is on the board, so any game can be shared by its number.
#include <string>

#include "platform/backend.h"
#include "platform/deal.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

namespace {

std::int64_t shown_deal = dos::DEAL_NONE;

}  // namespace

std::string window_title() {
    if (shown_deal == dos::DEAL_NONE) return "Varlo";
    return "Varlo - deal " + std::to_string(shown_deal);
}

void apply_window_title() {
    if (state.window != nullptr) SDL_SetWindowTitle(state.window, window_title().c_str());
}

}  // namespace sdl

namespace backend {

void show_deal(std::int64_t number) {
    sdl::shown_deal = number;
    sdl::apply_window_title();
}

}  // namespace backend
