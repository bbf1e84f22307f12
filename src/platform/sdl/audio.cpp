// The speaker through SDL audio: a small buffer, a callback that takes the
// program's speaker changes under the device lock and renders the square
// wave; with no sound device the program runs on silently, with the same
// timing, since pauses never depend on the audio.
#include <array>

#include "platform/backend.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/tone.h"

namespace sdl {

namespace {

// 256 samples at 48 kHz: a change is heard about 5 ms after it is made.
constexpr int RATE = 48000;
constexpr int BUFFER_SAMPLES = 256;

ToneSchedule schedule;

void SDLCALL fill_audio(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<float*>(stream);
    const int count = len / static_cast<int>(sizeof(float));
    tone_fill(schedule, out, count, state.audio_rate, monotonic_ns());
}

}  // namespace

void open_audio() {
    if (state.audio != 0) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = BUFFER_SAMPLES;
    want.callback = fill_audio;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID dev =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (dev == 0) {
        // No sound device: the speaker is silent.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    schedule = ToneSchedule{};
    state.audio_rate = have.freq;
    state.audio = dev;
    SDL_PauseAudioDevice(dev, 0);
}

void close_audio() {
    if (state.audio == 0) return;
    SDL_CloseAudioDevice(state.audio);
    state.audio = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace sdl

namespace backend {

void speaker(unsigned hertz) {
    using namespace sdl;
    if (state.audio == 0) return;
    SDL_LockAudioDevice(state.audio);
    tone_push(schedule, hertz, monotonic_ns());
    SDL_UnlockAudioDevice(state.audio);
}

}  // namespace backend
