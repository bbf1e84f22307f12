// Measuring a sound stream for the tests: the lengths of its loud and quiet
// stretches, and the pitch of a stretch.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/sdl/tone.h"

// A stretch: where it starts and how long it lasts, in samples.
struct Stretch {
    std::size_t start, length;
    bool loud;
};

// A sample stream cut into loud and quiet stretches; loud while a sample above
// half level was seen within the last half millisecond (the square wave's
// edges pass through zero). A leading quiet stretch is left out.
inline std::vector<Stretch> stretches(const std::vector<float>& v, int rate) {
    std::vector<Stretch> out;
    const int hold = rate / 2000;
    int since_loud = hold + 1;
    bool loud = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= v.size(); ++i) {
        const bool now_loud =
            i < v.size() &&
            (since_loud = std::fabs(v[i]) > 0.5f * sdl::TONE_AMPLITUDE ? 0 : since_loud + 1) <=
                hold;
        if (now_loud == loud && i < v.size()) continue;
        if (!out.empty() || loud) out.push_back(Stretch{start, i - start, loud});
        start = i;
        loud = now_loud;
    }
    return out;
}

// The stretches' lengths in milliseconds, loud, quiet, loud, ... (the last,
// quiet one to the end of the stream left out).
inline std::vector<double> loud_and_quiet(const std::vector<float>& v, int rate = 48000) {
    std::vector<double> ms;
    for (const Stretch& s : stretches(v, rate)) ms.push_back(s.length * 1000.0 / rate);
    if (!ms.empty() && ms.size() % 2 == 0) ms.pop_back();
    return ms;
}

// The pitch of a stretch, from its rising zero crossings.
inline double pitch(const std::vector<float>& v, const Stretch& s, int rate) {
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = s.start + 1; i < s.start + s.length && i < v.size(); ++i) {
        if (v[i - 1] < 0.0f && v[i] >= 0.0f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return (crossings - 1) * double(rate) / double(last - first);
}
