// The speaker's sound: a square wave with band-limited edges, a short fade at
// start and stop and a DC blocker, so tones neither alias nor click; and the
// schedule that lays the speaker's changes onto the sample stream with the
// same spacing the program gave them, so a 5 ms tick lasts 5 ms whatever the
// buffer size. No SDL here; the audio callback drives it.
#pragma once

#include <array>
#include <cstdint>

namespace sdl {

// About a quarter of full scale: loud enough, never harsh.
inline constexpr float TONE_AMPLITUDE = 0.25f;
// Start and stop fade, in seconds.
inline constexpr double TONE_FADE = 0.001;

// The oscillator: one phase that runs on across buffers and frequency
// changes, the fade level, and the DC blocker's memory.
struct ToneSynth {
    double phase = 0.0;   // 0..1 within the current period
    double hz = 0.0;      // the frequency sounding (kept while fading out)
    unsigned target = 0;  // what the speaker was last set to; 0 silent
    double level = 0.0;   // fade, 0..1
    double dc_in = 0.0;   // DC blocker: previous input and output
    double dc_out = 0.0;
};

// Renders count mono samples at rate with the speaker set to target_hz.
void tone_render(ToneSynth& synth, unsigned target_hz, float* out, int count, int rate);

// True when the synth is silent and would stay so at target 0.
bool tone_silent(const ToneSynth& synth);

// A change of the speaker: frequency (0 off) and the moment of the monotonic
// clock at which the program made it, in nanoseconds.
struct ToneChange {
    unsigned hz;
    std::int64_t at_ns;
};

// The changes waiting to be played, and how clock moments map onto samples.
struct ToneSchedule {
    static constexpr int CAPACITY = 64;
    std::array<ToneChange, CAPACITY> pending{};
    int head = 0;
    int count = 0;
    bool anchored = false;
    std::int64_t base_sample = 0;  // the sample that base_ns maps to
    std::int64_t base_ns = 0;
    std::int64_t next_sample = 0;    // the first sample of the next buffer
    std::int64_t quiet_samples = 0;  // how long the stream has been silent with nothing waiting
    ToneSynth synth;
};

// Queues a change. When the queue is full the newest waiting change is
// replaced, so the speaker still ends up where the program last set it.
void tone_push(ToneSchedule& schedule, unsigned hz, std::int64_t at_ns);

// Fills the next buffer, count samples at rate, rendered at clock moment
// now_ns. The buffer stands for the clock's last count / rate seconds, so a
// change is heard one buffer after it was made, and changes keep their
// spacing; one that comes too late for its place shifts the rest with it
// (a device that takes samples faster than real time, as SDL's dummy driver
// does, so stretches the tones a little; nobody hears that one).
void tone_fill(ToneSchedule& schedule, float* out, int count, int rate, std::int64_t now_ns);

}  // namespace sdl
