// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One conversion as a whole process: vantorel-convert beside GNU units doing one
// conversion, and the floor of spawning /bin/true, alternated in one run so that the
// machine's load weighs on all alike. Reports the medians and the ratio to units.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <vector>

extern char** environ;

namespace {

// Runs argv with standard output on /dev/null; returns the wall time in ms, or -1.
double runOnce(const char* const* argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_OneConversionProcess(benchmark::State& state)
{
    const char* const convert[] = {VANTOREL_CONVERT, "1", "a-l", nullptr};
    const char* const units[] = {"/usr/bin/units", "-t", "1 lightyear", "parsec", nullptr};
    const char* const floor[] = {"/bin/true", nullptr};
    if (access(units[0], X_OK) != 0) {
        state.SkipWithError("GNU units is not installed (Debian package units)");
        return;
    }
    std::vector<double> c, u, f;
    int turn = 0;
    for (auto _ : state) {
        // Rotate the order so that none always runs with warm caches after another.
        double times[3] = {};
        for (int k = 0; k < 3; ++k) {
            const int which = (turn + k) % 3;
            times[which] = runOnce(which == 0 ? convert : which == 1 ? units : floor);
            if (times[which] < 0) {
                state.SkipWithError("a process failed");
                return;
            }
        }
        ++turn;
        c.push_back(times[0]);
        u.push_back(times[1]);
        f.push_back(times[2]);
        state.SetIterationTime(times[0] / 1000);
    }
    const double mc = median(c), mu = median(u);
    state.counters["vantorel_convert_ms"] = mc;
    state.counters["units_ms"] = mu;
    state.counters["true_ms"] = median(f);
    state.counters["ratio_to_units"] = mu > 0 ? mc / mu : 0;
}
BENCHMARK(BM_OneConversionProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
