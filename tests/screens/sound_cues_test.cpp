// The sound cues: each one's tones and pauses with sound on, and silence
// without any pause with sound off.
#include <functional>
#include <string>
#include <vector>

#include "screens_fixture.h"

namespace {

// One row of expectations: calling play must record exactly these tones, in this order, each as a
// pair of hertz and milliseconds.
struct Cue {
    const char* name;
    std::function<void()> play;
    std::vector<std::pair<unsigned, std::int64_t>> tones;
    // Milliseconds the headless clock advances over the whole cue, pauses included: fanfare_quad
    // sounds for 3 x 50 = 150 but lasts 210, so 60 are silence.
    std::int64_t duration;
};

const std::vector<Cue>& cues() {
    static const std::vector<Cue> all = {
        {"beep_place", beep_place, {{1000, 5}}, 5},
        {"fanfare_quad", fanfare_quad, {{1000, 50}, {1500, 50}, {2000, 50}}, 210},
        {"beep_error", beep_error, {{40, 200}}, 200},
        {"beep_refused 1", [] { beep_refused(PLACE_NO_NEIGHBOUR); }, {{40, 200}}, 200},
        {"beep_refused 2", [] { beep_refused(PLACE_MISMATCH); }, {{40, 200}}, 200},
        {"beep_refused 3", [] { beep_refused(PLACE_OCCUPIED); }, {{40, 200}}, 200},
        {"beep_refused 4", [] { beep_refused(PLACE_BAD_MIX); }, {{40, 200}}, 200},
        {"beep_click", beep_click, {{2000, 50}}, 50},
        {"beep_no_game", beep_no_game, {{2000, 50}}, 50},
    };
    return all;
}

}  // namespace

using SoundCues = ScreensTest;

TEST_F(SoundCues, TonesWithSoundOn) {
    for (const Cue& cue : cues()) {
        SCOPED_TRACE(cue.name);
        // A fresh backend for each cue, so the tones counted below are this cue's alone.
        headless::start_text("");
        settings.sound_on = 1;
        const std::int64_t start = headless::now_ms();
        cue.play();
        EXPECT_EQ(headless::now_ms() - start, cue.duration);
        const auto tones = headless::tones();
        // Stops the test on a mismatch, because the loop indexes cue.tones by the recorded count
        // and could run past its end.
        ASSERT_EQ(tones.size(), cue.tones.size());
        for (std::size_t i = 0; i < tones.size(); ++i) {
            EXPECT_EQ(tones[i].hertz, cue.tones[i].first);
            EXPECT_EQ(tones[i].ms, cue.tones[i].second);
        }
    }
}

TEST_F(SoundCues, SilentAndInstantWithSoundOff) {
    for (const Cue& cue : cues()) {
        SCOPED_TRACE(cue.name);
        headless::start_text("");
        settings.sound_on = 0;
        const std::int64_t start = headless::now_ms();
        cue.play();
        // Muting must skip the pauses as well as the tones, so the clock may not move at all.
        EXPECT_EQ(headless::now_ms(), start);
        EXPECT_TRUE(headless::tones().empty());
    }
    // Switched back on, the next cue sounds.
    settings.sound_on = 1;
    // No restart since the last muted cue, so the count of 1 is this click's single tone.
    beep_click();
    EXPECT_EQ(headless::tones().size(), 1u);
}
