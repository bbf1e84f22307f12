// The window's title: "Varlo", or "Varlo - deal N" while a game with a deal
// number is on the board, so any game can be shared by its number, and after
// a game has ended the few words of its verdict; for a moment, a notice of
// the window's own (where a screenshot went), which fullscreen shows in the
// band beside the picture instead.
#include <algorithm>
#include <string>

#include "platform/backend.h"
#include "platform/deal.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

namespace {

std::int64_t shown_deal = dos::DEAL_NONE;
std::string shown_verdict;

std::string notice;  // shown instead of the title until notice_until_ns
std::int64_t notice_until_ns = 0;

}  // namespace

std::string window_title() {
    if (!notice.empty()) return notice;
    return dos::window_title(shown_deal, shown_verdict);
}

void apply_window_title() {
    if (state.window != nullptr) SDL_SetWindowTitle(state.window, window_title().c_str());
}

std::string band_notice_text() {
    const std::string prefix = "Varlo - ";
    if (notice.compare(0, prefix.size(), prefix) == 0) return notice.substr(prefix.size());
    return notice;
}

void show_title_notice(const std::string& text, std::int64_t ns) {
    notice = text;
    notice_until_ns = monotonic_ns() + ns;
    apply_window_title();
    // Fullscreen shows no title: the picture is drawn again with the notice
    // in the band beside it.
    if (state.fullscreen) window_changed();
}

void expire_title_notice() {
    if (notice.empty() || monotonic_ns() < notice_until_ns) return;
    notice.clear();
    apply_window_title();
    if (state.fullscreen) window_changed();
}

int title_notice_wait_ms(int ms) {
    if (notice.empty()) return ms;
    const std::int64_t left = notice_until_ns - monotonic_ns();
    return left <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(ms, (left + 999999) / 1000000));
}

}  // namespace sdl

namespace backend {

void show_deal(std::int64_t number) {
    sdl::shown_deal = number;
    sdl::apply_window_title();
}

void show_verdict(const char* words) {
    sdl::shown_verdict = words;
    sdl::apply_window_title();
    // Fullscreen shows no title: a finished game's verdict, and the key that
    // opens its analysis, show in the band for a moment as a notice does.
    if (sdl::state.fullscreen && !sdl::shown_verdict.empty()) {
        sdl::show_title_notice(dos::window_title(sdl::shown_deal, sdl::shown_verdict),
                               sdl::NOTICE_NS);
    }
}

}  // namespace backend
