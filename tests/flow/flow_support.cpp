// The shared helpers of the game-flow tests: the game folder the runner plays
// in.
#include "flow_support.h"

#include "gui/gui.h"
#include "platform/headless/headless.h"

namespace flowtest {

void GameDir::SetUp() {
    write_bytes(path("lucky.set"), solid_set(0));
    // Every entry scores 30000: no result of these games gets in.
    write_bytes(path("hiscore.dat"), hall_of_fame(30000));
}

RunResult GameDir::run(const std::string& script) {
    return run_headless(VARLO_HEADLESS, dir_, script);
}

SavedGame GameDir::saved() const {
    const Bytes bytes = read_bytes(path("savegame.dat"));
    EXPECT_EQ(bytes.size(), SAVED_GAME_SIZE);
    Bytes whole(SAVED_GAME_SIZE);
    std::copy_n(bytes.begin(), std::min(bytes.size(), whole.size()), whole.begin());
    return saved_game_decode(
        std::span<const std::uint8_t, SAVED_GAME_SIZE>(whole.data(), whole.size()));
}

}  // namespace flowtest
