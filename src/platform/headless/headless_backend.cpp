// The headless backend: delivers the script's steps one per poll, each only
// after the program has noticed the one before; keeps virtual time, the
// tone log and the snapshots; ends a run whose script has run out.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/deal.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/png_image.h"
#include "platform/program.h"

namespace headless {

State state;
PauseHook pause_hook = nullptr;

namespace {

// 2000-01-01 00:00:00 local time, the clock when the script sets none.
std::int64_t default_clock() {
    Script s;
    std::string error;
    parse_script("clock 2000-01-01 00:00:00", s, error);
    return s.commands.empty() ? 946684800 : s.commands[0].value;
}

std::vector<dos::Keystroke> keystrokes_of(const Command& c) {
    std::vector<dos::Keystroke> keys;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        if (c.kind == Command::KEY && c.keys[i] == 0 && i + 1 < c.keys.size()) {
            keys.push_back(dos::Keystroke{static_cast<std::uint8_t>(c.keys[++i]), true});
        } else {
            keys.push_back(dos::Keystroke{static_cast<std::uint8_t>(c.keys[i]), false});
        }
    }
    return keys;
}

// Keys the program has not taken yet: in the buffer or held back.
int keys_pending() {
    return dos::key_buffer.count + (dos::key_buffer.held_scan >= 0 ? 1 : 0) +
           static_cast<int>(state.held.size());
}

// Held-back keys go in as the program makes room; script keys are never lost.
void feed_held() {
    std::size_t taken = 0;
    while (taken < state.held.size() && dos::key_buffer_room() > 0) {
        const dos::Keystroke k = state.held[taken++];
        if (k.extended) {
            dos::key_buffer_push_extended(k.code);
        } else {
            dos::key_buffer_push(k.code);
        }
    }
    state.held.erase(state.held.begin(), state.held.begin() + static_cast<std::ptrdiff_t>(taken));
}

Step make_step(Step::Kind kind, int line) {
    Step s;
    s.kind = kind;
    s.line = line;
    return s;
}

bool is_pointer_step(Step::Kind k) {
    return k == Step::MOVE || k == Step::PRESS || k == Step::RELEASE;
}

// A step the runner could not carry out, said on standard error after
// whatever the program has printed so far; the script goes on.
void step_failed(const Step& s, const std::string& what) {
    std::fflush(stdout);
    std::fprintf(stderr, "varlo-headless: line %d: %s\n", s.line, what.c_str());
}

void deliver(const Step& s) {
    state.last_line = s.line;
    state.last_seen = true;
    switch (s.kind) {
        case Step::MOVE:
        case Step::PRESS:
        case Step::RELEASE:
            if (s.kind == Step::MOVE) {
                state.x = s.x;
                state.y = s.y;
            } else if (s.kind == Step::PRESS) {
                state.buttons |= s.button;
            } else {
                state.buttons &= ~s.button;
            }
            // Without a pointer nobody will read it: nothing to wait for.
            state.pointer_read = false;
            state.last_seen = !state.mouse;
            break;
        case Step::KEYS:
            state.held.insert(state.held.end(), s.keys.begin(), s.keys.end());
            feed_held();
            state.last_seen = false;
            break;
        case Step::WAIT:
            state.now_ms += s.ms;
            break;
        case Step::SNAP:
            if (!write_snapshot(s.file.c_str()))
                step_failed(s, "cannot write the snapshot " + s.file);
            break;
        case Step::CLOSE:
            dos::request_close();  // raised by the poll that called us
            break;
        case Step::IDLE:
            break;
        case Step::TITLE:
            if (!write_title(s.file.c_str())) step_failed(s, "cannot write the title to " + s.file);
            break;
        case Step::RENAME:
            // As another program writing in the folder does it, beside the
            // game's own file calls.
            if (std::rename(s.file.c_str(), s.to.c_str()) != 0)
                step_failed(s, "cannot rename " + s.file + " to " + s.to);
            break;
    }
}

[[noreturn]] void script_ran_out() {
    std::fflush(stdout);
    std::fprintf(stderr,
                 "varlo-headless: the script ended while the program waits for input "
                 "(last command on line %d)\n",
                 state.last_line);
    dos::abort_program(3);
}

}  // namespace

void start(const Script& script) {
    state = State{};
    state.start_seconds = default_clock();
    for (const Command& c : script.commands) {
        Step s = make_step(Step::MOVE, c.line);
        switch (c.kind) {
            case Command::CLOCK:
                state.start_seconds = c.value;
                continue;
            case Command::NOVGA:
                state.vga = false;
                continue;
            case Command::NOMOUSE:
                state.mouse = false;
                continue;
            case Command::NOAUDIO:
                state.audio = false;
                continue;
            case Command::DEAL:
                continue;  // requested below, once the services are fresh
            case Command::MOVE:
                s.x = c.x;
                s.y = c.y;
                state.steps.push_back(s);
                break;
            case Command::DOWN:
            case Command::UP:
                s.kind = c.kind == Command::DOWN ? Step::PRESS : Step::RELEASE;
                s.button = 1;
                state.steps.push_back(s);
                break;
            case Command::CLICK:
            case Command::RCLICK: {
                s.x = c.x;
                s.y = c.y;
                state.steps.push_back(s);
                const unsigned button = c.kind == Command::CLICK ? 1u : 2u;
                Step press = make_step(Step::PRESS, c.line);
                press.button = button;
                state.steps.push_back(press);
                Step release = make_step(Step::RELEASE, c.line);
                release.button = button;
                state.steps.push_back(release);
                break;
            }
            case Command::KEY:
            case Command::TYPE:
                s.kind = Step::KEYS;
                s.keys = keystrokes_of(c);
                state.steps.push_back(s);
                break;
            case Command::WAIT:
                s.kind = Step::WAIT;
                s.ms = c.value;
                state.steps.push_back(s);
                break;
            case Command::SNAP:
            case Command::TITLE:
                s.kind = c.kind == Command::SNAP ? Step::SNAP : Step::TITLE;
                s.file = c.text;
                state.steps.push_back(s);
                break;
            case Command::CLOSE:
                s.kind = Step::CLOSE;
                state.steps.push_back(s);
                break;
            case Command::IDLE:
                s.kind = Step::IDLE;
                state.steps.push_back(s);
                break;
            case Command::ANALYSE:
            case Command::STEP:
                // Once the program waits (as idle waits), each key in turn.
                for (std::int64_t i = 0; i < (c.kind == Command::STEP ? c.value : 1); ++i) {
                    Step settle = make_step(Step::IDLE, c.line);
                    state.steps.push_back(settle);
                    Step key = make_step(Step::KEYS, c.line);
                    key.keys.push_back(c.kind == Command::STEP
                                           ? dos::Keystroke{REPLAY_STEP_SCAN, true}
                                           : dos::Keystroke{ANALYSE_KEY, false});
                    state.steps.push_back(key);
                }
                break;
            case Command::RENAME:
                s.kind = Step::RENAME;
                s.file = c.text;
                s.to = c.to;
                state.steps.push_back(s);
                break;
        }
    }
    // A fresh program: nothing typed, pointer driver hidden, no close asked,
    // the generator unseeded.
    dos::key_buffer = dos::KeyBuffer{};
    dos::mouse_driver = dos::MouseDriverState{};
    dos::program_state = dos::ProgramState{};
    dos::random_state = dos::RandomState{};
    dos::deal_state = dos::DealState{};
    for (const Command& c : script.commands) {
        if (c.kind == Command::DEAL) dos::deal_request(static_cast<std::uint32_t>(c.value));
    }
}

void start_text(std::string_view text) {
    Script script;
    std::string error;
    if (!parse_script(text, script, error)) {
        std::fprintf(stderr, "headless::start_text: %s\n", error.c_str());
        std::abort();
    }
    start(script);
}

std::vector<Tone> tones() {
    std::vector<Tone> all = state.tones;
    if (state.tone_hertz != 0)
        all.push_back(Tone{state.tone_hertz, state.now_ms - state.tone_start});
    return all;
}

std::string tones_text() {
    std::string out;
    for (const Tone& t : tones())
        out += std::to_string(t.hertz) + " " + std::to_string(t.ms) + "\n";
    return out;
}

bool start_graphics() {
    bgi::reset_for_tests();
    bgi::registerbgidriver(bgi::egavga_driver);
    bgi::registerbgifont(bgi::small_font);
    bgi::registerbgifont(bgi::triplex_font);
    int driver = bgi::VGA;
    int mode = bgi::VGAHI;
    bgi::initgraph(&driver, &mode, "");
    return bgi::graphresult() == bgi::grOk;
}

std::int64_t now_ms() {
    return state.now_ms;
}

bool write_snapshot(const char* path) {
    std::string error;
    return pngfile::write_indexed(
        path, bgi::SCREEN_WIDTH, bgi::SCREEN_HEIGHT,
        std::span<const std::uint8_t>(bgi::screen_pixels(), bgi::SCREEN_WIDTH * bgi::SCREEN_HEIGHT),
        bgi::palette_rgb(), error);
}

bool write_title(const char* path) {
    std::FILE* f = std::fopen(path, "w");
    if (f == nullptr) return false;
    const std::string line = dos::window_title(state.deal_shown, state.verdict_shown) + "\n";
    const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    return std::fclose(f) == 0 && written;
}

bool script_done() {
    return state.next >= state.steps.size();
}

void set_pause_hook(PauseHook hook) {
    pause_hook = hook;
}

}  // namespace headless

namespace backend {

using headless::state;

bool display_present() {
    return state.vga;
}
void display_open() {
    state.display_open = true;
}
void display_close() {
    state.display_open = false;
}

bool pointer_present() {
    return state.mouse;
}

PointerState pointer_state() {
    state.pointer_read = true;
    return PointerState{state.x, state.y, state.buttons};
}

void poll_input() {
    using headless::Step;
    headless::feed_held();

    // Progress is a step delivered or a key taken; polls without it count
    // toward the backend's patience.
    const int pending = headless::keys_pending();
    if (state.next != state.mark_next || pending != state.mark_keys) {
        state.stall = 0;
        state.mark_next = state.next;
        state.mark_keys = pending;
    } else if (state.stall < headless::PATIENCE) {
        ++state.stall;
    }
    const bool patience_out = state.stall >= headless::PATIENCE;

    // Has the program noticed the step delivered last?
    if (!state.last_seen && state.next > 0) {
        const Step& last = state.steps[state.next - 1];
        if (headless::is_pointer_step(last.kind)) {
            state.last_seen = state.pointer_read;
        } else if (headless::keys_pending() == 0) {
            // The program has taken every key; it acts on the last one after
            // this poll (the wait for the buttons to be up comes first), so
            // the next command waits for the poll after.
            state.last_seen = true;
            return;
        }
    }
    if (patience_out) {
        // A program that never reads this device: go on as the PC would,
        // where a key typed into a full buffer is lost.
        state.last_seen = true;
        state.held.clear();
    }
    if (!state.last_seen || !state.held.empty()) return;

    if (state.next >= state.steps.size()) {
        // The program may still be on its way from the last input to its
        // next wait (a key taken, then the poll that waits for the buttons
        // to be up, then the action): only a run of idle polls is a wait
        // that can never end.
        if (dos::key_buffer_empty() || patience_out) {
            if (++state.idle_polls >= headless::IDLE_POLLS) headless::script_ran_out();
        } else {
            state.idle_polls = 0;
        }
        return;
    }
    const Step& step = state.steps[state.next];
    // A snapshot shows the screen after the program has dealt with its keys
    // and settled into its next wait.
    if ((step.kind == Step::SNAP || step.kind == Step::IDLE || step.kind == Step::TITLE) &&
        !patience_out && (!dos::key_buffer_empty() || state.stall < headless::SNAP_SETTLE_POLLS)) {
        return;
    }
    ++state.next;
    state.stall = 0;
    headless::deliver(step);
}

void pause_ms(unsigned ms) {
    if (headless::pause_hook != nullptr) headless::pause_hook(ms);
    state.now_ms += ms;
}

std::int64_t wall_time() {
    return state.start_seconds + state.now_ms / 1000;
}

void speaker(unsigned hertz) {
    if (!state.audio) return;
    if (state.tone_hertz != 0) {
        state.tones.push_back(headless::Tone{state.tone_hertz, state.now_ms - state.tone_start});
    }
    state.tone_hertz = hertz;
    state.tone_start = state.now_ms;
}

void text_out(const char* text) {
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
}

void show_deal(std::int64_t number) {
    state.deal_shown = number;
}

void show_verdict(const char* words) {
    state.verdict_shown = words;
}

}  // namespace backend
