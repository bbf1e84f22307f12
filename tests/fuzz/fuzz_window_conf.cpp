// window.conf on arbitrary bytes: parsed without reading outside them; a file
// that parses gives a place within the limits, and written out again it
// parses to the same place.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sdl/window_conf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    sdl::WindowPlace place;
    std::string error;
    if (!sdl::window_conf_parse(text, place, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (place.width < sdl::PLACE_MIN_W || place.width > sdl::PLACE_MAX_SIDE ||
        place.height < sdl::PLACE_MIN_H || place.height > sdl::PLACE_MAX_SIDE)
        std::abort();
    sdl::WindowPlace again;
    if (!sdl::window_conf_parse(sdl::window_conf_format(place), again, error)) std::abort();
    if (again.width != place.width || again.height != place.height ||
        again.fullscreen != place.fullscreen || again.scaling != place.scaling ||
        again.has_position != place.has_position ||
        (place.has_position && (again.x != place.x || again.y != place.y)))
        std::abort();
    return 0;
}
