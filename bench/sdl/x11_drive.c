/* Drives and watches a program's window from the X server's side, for the
 * window benchmarks: what a player sees is what reaches the server, so every
 * figure here is taken there. The pointer is moved and clicked through XTest;
 * the window's updates are counted through XDamage (one notification per
 * burst of drawing: the server reports the window damaged, we acknowledge,
 * and the next drawing reports again).
 *   x11-drive launch PROGRAM [ARG...]  start it; ms to its window's first
 *                                      update and to the first one that is
 *                                      not all black; prints its pid; leaves
 *                                      it running
 *   x11-drive click X Y               one click at screen pixel (X, Y) of the
 *                                      picture (2x window at the top-left)
 *   x11-drive motion RATE SECONDS      moves the pointer over the board RATE
 *                                      times a second; counts the updates
 *   x11-drive focus in|out            gives the window the keyboard's focus,
 *                                      or takes it away from every window
 *   x11-drive clicks N X1 Y1 X2 Y2    N clicks, alternating between the two
 *                                      points; ms from each release to the
 *                                      window's next update
 * Screen pixels are mapped to root positions with the window's place and
 * the picture's place in it: PICTURE="X Y W H" in the environment gives it
 * (a filled picture), else it is the whole-factor picture at the top-left. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static Display* dpy;
static int damage_event;

/* A window that goes away while the tree is looked through (a program's
 * passing start-up window) is not found, rather than an end of the drive. */
static int ignore_error(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void sleep_until(double ms) {
    struct timespec ts;
    ts.tv_sec = (time_t)(ms / 1e3);
    ts.tv_nsec = (long)((ms - ts.tv_sec * 1e3) * 1e6);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, NULL) != 0) {
    }
}

/* The program's top-level window: a mapped child of the root (or of a
 * window manager's frame) whose name begins with "Varlo". */
static Window find_named(Window w) {
    char* name = NULL;
    if (XFetchName(dpy, w, &name) && name != NULL) {
        const int hit = strncmp(name, "Varlo", 5) == 0;
        XFree(name);
        XWindowAttributes a;
        if (hit && XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable) return w;
    }
    Window root, parent, *children = NULL;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) found = find_named(children[i]);
        if (children) XFree(children);
    }
    return found;
}

static Window wait_for_window(double timeout_ms) {
    const double end = now_ms() + timeout_ms;
    while (now_ms() < end) {
        Window w = find_named(DefaultRootWindow(dpy));
        if (w) return w;
        usleep(500);
    }
    return 0;
}

struct Place {
    int x, y, w, h;  /* the picture, in root positions */
};

static struct Place place_of(Window w) {
    XWindowAttributes a;
    XGetWindowAttributes(dpy, w, &a);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    const int k = a.width / 640 > 0 ? a.width / 640 : 1;
    struct Place p = {x, y, 640 * k, 480 * k};
    const char *given = getenv("PICTURE");
    int px, py, pw, ph;
    if (given != NULL && sscanf(given, "%d %d %d %d", &px, &py, &pw, &ph) == 4) {
        p.x += px;
        p.y += py;
        p.w = pw;
        p.h = ph;
    }
    return p;
}

/* To the middle of screen pixel (sx, sy). */
static void move_to(struct Place p, int sx, int sy) {
    XTestFakeMotionEvent(dpy, -1, p.x + (2 * sx + 1) * p.w / 1280, p.y + (2 * sy + 1) * p.h / 960,
                         CurrentTime);
}

/* Takes in the damage notifications waiting; their number. */
static int drain(Damage d) {
    int n = 0;
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == damage_event + XDamageNotify) {
            ++n;
            XDamageSubtract(dpy, d, None, None);
        }
    }
    return n;
}

/* Waits up to timeout_ms for the next damage notification; ms waited, or
 * a negative number when none came. */
static double wait_damage(Damage d, double timeout_ms) {
    const double start = now_ms();
    const int fd = ConnectionNumber(dpy);
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == damage_event + XDamageNotify) {
                XDamageSubtract(dpy, d, None, None);
                XFlush(dpy);
                return now_ms() - start;
            }
        }
        const double left = timeout_ms - (now_ms() - start);
        if (left <= 0) return -1;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        struct timeval tv = {(time_t)(left / 1e3), (long)(fmod(left, 1e3) * 1e3)};
        select(fd + 1, &fds, NULL, NULL, &tv);
    }
}

static int all_black(Window w) {
    XWindowAttributes a;
    XGetWindowAttributes(dpy, w, &a);
    XImage* img = XGetImage(dpy, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (img == NULL) return 1;
    int black = 1;
    for (int y = 0; y < a.height && black; y += 1) {
        for (int x = 0; x < a.width; ++x) {
            if ((XGetPixel(img, x, y) & 0xFFFFFF) != 0) {
                black = 0;
                break;
            }
        }
    }
    XDestroyImage(img);
    return black;
}

/* The program was started at t0 (before this connection was opened, so it
 * inherits nothing of ours). */
static int launch(pid_t pid, double t0) {
    Window w = wait_for_window(10000);
    if (!w) {
        fprintf(stderr, "x11-drive: no window appeared\n");
        return 1;
    }
    const double mapped = now_ms() - t0;
    Damage d = XDamageCreate(dpy, w, XDamageReportNonEmpty);
    XSync(dpy, False);
    double first = -1, content = -1;
    /* An update may have come before the damage watch began: look first. */
    if (!all_black(w)) first = content = now_ms() - t0;
    while (content < 0 && now_ms() - t0 < 10000) {
        if (wait_damage(d, 10000) < 0) break;
        const double t = now_ms() - t0;
        if (first < 0) first = t;
        if (!all_black(w)) content = t;
    }
    printf("pid %d\nwindow_ms %.1f\nfirst_update_ms %.1f\nfirst_picture_ms %.1f\n", (int)pid,
           mapped, first, content);
    return 0;
}

/* One click, the button held 30 ms. */
static void click(struct Place p, int x, int y) {
    move_to(p, x, y);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XFlush(dpy);
    usleep(30000);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
}

/* The pointer goes round an ellipse over the board, one step a move. */
static int motion(Window w, double rate, double seconds) {
    const struct Place p = place_of(w);
    Damage d = XDamageCreate(dpy, w, XDamageReportNonEmpty);
    XSync(dpy, False);
    drain(d);
    const double period = 1e3 / rate;
    const double start = now_ms();
    long moves = 0, updates = 0;
    double t = start;
    while (t - start < seconds * 1e3) {
        const double a = moves * 0.05;
        move_to(p, 320 + (int)(200 * cos(a)), 260 + (int)(150 * sin(a)));
        XFlush(dpy);
        ++moves;
        updates += drain(d);
        t = start + moves * period;
        sleep_until(t);
    }
    usleep(100000);
    updates += drain(d);
    const double took = (now_ms() - start) / 1e3;
    printf("moves %ld\nmoves_per_s %.0f\nupdates %ld\nupdates_per_s %.1f\n", moves, moves / took,
           updates, updates / took);
    XDamageDestroy(dpy, d);
    return 0;
}

static int compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

/* Clicks with the pointer parked: moved to the place, left still, then the
 * press and, 60 ms later, the release, timed to the window's next update. */
static int clicks(Window w, int n, int x1, int y1, int x2, int y2) {
    const struct Place p = place_of(w);
    Damage d = XDamageCreate(dpy, w, XDamageReportNonEmpty);
    double* ms = calloc((size_t)n, sizeof *ms);
    int got = 0, missed = 0;
    for (int i = 0; i < n; ++i) {
        move_to(p, i % 2 ? x2 : x1, i % 2 ? y2 : y1);
        XSync(dpy, False);
        usleep(150000);
        XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
        XSync(dpy, False);
        usleep(60000);
        drain(d);
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        XFlush(dpy);
        const double t = wait_damage(d, 500);
        if (t < 0) {
            ++missed;
        } else {
            ms[got++] = t;
        }
        usleep(150000);
        drain(d);
    }
    qsort(ms, (size_t)got, sizeof *ms, compare);
    if (got > 0) {
        printf("clicks %d\nmissed %d\nmedian_ms %.2f\nworst_ms %.2f\nbest_ms %.2f\n", got, missed,
               got % 2 ? ms[got / 2] : (ms[got / 2 - 1] + ms[got / 2]) / 2, ms[got - 1], ms[0]);
    } else {
        printf("clicks 0\nmissed %d\n", missed);
    }
    free(ms);
    XDamageDestroy(dpy, d);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: x11-drive launch|click|motion|focus|clicks ...\n");
        return 2;
    }
    const int launching = strcmp(argv[1], "launch") == 0 && argc >= 3;
    const double t0 = now_ms();
    pid_t pid = 0;
    if (launching) {
        pid = fork();
        if (pid == 0) {
            /* Its text output goes nowhere: whoever reads ours waits for
             * the end of it, not of the program. */
            const int null_fd = open("/dev/null", O_WRONLY);
            dup2(null_fd, 1);
            dup2(null_fd, 2);
            execvp(argv[2], argv + 2);
            _exit(127);
        }
    }
    dpy = XOpenDisplay(NULL);
    if (dpy == NULL) {
        fprintf(stderr, "x11-drive: no display\n");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    int damage_error = 0, ev = 0, err = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error) ||
        !XTestQueryExtension(dpy, &ev, &err, &major, &minor)) {
        fprintf(stderr, "x11-drive: the X server lacks XDamage or XTest\n");
        return 1;
    }
    if (launching) return launch(pid, t0);
    Window w = wait_for_window(5000);
    if (!w) {
        fprintf(stderr, "x11-drive: no window named Varlo\n");
        return 1;
    }
    if (strcmp(argv[1], "click") == 0 && argc == 4) {
        click(place_of(w), atoi(argv[2]), atoi(argv[3]));
        XSync(dpy, False);
        return 0;
    }
    if (strcmp(argv[1], "motion") == 0 && argc == 4) return motion(w, atof(argv[2]), atof(argv[3]));
    if (strcmp(argv[1], "focus") == 0 && argc == 3) {
        XSetInputFocus(dpy, strcmp(argv[2], "in") == 0 ? w : None, RevertToNone, CurrentTime);
        XSync(dpy, False);
        return 0;
    }
    if (strcmp(argv[1], "clicks") == 0 && argc == 7) {
        return clicks(w, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), atoi(argv[6]));
    }
    fprintf(stderr, "x11-drive: unknown command or wrong arguments\n");
    return 2;
}
