// The speaker's square wave (PolyBLEP edges, fade, DC blocker) and the
// schedule that places the program's speaker changes on the sample stream.
#include "platform/sdl/tone.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

// The band-limited step's correction near an edge at phase 0 (t in 0..1,
// dt the phase step per sample).
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

constexpr double PI = 3.14159265358979323846;

}  // namespace

bool tone_silent(const ToneSynth& s) {
    return s.target == 0 && s.level <= 0.0 && std::fabs(s.dc_out) < 1e-6;
}

void tone_render(ToneSynth& s, unsigned target_hz, float* out, int count, int rate) {
    s.target = target_hz;
    // Nothing above a quarter of the sample rate: the edges stay clean.
    const double nyquist_safe = rate / 4.0;
    if (target_hz > 0) s.hz = std::min<double>(target_hz, nyquist_safe);
    const double fade_step = 1.0 / (TONE_FADE * rate);
    // The DC blocker's corner at 2 Hz keeps even a 40 Hz buzz square.
    const double r = 1.0 - 2.0 * PI * 2.0 / rate;
    const double goal = target_hz > 0 ? 1.0 : 0.0;
    for (int i = 0; i < count; ++i) {
        if (s.level < goal) s.level = std::min(goal, s.level + fade_step);
        if (s.level > goal) s.level = std::max(goal, s.level - fade_step);
        double x = 0.0;
        if (s.level > 0.0 && s.hz > 0.0) {
            const double dt = s.hz / rate;
            const double t = s.phase;
            double v = t < 0.5 ? 1.0 : -1.0;
            v += poly_blep(t, dt);
            double t2 = t + 0.5;
            if (t2 >= 1.0) t2 -= 1.0;
            v -= poly_blep(t2, dt);
            x = v * s.level * TONE_AMPLITUDE;
            s.phase += dt;
            if (s.phase >= 1.0) s.phase -= 1.0;
        }
        const double y = x - s.dc_in + r * s.dc_out;
        s.dc_in = x;
        s.dc_out = std::fabs(y) < 1e-9 ? 0.0 : y;
        out[i] = static_cast<float>(y);
    }
}

void tone_push(ToneSchedule& q, unsigned hz, std::int64_t at_ns) {
    if (q.count == ToneSchedule::CAPACITY) {
        q.pending[(q.head + q.count - 1) % ToneSchedule::CAPACITY] = ToneChange{hz, at_ns};
        return;
    }
    q.pending[(q.head + q.count) % ToneSchedule::CAPACITY] = ToneChange{hz, at_ns};
    ++q.count;
}

void tone_fill(ToneSchedule& q, float* out, int count, int rate, std::int64_t now_ns) {
    const std::int64_t first = q.next_sample;
    const std::int64_t end = first + count;
    q.next_sample = end;
    // Quiet with nothing waiting, the mapping may be set afresh against this
    // moment; it is kept while it still agrees with the clock within a couple
    // of buffers, so the pauses between cues keep their lengths too. Only a
    // silence longer than any inside a cue counts: moving the mapping in the
    // fanfare's 30 ms gaps, when the callbacks run late on a busy machine,
    // would cut those gaps short.
    const bool quiet = q.count == 0 && q.synth.target == 0 && q.synth.level <= 0.0;
    q.quiet_samples = quiet ? q.quiet_samples + count : 0;
    bool anchor = !q.anchored;
    if (q.anchored && quiet && q.quiet_samples >= rate / 10) {
        const std::int64_t predicted = q.base_sample + (now_ns - q.base_ns) * rate / 1000000000;
        const std::int64_t drift = predicted > end ? predicted - end : end - predicted;
        anchor = drift > 2 * std::int64_t{count};
    }
    if (anchor) {
        // This buffer stands for the last count / rate seconds before now.
        q.anchored = true;
        q.base_sample = end;
        q.base_ns = now_ns;
    }
    std::int64_t at = first;
    while (q.count > 0) {
        const ToneChange& c = q.pending[q.head];
        const std::int64_t delta_ns = c.at_ns - q.base_ns;
        // Rounded to the nearest sample.
        std::int64_t s = q.base_sample +
                         (delta_ns * rate + (delta_ns >= 0 ? 500000000 : -500000000)) / 1000000000;
        if (s < at) {
            // Late for its place: move the mapping so it sounds now and what
            // follows keeps its spacing to it.
            q.base_sample += at - s;
            s = at;
        }
        if (s >= end) break;
        tone_render(q.synth, q.synth.target, out + (at - first), static_cast<int>(s - at), rate);
        at = s;
        q.synth.target = c.hz;
        q.head = (q.head + 1) % ToneSchedule::CAPACITY;
        --q.count;
    }
    tone_render(q.synth, q.synth.target, out + (at - first), static_cast<int>(end - at), rate);
}

}  // namespace sdl
