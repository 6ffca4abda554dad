// Measures what a player sees on an X display, from outside the program: the time from a launch or a click
// to the moment a pixel of the screen shows the expected colour. It reads one pixel of the root window at a
// time (a round trip to the X server of a few microseconds), so it sees a frame as soon as the program has
// put it on the screen, and it clicks through the XTest extension, as xdotool does, without starting a
// process per click.
//
//   screen_watch first X Y RRGGBB TOLERANCE -- PROGRAM [ARGUMENTS...]
//       starts the program and prints the milliseconds until the pixel X,Y shows the colour; ends it then.
//   screen_watch flip CLICK_X CLICK_Y X Y RRGGBB_A RRGGBB_B TOLERANCE COUNT
//       waits until the pixel shows A or B, then COUNT times: clicks at CLICK_X,CLICK_Y and measures the
//       milliseconds until the pixel shows the other colour; prints each and the median.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Colour {
    int r = 0, g = 0, b = 0;
};

Colour parseColour(const char* hex)
{
    const unsigned long v = std::strtoul(hex, nullptr, 16);
    return {int(v >> 16) & 255, int(v >> 8) & 255, int(v) & 255};
}

bool near(const Colour& a, const Colour& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Display* openDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "screen_watch: cannot open the display\n");
        std::exit(2);
    }
    return display;
}

Colour pixel(Display* display, int x, int y)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return {-1000, -1000, -1000};
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {int(p >> 16) & 255, int(p >> 8) & 255, int(p) & 255};
}

// Waits until the pixel shows one of the colours; the index of that colour, or -1 after the timeout.
int waitFor(Display* display, int x, int y, const std::vector<Colour>& colours, int tolerance, double timeoutMs,
            Clock::time_point start)
{
    while (msSince(start) < timeoutMs) {
        const Colour seen = pixel(display, x, y);
        for (size_t i = 0; i < colours.size(); ++i)
            if (near(seen, colours[i], tolerance))
                return int(i);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return -1;
}

// The XTest extension, loaded at run time: its headers are not needed to build the benchmarks.
struct XTest {
    using Motion = int (*)(Display*, int, int, int, unsigned long);
    using Button = int (*)(Display*, unsigned int, Bool, unsigned long);
    Motion motion = nullptr;
    Button button = nullptr;

    XTest()
    {
        void* library = dlopen("libXtst.so.6", RTLD_NOW);
        if (library) {
            motion = reinterpret_cast<Motion>(dlsym(library, "XTestFakeMotionEvent"));
            button = reinterpret_cast<Button>(dlsym(library, "XTestFakeButtonEvent"));
        }
        if (!motion || !button) {
            std::fprintf(stderr, "screen_watch: the XTest library (libXtst.so.6) is missing\n");
            std::exit(2);
        }
    }

    void click(Display* display, int x, int y) const
    {
        motion(display, -1, x, y, CurrentTime);
        button(display, 1, True, CurrentTime);
        button(display, 1, False, CurrentTime);
        XFlush(display);
    }
};

int first(int argc, char** argv)
{
    if (argc < 8 || std::strcmp(argv[6], "--") != 0) {
        std::fprintf(stderr, "usage: screen_watch first X Y RRGGBB TOLERANCE -- PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const Colour want = parseColour(argv[4]);
    const int tolerance = std::atoi(argv[5]);
    Display* display = openDisplay();
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[7], argv + 7);
        std::_Exit(127);
    }
    const int found = waitFor(display, x, y, {want}, tolerance, 20000, start);
    const double ms = msSince(start);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (found < 0) {
        std::fprintf(stderr, "screen_watch: the colour did not show within 20 s\n");
        return 1;
    }
    std::printf("%.1f\n", ms);
    return 0;
}

int flip(int argc, char** argv)
{
    if (argc < 10) {
        std::fprintf(stderr, "usage: screen_watch flip CLICK_X CLICK_Y X Y RRGGBB_A RRGGBB_B TOLERANCE COUNT\n");
        return 2;
    }
    const int clickX = std::atoi(argv[2]), clickY = std::atoi(argv[3]);
    const int x = std::atoi(argv[4]), y = std::atoi(argv[5]);
    const std::vector<Colour> colours = {parseColour(argv[6]), parseColour(argv[7])};
    const int tolerance = std::atoi(argv[8]);
    const int count = std::atoi(argv[9]);
    Display* display = openDisplay();
    const XTest xtest;
    int shown = waitFor(display, x, y, colours, tolerance, 20000, Clock::now());
    if (shown < 0) {
        std::fprintf(stderr, "screen_watch: neither colour shows\n");
        return 1;
    }
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        // Let the previous change settle (its painting, a fade) before the next click.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const Clock::time_point start = Clock::now();
        xtest.click(display, clickX, clickY);
        const int now = waitFor(display, x, y, {colours[1 - shown]}, tolerance, 20000, start);
        if (now < 0) {
            std::fprintf(stderr, "screen_watch: click %d changed nothing within 20 s\n", i + 1);
            return 1;
        }
        times.push_back(msSince(start));
        std::printf("%.1f\n", times.back());
        shown = 1 - shown;
    }
    std::sort(times.begin(), times.end());
    std::printf("median %.1f ms, min %.1f, max %.1f\n", times[times.size() / 2], times.front(), times.back());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "first")
        return first(argc, argv);
    if (command == "flip")
        return flip(argc, argv);
    std::fprintf(stderr, "usage: screen_watch first|flip ...\n");
    return 2;
}
