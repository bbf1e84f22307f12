// The frame: which parts of the screen changed since the last present (a
// comparison with the copy that was sent), the 1x picture with the pointer
// over it, and the scaling of the changed parts into the target.
#include "platform/present/frame.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics.h"
#include "platform/input/pointer_image.h"
#include "platform/present/fill_scale.h"

namespace present {

namespace {

constexpr int W = bgi::SCREEN_WIDTH;
constexpr int H = bgi::SCREEN_HEIGHT;
constexpr std::uint32_t OPAQUE = 0xFF000000u;
// Changed rows closer than this are sent as one rectangle: fewer, slightly
// larger updates cost less than many thin ones.
constexpr int BAND_GAP = 4;

bool empty(const Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

Rect bounding(const Rect& a, const Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A rectangle more; past the limit it is merged into the last one.
void add(FrameRects& list, const Rect& r) {
    if (empty(r)) return;
    if (list.count == FRAME_MAX_RECTS) {
        list.rect[FRAME_MAX_RECTS - 1] = bounding(list.rect[FRAME_MAX_RECTS - 1], r);
        return;
    }
    list.rect[list.count++] = r;
}

Rect pointer_rect(const PointerSpot& p) {
    const int x0 = std::max(p.x, 0), y0 = std::max(p.y, 0);
    const int x1 = std::min(p.x + input::POINTER_WIDTH, W),
              y1 = std::min(p.y + input::POINTER_HEIGHT, H);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The first and last byte where two rows differ; false when they do not.
bool row_difference(const std::uint8_t* a, const std::uint8_t* b, int& first, int& last) {
    if (std::memcmp(a, b, W) == 0) return false;
    first = 0;
    while (a[first] == b[first]) ++first;
    last = W - 1;
    while (a[last] == b[last]) --last;
    return true;
}

// The changed parts of the screen as bands of rows, taken into `shown`.
void screen_changes(Frame& frame, const std::uint8_t* screen, FrameRects& out) {
    bool open = false;
    int y0 = 0, y1 = 0, x0 = 0, x1 = 0;
    for (int y = 0; y < H; ++y) {
        const std::uint8_t* now = screen + y * W;
        std::uint8_t* sent = frame.shown.data() + y * W;
        int first = 0, last = 0;
        if (!row_difference(now, sent, first, last)) continue;
        std::memcpy(sent + first, now + first, static_cast<std::size_t>(last - first + 1));
        if (open && y - y1 <= BAND_GAP) {
            y1 = y;
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
            continue;
        }
        if (open) add(out, Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1});
        open = true;
        y0 = y1 = y;
        x0 = first;
        x1 = last;
    }
    if (open) add(out, Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1});
}

void compose(Frame& frame, const std::uint8_t* screen, std::span<const std::uint32_t, 16> palette,
             const Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::uint8_t* in = screen + y * W + r.x;
        std::uint32_t* out = frame.picture.data() + y * W + r.x;
        for (int x = 0; x < r.w; ++x) out[x] = palette[in[x] & 15];
    }
}

// One picture row widened k times, opaque.
template <int K>
void widen(const std::uint32_t* in, int n, std::uint32_t* out) {
    for (int x = 0; x < n; ++x) {
        const std::uint32_t v = in[x] | OPAQUE;
        for (int j = 0; j < K; ++j) *out++ = v;
    }
}

void widen_any(const std::uint32_t* in, int n, int k, std::uint32_t* out) {
    for (int x = 0; x < n; ++x) {
        out = std::fill_n(out, k, in[x] | OPAQUE);
    }
}

// Picture rectangle r into the target at the whole factor k, every row
// widened once and copied to the k - 1 rows below it.
Rect scale_whole(const Frame& frame, const Rect& r, const Rect& box, int k, const FrameTarget& t) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::uint32_t* in = frame.picture.data() + y * W + r.x;
        std::uint32_t* out =
            t.pixels + static_cast<std::ptrdiff_t>(box.y + y * k) * t.pitch + box.x + r.x * k;
        switch (k) {
            case 1:
                widen<1>(in, r.w, out);
                break;
            case 2:
                widen<2>(in, r.w, out);
                break;
            case 3:
                widen<3>(in, r.w, out);
                break;
            default:
                widen_any(in, r.w, k, out);
                break;
        }
        for (int j = 1; j < k; ++j) {
            std::memcpy(out + static_cast<std::ptrdiff_t>(j) * t.pitch, out,
                        static_cast<std::size_t>(r.w * k) * sizeof(std::uint32_t));
        }
    }
    return Rect{box.x + r.x * k, box.y + r.y * k, r.w * k, r.h * k};
}

// At any other size: every target pixel of the box whose picture pixel lies
// in r, taken from the picture pixel it falls on (the pointer's mapping,
// reversed).
Rect scale_nearest(const Frame& frame, const Rect& r, const Rect& box, const FrameTarget& t) {
    const int ox0 = r.x * box.w / W;
    const int ox1 = std::min(box.w, ((r.x + r.w) * box.w + W - 1) / W);
    const int oy0 = r.y * box.h / H;
    const int oy1 = std::min(box.h, ((r.y + r.h) * box.h + H - 1) / H);
    for (int oy = oy0; oy < oy1; ++oy) {
        const std::uint32_t* in = frame.picture.data() + (oy * H / box.h) * W;
        std::uint32_t* out = t.pixels + static_cast<std::ptrdiff_t>(box.y + oy) * t.pitch + box.x;
        for (int ox = ox0; ox < ox1; ++ox) out[ox] = in[ox * W / box.w] | OPAQUE;
    }
    return Rect{box.x + ox0, box.y + oy0, ox1 - ox0, oy1 - oy0};
}

}  // namespace

void frame_invalidate(Frame& frame) {
    frame.whole = true;
}

FrameRects frame_update(Frame& frame, const std::uint8_t* screen,
                        std::span<const std::uint32_t, 16> palette, PointerSpot pointer,
                        const FrameTarget& target, bool screen_may_differ) {
    if (frame.shown.size() != static_cast<std::size_t>(W * H)) {
        frame.shown.assign(static_cast<std::size_t>(W * H), 0);
        frame.picture.assign(static_cast<std::size_t>(W * H), 0);
        frame.whole = true;
    }
    if (target.width != frame.target_w || target.height != frame.target_h) frame.whole = true;
    // A window with no pixels (minimised): everything goes at the next chance.
    if (target.width < 1 || target.height < 1) {
        frame.whole = true;
        return FrameRects{};
    }

    FrameRects changed;
    const bool whole = frame.whole;
    if (whole) {
        std::memcpy(frame.shown.data(), screen, static_cast<std::size_t>(W * H));
        add(changed, Rect{0, 0, W, H});
    } else {
        if (screen_may_differ) screen_changes(frame, screen, changed);
        const PointerSpot& was = frame.pointer;
        const bool moved = was.visible != pointer.visible ||
                           (pointer.visible && (was.x != pointer.x || was.y != pointer.y));
        if (moved) {
            Rect left = was.visible ? pointer_rect(was) : Rect{0, 0, 0, 0};
            const Rect entered = pointer.visible ? pointer_rect(pointer) : Rect{0, 0, 0, 0};
            if (!empty(left) && !empty(entered) && overlap(left, entered)) {
                left = bounding(left, entered);
                add(changed, left);
            } else {
                add(changed, left);
                add(changed, entered);
            }
        }
    }
    frame.pointer = pointer;
    if (changed.count == 0) return changed;

    for (int i = 0; i < changed.count; ++i) compose(frame, screen, palette, changed.rect[i]);
    // The whole arrow again: a change under it has just covered part of it.
    if (pointer.visible) input::draw_pointer(frame.picture.data(), W, pointer.x, pointer.y);

    const Rect& box = target.picture;
    const int k = box.w / W;
    const bool whole_factor = k >= 1 && box.w == W * k && box.h == H * k;
    FrameRects sent;
    if (whole) {
        // The bands around the picture are black; the picture covers the rest.
        for (int y = 0; y < target.height; ++y) {
            std::fill_n(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch, target.width,
                        OPAQUE);
        }
    }
    for (int i = 0; i < changed.count; ++i) {
        const Rect& r = changed.rect[i];
        if (whole_factor) {
            add(sent, scale_whole(frame, r, box, k, target));
        } else if (box.w >= W && box.h >= H) {
            add(sent, fill_scale(frame.picture.data(), W, H, r, box, target.pixels, target.pitch));
        } else {
            add(sent, scale_nearest(frame, r, box, target));
        }
    }
    if (whole) {
        sent.count = 0;
        add(sent, Rect{0, 0, target.width, target.height});
    }
    frame.whole = false;
    frame.target_w = target.width;
    frame.target_h = target.height;
    return sent;
}

}  // namespace present
