// Benchmark of the real program seen from outside: from launch to the table
// on the screen, and the processor it uses while the table waits for a
// player.
//
// Each run starts the program, finds its window on the display and reads
// back the row of buttons at the bottom of the window (y 571..599) every
// few milliseconds: the title never draws there and the table always does,
// so the first time any of it is not black the table is on the screen.
// The time from the launch to then is printed, with its share of the title
// sequence's 3.996 s of rests, and where that time went: the program is
// started with OBROTNIK_TIMING naming a scratch file, in which it notes the
// moments of its start-up on the steady clock this benchmark reads too
// (its entry, the display made, the title's start and end, the table's
// first picture presented). Then nothing is touched for 10 s, and the
// processor time the program used meanwhile (all its threads, from
// /proc/PID/stat) is printed as a share of one core, with how much of it
// went in the first second, while the game still settles after its first
// pass. Last, the mouse button is held on "OPIS GRY" for 10 s (through
// xdotool), and the processor time used while the rules screen stays up is
// printed the same way. Last of all the wheel is held past a full charge
// and let go, and 1.5 s into that strongest spin Escape is pressed: the
// time from the key to the program's exit is printed. A program that did
// not end within 5 s is ended
// with SIGTERM. Run it without a sound device: on a null ALSA device the
// sound mixer never waits and its thread's time would swell the figure.
//
// Run from the repository root under a display:
//     build/bench/launch_bench [runs] [program]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double RESTS_SECONDS = 1998 * 0.002;  // the title sequence's rests
constexpr double IDLE_SECONDS = 10;
constexpr double GIVE_UP_SECONDS = 60;  // no table by then: a failed run
constexpr auto POLL_EVERY = std::chrono::milliseconds(2);

// The buttons row: the table draws it, the title leaves it black.
constexpr int ROW_X = 30, ROW_Y = 571, ROW_W = 506, ROW_H = 29;

double seconds_since(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The moments the program noted in `file` (see note_launch_moment), in
// seconds after `start`; a moment it did not note is negative.
struct Moments {
    double main = -1, display = -1, title = -1, title_end = -1, table = -1;
};

Moments read_moments(const std::string &file, Clock::time_point start)
{
    const double origin = std::chrono::duration<double>(start.time_since_epoch()).count();
    Moments moments;
    const struct {
        const char *name;
        double Moments::*field;
    } names[] = {{"main", &Moments::main},
                 {"display", &Moments::display},
                 {"title", &Moments::title},
                 {"title-end", &Moments::title_end},
                 {"table", &Moments::table}};
    std::ifstream in(file);
    std::string name;
    double at;
    while (in >> name >> at)
        for (const auto &known : names)
            if (name == known.name)
                moments.*known.field = at - origin;
    return moments;
}

// Where the launch's time went, from the moments the program noted.
void print_moments(int run, const Moments &m, double seen)
{
    std::printf(
        "launch %d: process start to main %.3f s, to display %.3f s;"
        " display to title %.3f s; title %.3f s; title's end to table %.3f s;"
        " table to seen %.3f s\n",
        run, m.main, m.display, m.title - m.display, m.title_end - m.title, m.table - m.title_end,
        seen - m.table);
}

// Starts the program; returns its process id.
pid_t launch(const char *program)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char *>(nullptr));
        std::perror(program);
        _exit(127);
    }
    return pid;
}

// The window among `parent` and its descendants whose _NET_WM_PID is `pid`,
// or else named "obrotnik"; 0 if there is none yet.
Window find_window(Display *x, Window parent, pid_t pid, Atom pid_atom)
{
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(x, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 1 && *reinterpret_cast<unsigned long *>(data) == unsigned(pid))
            found = children[i];
        if (data)
            XFree(data);
        char *name = nullptr;
        if (!found && XFetchName(x, children[i], &name) && name &&
            std::strcmp(name, "obrotnik") == 0)
            found = children[i];
        if (name)
            XFree(name);
        if (!found)
            found = find_window(x, children[i], pid, pid_atom);
    }
    if (children)
        XFree(children);
    return found;
}

// Whether the buttons row of the window shows anything but black.
bool table_shown(Display *x, Window window)
{
    XErrorHandler before = XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    XImage *image = XGetImage(x, window, ROW_X, ROW_Y, ROW_W, ROW_H, AllPlanes, ZPixmap);
    XSync(x, False);
    XSetErrorHandler(before);
    if (!image)
        return false;
    bool lit = false;
    for (int y = 0; y < ROW_H && !lit; ++y)
        for (int px = 0; px < ROW_W && !lit; ++px)
            lit = (XGetPixel(image, px, y) & 0xffffff) != 0;
    XDestroyImage(image);
    return lit;
}

// Whether the rules screen is up: its green frame runs along y 60.
bool rules_screen_shown(Display *x, Window window)
{
    XImage *image = XGetImage(x, window, 400, 59, 1, 3, AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool green = false;
    for (int y = 0; y < 3; ++y) {
        const unsigned long pixel = XGetPixel(image, 0, y);
        green = green || (((pixel >> 8) & 0xff) > 200 && ((pixel >> 16) & 0xff) < 150);
    }
    XDestroyImage(image);
    return green;
}

// Processor seconds used so far by the process, all its threads.
double processor_seconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses: utime is
    // the 14th field of the line, stime the 15th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            utime = std::stoull(field);
        if (n == 15)
            stime = std::stoull(field);
    }
    return double(utime + stime) / sysconf(_SC_CLK_TCK);
}

// Runs xdotool with these arguments and waits for it; false if it failed.
bool xdotool(std::initializer_list<const char *> arguments)
{
    std::vector<const char *> argv{"xdotool"};
    argv.insert(argv.end(), arguments);
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp("xdotool", const_cast<char *const *>(argv.data()));
        std::perror("xdotool");
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The share of one core the program uses while the button is held on
// "OPIS GRY" for IDLE_SECONDS, the rules screen up and nothing changing;
// negative if the button could not be held or the screen did not open.
double held_help_share(Display *x, pid_t pid, Window window)
{
    const std::string id = std::to_string(window);
    if (!xdotool({"mousemove", "--window", id.c_str(), "205", "583", "mousedown", "1"}))
        return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the screen opens
    if (!rules_screen_shown(x, window))
        return -1;
    const double before = processor_seconds(pid);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(IDLE_SECONDS));
    const double share = (processor_seconds(pid) - before) / seconds_since(start);
    xdotool({"mouseup", "1"});
    return share;
}

// Presses Escape 1.5 s into the strongest spin, straight through the X
// server's test extension (starting a program to press it would take longer
// than the game's answer); returns the milliseconds from the key to the
// program's exit, or a negative number if it did not exit within 5 s.
// `exited` tells whether it did (and was waited for).
double quit_during_spin_ms(Display *x, pid_t pid, Window window, bool &exited)
{
    const std::string id = std::to_string(window);
    exited = false;
    if (!xdotool({"mousemove", "--window", id.c_str(), "700", "500", "mousedown", "1"}))
        return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(1400));
    xdotool({"mouseup", "1"});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const KeyCode escape = XKeysymToKeycode(x, XK_Escape);
    const Clock::time_point pressed = Clock::now();
    XTestFakeKeyEvent(x, escape, True, 0);
    XTestFakeKeyEvent(x, escape, False, 0);
    XFlush(x);
    while (seconds_since(pressed) < 5) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            exited = true;
            return seconds_since(pressed) * 1000;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

// One run: prints its figures; false if the table never showed.
bool run_once(Display *x, const char *program, int run)
{
    const Atom pid_atom = XInternAtom(x, "_NET_WM_PID", False);
    char timing[] = "/tmp/launch_bench_XXXXXX";
    close(mkstemp(timing));
    setenv("OBROTNIK_TIMING", timing, 1);
    const Clock::time_point start = Clock::now();
    const pid_t pid = launch(program);
    Window window = 0;
    bool shown = false;
    while (!shown && seconds_since(start) < GIVE_UP_SECONDS &&
           waitpid(pid, nullptr, WNOHANG) == 0) {
        if (!window)
            window = find_window(x, DefaultRootWindow(x), pid, pid_atom);
        shown = window && table_shown(x, window);
        if (!shown)
            std::this_thread::sleep_for(POLL_EVERY);
    }
    const double to_table = seconds_since(start);
    bool exited = false;
    if (shown) {
        const double before = processor_seconds(pid);
        const Clock::time_point idle_start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double first_second = processor_seconds(pid) - before;
        std::this_thread::sleep_for(std::chrono::duration<double>(IDLE_SECONDS - 1));
        const double used = processor_seconds(pid) - before;
        const double share = used / seconds_since(idle_start);
        std::printf(
            "launch %d: table after %.3f s, %.3f of the title's %.3f s of rests;"
            " idle processor %.3f s over %.0f s (%.3f s in the first),"
            " %.1f %% of one core\n",
            run, to_table, to_table / RESTS_SECONDS, RESTS_SECONDS, used, IDLE_SECONDS,
            first_second, share * 100);
        print_moments(run, read_moments(timing, start), to_table);
        std::printf("launch %d: rules screen held %.0f s, %.1f %% of one core\n", run, IDLE_SECONDS,
                    held_help_share(x, pid, window) * 100);
        std::printf("launch %d: quit while the wheel turns, key to exit %.1f ms\n", run,
                    quit_during_spin_ms(x, pid, window, exited));
    } else {
        std::printf("launch %d: no table after %.1f s\n", run, to_table);
    }
    std::fflush(stdout);
    if (!exited) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    unlink(timing);
    return shown;
}

}  // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const char *program = argc > 2 ? argv[2] : "build/obrotnik";
    Display *x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "launch_bench: cannot open the display\n");
        return 1;
    }
    bool ok = true;
    for (int run = 1; run <= runs; ++run)
        ok = run_once(x, program, run) && ok;
    XCloseDisplay(x);
    return ok ? 0 : 1;
}
