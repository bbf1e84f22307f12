// The speaker's sound: the square wave's pitch, level and continuity, clean
// starts and stops, and tone lengths that follow the program's pauses
// whatever the audio buffers and their timing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sdl/tone.h"
#include "stream_measure.h"

namespace {

using sdl::TONE_AMPLITUDE;
using sdl::ToneSchedule;
using sdl::ToneSynth;

constexpr int RATE = 48000;

std::vector<float> render(ToneSynth& s, unsigned hz, int count) {
    std::vector<float> out(count);
    sdl::tone_render(s, hz, out.data(), count, RATE);
    return out;
}

int rising_crossings(const std::vector<float>& v, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += v[i - 1] < 0.0f && v[i] >= 0.0f;
    return n;
}

TEST(ToneRender, SquareWaveAtTheFrequencyAndAQuarterOfFullScale) {
    for (const unsigned hz : {40u, 1000u, 1500u, 2000u}) {
        ToneSynth s;
        const std::vector<float> v = render(s, hz, RATE);  // one second
        // Skip the first 10 ms of fade and settling.
        const int cycles = rising_crossings(v, RATE / 100, v.size());
        EXPECT_NEAR(cycles, hz * 0.99, 2) << hz;
        float peak = 0;
        for (std::size_t i = RATE / 10; i < v.size(); ++i) peak = std::max(peak, std::fabs(v[i]));
        EXPECT_GT(peak, 0.9f * TONE_AMPLITUDE) << hz;
        EXPECT_LT(peak, 1.1f * TONE_AMPLITUDE) << hz;
    }
}

TEST(ToneRender, LowBuzzKeepsItsFlatTops) {
    // The DC blocker must not turn the 40 Hz refusal buzz into spikes.
    ToneSynth s;
    const std::vector<float> v = render(s, 40, RATE);
    const int period = RATE / 40;
    for (int c = 10; c < 20; ++c) {
        const int quarter = c * period + period / 4;
        EXPECT_GT(v[quarter], 0.8f * TONE_AMPLITUDE) << c;
        EXPECT_LT(v[quarter + period / 2], -0.8f * TONE_AMPLITUDE) << c;
    }
}

TEST(ToneRender, OnePhaseAcrossBuffersAndFrequencyChanges) {
    // The same tones rendered in one go and in small uneven buffers.
    ToneSynth whole;
    std::vector<float> a = render(whole, 1000, 4800);
    const std::vector<float> a2 = render(whole, 1500, 4800);
    a.insert(a.end(), a2.begin(), a2.end());

    ToneSynth pieces;
    std::vector<float> b;
    int done = 0;
    for (int step = 1; done < 9600; step = step * 7 % 257 + 1) {
        const int n = std::min(step, 9600 - done);
        const unsigned hz = done < 4800 ? 1000 : 1500;
        const int part = hz == 1000 ? std::min(n, 4800 - done) : n;
        const std::vector<float> v = render(pieces, hz, part);
        b.insert(b.end(), v.begin(), v.end());
        done += part;
    }
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_FLOAT_EQ(a[i], b[i]) << i;
}

TEST(ToneRender, StartsAndStopsWithoutAClick) {
    ToneSynth s;
    const std::vector<float> on = render(s, 1000, RATE / 100);
    // Faded in: the first samples are nowhere near full level.
    EXPECT_LT(std::fabs(on[0]), 0.05f * TONE_AMPLITUDE);
    EXPECT_LT(std::fabs(on[4]), 0.2f * TONE_AMPLITUDE);
    const std::vector<float> off = render(s, 0, RATE / 10);
    // Faded out within about a millisecond, and nothing left standing.
    const int fade = static_cast<int>(sdl::TONE_FADE * RATE);
    for (int i = 0; i < fade; ++i) {
        EXPECT_LE(std::fabs(off[i]), TONE_AMPLITUDE * (1.0f - float(i) / fade) + 0.01f) << i;
    }
    for (std::size_t i = fade + 8; i < off.size(); ++i) {
        ASSERT_LT(std::fabs(off[i]), 0.01f * TONE_AMPLITUDE) << i;
    }
    EXPECT_TRUE(sdl::tone_silent(s) || std::fabs(off.back()) < 1e-4f);
}

// Runs the schedule as the audio device would: callbacks every period_ns
// (jittered by the pattern), each first seeing the changes made by then.
struct Change {
    unsigned hz;
    double at_ms;
};

std::vector<float> play(const std::vector<Change>& changes, double period_ms,
                        std::vector<double> jitter_ms, double total_ms, int buffer = 256) {
    ToneSchedule q;
    const std::int64_t t0 = 1'000'000'000;
    std::vector<float> out;
    std::size_t next = 0;
    for (int k = 0; k * period_ms < total_ms; ++k) {
        const double now_ms = (k + 1) * period_ms + jitter_ms[k % jitter_ms.size()];
        const std::int64_t now = t0 + static_cast<std::int64_t>(now_ms * 1e6);
        while (next < changes.size() && t0 + changes[next].at_ms * 1e6 <= now) {
            sdl::tone_push(q, changes[next].hz,
                           t0 + static_cast<std::int64_t>(changes[next].at_ms * 1e6));
            ++next;
        }
        std::vector<float> buf(buffer);
        sdl::tone_fill(q, buf.data(), buffer, RATE, now);
        out.insert(out.end(), buf.begin(), buf.end());
    }
    return out;
}

// A jitter pattern: on time for the first callbacks, then late by ms.
std::vector<double> late_from(int first_late, double ms) {
    std::vector<double> j(200, ms);
    for (int k = 0; k < first_late; ++k) j[k] = 0.0;
    return j;
}

TEST(ToneSchedule, TonesLastAsLongAsThePausesBetweenTheChanges) {
    // The fanfare: 50 ms tones with 30 ms silences; and the 5 ms tick.
    const std::vector<Change> fanfare = {{1000, 3}, {0, 53},     {1500, 83},
                                         {0, 133},  {2000, 163}, {0, 213}};
    const std::vector<Change> tick = {{1000, 3.2}, {0, 8.2}};
    struct Timing {
        const char* what;
        double period_ms;
        std::vector<double> jitter_ms;
    };
    const double exact = 256 * 1000.0 / RATE;
    const Timing timings[] = {
        {"callbacks on time", exact, {0.0}},
        {"a device a little slower than the clock", exact * 1.01, {0.0}},
        {"callbacks jittering", exact, {0.0, 0.9, -0.7, 1.3, 0.2, -1.1}},
        // A busy machine: from the first silence on, every callback comes
        // 12 ms late, more than two buffers.
        {"callbacks falling behind in a silence", exact, late_from(11, 12.0)},
    };
    for (const Timing& t : timings) {
        const std::vector<double> f = loud_and_quiet(play(fanfare, t.period_ms, t.jitter_ms, 300));
        ASSERT_GE(f.size(), 5u) << t.what;
        for (int i = 0; i < 5; ++i) {
            // The fade lengthens each tone by about half a millisecond.
            EXPECT_NEAR(f[i], i % 2 == 0 ? 50.5 : 29.5, 1.0) << t.what << ", stretch " << i;
        }
        const std::vector<double> k = loud_and_quiet(play(tick, t.period_ms, t.jitter_ms, 40));
        ASSERT_GE(k.size(), 1u) << t.what;
        EXPECT_NEAR(k[0], 5.5, 1.0) << t.what;
    }
}

TEST(ToneSchedule, AChangeIsHeardWithinABufferOfBeingMade) {
    ToneSchedule q;
    const std::int64_t t0 = 5'000'000'000;
    const int n = 256;
    std::vector<float> buf(n);
    sdl::tone_fill(q, buf.data(), n, RATE, t0);  // silence, the device running
    sdl::tone_push(q, 1000, t0 + 1'000'000);
    // The next callback, one buffer later, already plays it.
    sdl::tone_fill(q, buf.data(), n, RATE, t0 + 5'333'333);
    float peak = 0;
    for (const float x : buf) peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.5f * TONE_AMPLITUDE);
}

TEST(ToneSchedule, AFullQueueKeepsTheLastSetting) {
    ToneSchedule q;
    for (int i = 0; i < ToneSchedule::CAPACITY + 10; ++i) sdl::tone_push(q, 1000 + i, i);
    sdl::tone_push(q, 0, 200);
    std::vector<float> buf(RATE / 10);
    sdl::tone_fill(q, buf.data(), static_cast<int>(buf.size()), RATE, 100'000'000);
    EXPECT_EQ(q.count, 0);
    EXPECT_EQ(q.synth.target, 0u);
}

}  // namespace
