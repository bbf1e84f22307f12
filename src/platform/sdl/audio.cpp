// The speaker through SDL audio: a small buffer, a callback that takes the
// program's speaker changes under the device lock and renders the square
// wave. The device is let go after a few seconds of silence, so a waiting
// game wakes no audio thread 190 times a second, and opened again by the next
// tone. With no sound device the program runs on silently, with the same
// timing, since pauses never depend on the audio.
#include <array>
#include <atomic>

#include "platform/backend.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/tone.h"

namespace sdl {

namespace {

// 240 samples at 48 kHz, 5 ms: a change is heard about 5 ms after it is
// made, and SDL's dummy and disk drivers, which sleep whole milliseconds a
// buffer, keep pace with the clock.
constexpr int RATE = 48000;
constexpr int BUFFER_SAMPLES = 240;
// Silence this long lets the device go.
constexpr std::int64_t LINGER_NS = 5'000'000'000;

ToneSchedule schedule;
// Set by the callback: since when the speaker has been quiet (0: sounding).
std::atomic<std::int64_t> quiet_since{0};

void SDLCALL fill_audio(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<float*>(stream);
    const int count = len / static_cast<int>(sizeof(float));
    const std::int64_t now = monotonic_ns();
    tone_fill(schedule, out, count, state.audio_rate, now);
    const bool quiet =
        schedule.count == 0 && schedule.synth.target == 0 && schedule.synth.level <= 0.0;
    if (!quiet) {
        quiet_since.store(0);
    } else if (quiet_since.load() == 0) {
        quiet_since.store(now);
    }
}

bool open_device() {
    SDL_AudioSpec want{};
    want.freq = RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = BUFFER_SAMPLES;
    want.callback = fill_audio;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to exactly this, so the callback's
    // buffer is always what we asked for (SDL 2.26's dummy driver hands a
    // larger length than its buffer when it may change the sample count).
    const QuietStderr quiet("SDL_AUDIODRIVER");
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) return false;
    // A fresh mapping of clock to samples for the new device; the synth
    // starts silent.
    schedule = ToneSchedule{};
    quiet_since.store(0);
    state.audio_rate = have.freq;
    state.audio = dev;
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

void close_device() {
    if (state.audio == 0) return;
    SDL_CloseAudioDevice(state.audio);
    state.audio = 0;
}

}  // namespace

void open_audio() {
    if (state.audio_tried) return;
    state.audio_tried = true;
    {
        const QuietStderr quiet("SDL_AUDIODRIVER");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    }
    if (!open_device()) {
        // No sound device: the speaker is silent for the whole run.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    state.audio_ready = true;
}

void close_audio() {
    if (!state.audio_ready) return;
    close_device();
    state.audio_ready = false;
    state.audio_tried = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void audio_idle_check() {
    if (state.audio == 0) return;
    const std::int64_t since = quiet_since.load();
    if (since != 0 && monotonic_ns() - since > LINGER_NS) close_device();
}

}  // namespace sdl

namespace backend {

void speaker(unsigned hertz) {
    using namespace sdl;
    open_audio();  // a tone before initgraph finds the device too
    if (!state.audio_ready) return;
    if (state.audio == 0) {
        if (hertz == 0) return;  // silent already
        if (!open_device()) return;
    }
    SDL_LockAudioDevice(state.audio);
    tone_push(schedule, hertz, monotonic_ns());
    quiet_since.store(0);
    SDL_UnlockAudioDevice(state.audio);
}

}  // namespace backend
