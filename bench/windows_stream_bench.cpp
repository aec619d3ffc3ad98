// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// vantorel-convert.exe's stream form under wine beside this build's vantorel-convert: 10
// million mixed values (the stream benchmarks' mix) from a file, the output drained from a
// pipe and checked against the Linux -j 1 output, at -j 1 and on every processor this
// process may run on. Each run twice, the faster kept. Counters: values per second, the
// ratio to the Linux program's time at the same N, and each program's size.
// The programs of the Windows builds named at configure time (VANTOREL_WINDOWS_BUILDS), or
// of VANTOREL_WINDOWS_CONVERT (separated by ':'); run it in a wine session:
//   tests/windows/wine-session.sh build-bench/bench/windows_stream_bench
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kValues = 10000000;

// The output's length and an order-sensitive digest of it, so that a run's gigabyte of
// text is checked without being held.
struct Output {
    double seconds = -1;
    std::uint64_t size = 0, digest = 0;
    bool operator==(const Output& o) const { return size == o.size && digest == o.digest; }
};

const std::string& InputFile()
{
    static const std::string name = bench::TempFile("windows-bench", bench::MixedLines(kValues));
    return name;
}

Output RunOnce(const std::vector<std::string>& argv)
{
    Output r;
    bench::Io io;
    io.input = InputFile();
    // Whole 1 MiB pieces: only the last may end short of a whole word.
    io.output = [&r](const char* data, std::size_t size) {
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            r.digest = (r.digest ^ word) * 0x100000001B3u + (r.digest >> 29);
        }
        for (; i < size; ++i)
            r.digest = (r.digest ^ static_cast<unsigned char>(data[i])) * 0x100000001B3u;
        r.size += size;
    };
    const bench::Run run = bench::Spawn(argv, io);
    r.seconds = run.seconds; // status 1: the mix has failing lines
    return r;
}

std::string Env(const char* name, const char* otherwise)
{
    const char* v = std::getenv(name);
    return v && *v ? v : otherwise;
}

std::size_t Processors()
{
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<std::size_t>(CPU_COUNT(&set)) : 1;
}

// The Linux program's time at each N and its -j 1 output, which every run must give.
std::map<std::string, double> linuxSeconds;
Output expected;

void Stream(benchmark::State& state, std::vector<std::string> program, std::string workers, std::string key)
{
    std::vector<std::string> argv = program;
    argv.insert(argv.end(), {"-j", workers, "-", "pc"});
    Output best;
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            Output r = RunOnce(argv);
            if (r.seconds < 0) {
                state.SkipWithError("the program failed");
                return;
            }
            if (best.seconds < 0 || r.seconds < best.seconds)
                best = r;
        }
        state.SetIterationTime(best.seconds);
    }
    if (expected.size == 0)
        expected = best;
    if (!(best == expected))
        state.SkipWithError("the output differs from the Linux program's at -j 1");
    if (key.empty())
        linuxSeconds[workers] = best.seconds;
    else if (linuxSeconds.count(workers))
        state.counters["vs_linux"] = best.seconds / linuxSeconds[workers];
    state.counters["values_per_s"] = kValues / best.seconds;
    struct stat st { };
    if (stat(program.back().c_str(), &st) == 0)
        state.counters["size_bytes"] = static_cast<double>(st.st_size);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string all = std::to_string(Processors());
    std::vector<std::pair<std::string, std::vector<std::string>>> programs{{"Linux", {VANTOREL_CONVERT}}};
    std::stringstream list(Env("VANTOREL_WINDOWS_CONVERT", VANTOREL_WINDOWS_PROGRAMS));
    for (std::string exe; std::getline(list, exe, ':');)
        if (!exe.empty())
            programs.push_back({exe.find("win32") != std::string::npos ? "Win32" : "Win64", {VANTOREL_WINE_RUN, exe}});
    for (const auto& [name, program] : programs)
        for (const std::string& workers : {std::string("1"), all})
            benchmark::RegisterBenchmark((name + "/j" + workers).c_str(), Stream, program, workers,
                                         name == "Linux" ? std::string() : name)
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    unlink(InputFile().c_str());
}
