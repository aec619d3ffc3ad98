// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up cost of the real program beside a bare Qt window with the same widgets:
// wall time from launch until the window is mapped and painted (its edit fields are
// on screen), and the peak resident memory of the process. Runs on the X display in
// DISPLAY, or on a private Xvfb started here, and with the session bus in
// DBUS_SESSION_BUS_ADDRESS, or a private one started here, as a desktop has.
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
std::string g_program, g_floor;
xcb_connection_t* g_x = nullptr;
xcb_window_t g_root = 0;

bool painted(xcb_window_t window)
{
    // Painted once the white backgrounds of the edit fields are there. A thin column
    // through the fields' right ends is read, not the whole window: the check is made
    // every 200 microseconds, and copying the window each time would load the X server
    // and the machine while the program starts.
    constexpr int kColumnLeft = 236, kColumnWidth = 4, kHeight = 236;
    auto cookie = xcb_get_image(g_x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, kColumnLeft, 0, kColumnWidth, kHeight, ~0u);
    xcb_get_image_reply_t* image = xcb_get_image_reply(g_x, cookie, nullptr);
    if (!image)
        return false;
    const auto* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    int white = 0;
    for (int i = 0; i + 3 < length; i += 4)
        if (data[i] > 0xF0 && data[i + 1] > 0xF0 && data[i + 2] > 0xF0)
            ++white;
    std::free(image);
    return white > kColumnWidth * 100; // eight fields of 21 rows cross the column
}

struct Launch {
    double seconds = -1; // launch to painted
    long peakKb = 0;
    double cpuSeconds = 0; // user and system time of the process until it was ended
};

// Launches the program, waits for its window to be mapped and painted, ends it.
Launch launchOnce(const std::string& program)
{
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(g_x, g_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(g_x);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return {};
    xcb_window_t window = 0;
    while (!window) {
        xcb_generic_event_t* event = xcb_wait_for_event(g_x);
        if (!event)
            break;
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY)
            window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        std::free(event);
    }
    while (window && !painted(window))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const uint32_t none = 0;
    xcb_change_window_attributes(g_x, g_root, XCB_CW_EVENT_MASK, &none);
    xcb_flush(g_x);
    const auto cpu = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds, usage.ru_maxrss, cpu(usage.ru_utime) + cpu(usage.ru_stime)};
}

void run(benchmark::State& state, const std::string& program)
{
    long peak = 0;
    double cpu = 0;
    for (auto _ : state) {
        const Launch launch = launchOnce(program);
        if (launch.seconds < 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        state.SetIterationTime(launch.seconds);
        peak = std::max(peak, launch.peakKb);
        cpu += launch.cpuSeconds;
    }
    state.counters["peak_rss_kB"] = double(peak);
    // The process's own processor time: what the program spends, without the X server's share.
    state.counters["process_cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}

void BM_StartupVantorel(benchmark::State& state) { run(state, g_program); }
void BM_StartupFloor(benchmark::State& state) { run(state, g_floor); }
BENCHMARK(BM_StartupVantorel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(BM_StartupFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

// The comparison itself: each iteration launches both programs back to back, in turn
// one first and then the other, so that whatever slows the machine for a moment weighs
// on both. Its time is the program's; the ratios are of the sums over all pairs.
void BM_StartupAgainstFloor(benchmark::State& state)
{
    double seconds[2] = {}, cpu[2] = {};
    long peak[2] = {};
    int pair = 0;
    std::vector<double> pairRatios;
    for (auto _ : state) {
        Launch launches[2];
        for (int k = 0; k < 2; ++k) {
            const int which = (pair + k) % 2; // 0: the program, 1: the floor
            launches[which] = launchOnce(which == 0 ? g_program : g_floor);
            if (launches[which].seconds < 0) {
                state.SkipWithError("cannot start a program");
                return;
            }
        }
        ++pair;
        pairRatios.push_back(launches[0].seconds / launches[1].seconds);
        state.SetIterationTime(launches[0].seconds);
        for (int which = 0; which < 2; ++which) {
            seconds[which] += launches[which].seconds;
            cpu[which] += launches[which].cpuSeconds;
            peak[which] = std::max(peak[which], launches[which].peakKb);
        }
    }
    if (pair == 0)
        return;
    state.counters["floor_ms"] = seconds[1] * 1000 / pair;
    state.counters["time_ratio"] = seconds[0] / seconds[1];
    // Beside the ratio of the sums, one that a single slow launch cannot move.
    std::sort(pairRatios.begin(), pairRatios.end());
    state.counters["median_pair_ratio"] = pairRatios[pairRatios.size() / 2];
    state.counters["cpu_ratio"] = cpu[0] / cpu[1];
    state.counters["peak_rss_kB"] = double(peak[0]);
    state.counters["memory_ratio"] = double(peak[0]) / double(peak[1]);
}
BENCHMARK(BM_StartupAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
} // namespace

int main(int argc, char** argv)
{
    const std::string here = std::string(argv[0]).substr(0, std::string(argv[0]).rfind('/') + 1);
    g_program = here + "../app/vantorel";
    g_floor = here + "startup_floor";
    pid_t xvfb = 0;
    if (!std::getenv("DISPLAY")) {
        setenv("DISPLAY", ":77", 1);
        char* xargv[] = {const_cast<char*>("Xvfb"), const_cast<char*>(":77"), const_cast<char*>("-nolisten"),
                         const_cast<char*>("tcp"), nullptr};
        posix_spawnp(&xvfb, "Xvfb", nullptr, nullptr, xargv, environ);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    // A desktop session has a session bus. Without one, Qt's D-Bus thread forks the
    // process to start a bus, and what that fork costs depends on how far the program
    // got by then: timing noise, not start-up work.
    long bus = 0;
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        if (FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r")) {
            char address[512] = {};
            if (std::fgets(address, sizeof address, daemon) && std::fscanf(daemon, "%ld", &bus) == 1) {
                address[std::strcspn(address, "\n")] = 0;
                setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
            }
            pclose(daemon);
        }
    }
    g_x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(g_x)) {
        if (xvfb)
            kill(xvfb, SIGTERM);
        if (bus > 0)
            kill(pid_t(bus), SIGTERM);
        return 1;
    }
    g_root = xcb_setup_roots_iterator(xcb_get_setup(g_x)).data->root;
    // A first launch of each reads the libraries, fonts and plug-ins from disk; the runs
    // measure them as a user's second and later starts find them.
    for (int warm = 0; warm < 2; ++warm)
        for (const std::string* program : {&g_program, &g_floor})
            launchOnce(*program);
    // The repetitions of the two single-program runs alternate in a random order, so that
    // a machine growing slower or faster weighs on both; flags given on the command line
    // come after these and win.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {interleave, aggregates});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    xcb_disconnect(g_x);
    if (xvfb)
        kill(xvfb, SIGTERM);
    if (bus > 0)
        kill(pid_t(bus), SIGTERM);
    return 0;
}
