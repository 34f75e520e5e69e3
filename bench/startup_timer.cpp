// Start-up time of a desktop program: from starting it to its first top-level window being mapped
// on the X display, over several runs, killing the program each time.
//   tmm_startup_timer RUNS -- COMMAND [ARGS...]     (DISPLAY names an X server, e.g. Xvfb)
// Prints each run's time and the median in milliseconds.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from starting `argv` to the first MapNotify of a window on the root, or -1.
double TimeOneStart(Display* display, char** argv) {
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);  // drop anything left from the previous run
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        std::perror("exec");
        _exit(127);
    }
    double elapsed = -1;
    const auto deadline = start + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect && elapsed < 0)
                elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (elapsed >= 0) break;
        // Wait for the next event on the connection, at most a millisecond.
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        timeval tv{0, 1000};
        select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &tv);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XSelectInput(display, root, NoEventMask);
    XSync(display, True);
    return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: tmm_startup_timer RUNS -- COMMAND [ARGS...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "tmm_startup_timer: no X display\n");
        return 1;
    }
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = TimeOneStart(display, argv + 3);
        std::printf("run %d: %.1f ms\n", i + 1, ms);
        if (ms >= 0) times.push_back(ms);
        usleep(100000);
    }
    XCloseDisplay(display);
    if (times.empty()) return 1;
    std::sort(times.begin(), times.end());
    std::printf("median: %.1f ms over %zu runs\n", times[times.size() / 2], times.size());
}
