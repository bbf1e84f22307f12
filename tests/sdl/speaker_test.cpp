// The speaker through SDL's audio: the tone player's stream, written by SDL's
// disk driver, holds the cues at their pitches and about their lengths, and a
// tone after a long silence opens the let-go device again. Lengths are held
// only from below: on a busy machine the program's own pauses run long and
// the stream rightly follows them; what must never happen is a tone or a
// silence cut short, or a tick lost between two audio buffers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stream_measure.h"

namespace {

constexpr int RATE = 48000;

std::vector<float> play(const char* mode, const std::string& file) {
    std::remove(file.c_str());
    const std::string command =
        std::string("env -u DISPLAY SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=") + file +
        " TONE_PLAYER=" + mode + " " + TONE_PLAYER_PATH;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<float> samples;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        float buf[4096];
        for (std::size_t n; (n = std::fread(buf, sizeof(float), 4096, f)) > 0;) {
            samples.insert(samples.end(), buf, buf + n);
        }
        std::fclose(f);
    }
    return samples;
}

std::vector<Stretch> loud_ones(const std::vector<float>& v) {
    std::vector<Stretch> loud;
    for (const Stretch& s : stretches(v, RATE)) {
        if (s.loud) loud.push_back(s);
    }
    return loud;
}

TEST(Speaker, TheCuesSoundAtTheirPitchesAndLengths) {
    const std::vector<float> v = play("cues", VARLO_BINARY_DIR "/tests/sdl/cues.raw");
    const std::vector<Stretch> loud = loud_ones(v);
    ASSERT_EQ(loud.size(), 4u) << "the fanfare's three tones and the tick";
    const double hz[] = {1000, 1500, 2000, 1000};
    const double ms[] = {50, 50, 50, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pitch(v, loud[i], RATE), hz[i], hz[i] * 0.02) << "tone " << i;
        EXPECT_GE(loud[i].length * 1000.0 / RATE, ms[i] - 1.0) << "tone " << i;
    }
    // The fanfare's silences.
    for (int i = 1; i < 3; ++i) {
        const double gap =
            (loud[i].start - (loud[i - 1].start + loud[i - 1].length)) * 1000.0 / RATE;
        EXPECT_GE(gap, 29.0) << "silence before tone " << i;
    }
}

TEST(Speaker, ALongSilenceLetsTheDeviceGoAndTheNextToneOpensItAgain) {
    // Opening the device again starts its file afresh: only the last tone is
    // in it, and it is there.
    const std::vector<float> v = play("linger", VARLO_BINARY_DIR "/tests/sdl/linger.raw");
    const std::vector<Stretch> loud = loud_ones(v);
    ASSERT_EQ(loud.size(), 1u);
    EXPECT_NEAR(pitch(v, loud[0], RATE), 2000, 40);
    EXPECT_GE(loud[0].length * 1000.0 / RATE, 49.0);
}

}  // namespace
