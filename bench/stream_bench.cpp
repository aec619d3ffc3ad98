// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// vantorel-convert's stream form on a million mixed values (integers, decimals with the
// comma, exponents, a few failing lines), made at run time:
// - StreamProcess: the whole process on the file, standard output to /dev/null, with the
//   core's own loop on the same values run alternately as its floor (the ratio of the two);
//   values per second of wall time and of processor time, and the peak resident memory;
// - StreamInProcess: the stream code without the process, reading memory, writing nowhere;
// - GnuUnits: `units -t` reading the same values from standard input, one target each
//   (the failing lines left out, since units pairs its input lines);
// - PeakMemory: peak resident memory for a 2 MB and a 200 MB stream (the latter with a
//   50 MB line without LF) fed through a pipe, with `cat` on the 200 MB as the floor.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "conversion.h"
#include "extended.h"
#include "stream.h"
#include "utf8.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bench::Io;
using bench::Run;
using bench::Spawn;
using bench::TempFile;
using bench::WriteAll;

constexpr int kValues = 1000000;

// The values, one per line: a fixed mix so that every run converts the same text.
const std::string& Values()
{
    static const std::string text = bench::MixedLines(kValues);
    return text;
}

// A run that started and ended with the status of a conversion (0, or 1 when some line failed).
bool Converted(const Run& r) { return r.seconds >= 0 && r.status <= 1; }

// Standard input from the file.
Io FromFile(const std::string& file, char** environment = bench::ConverterEnvironment())
{
    Io io;
    io.input = file;
    io.environment = environment;
    return io;
}

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The core's own conversion of every value, in a loop: the floor. Returns processor
// seconds, comparable with the process's own processor time on a loaded machine.
double CoreLoop(const std::vector<std::u16string>& values)
{
    const double start = ThreadCpuSeconds();
    int converted = 0;
    for (const std::u16string& v : values) {
        const core::Conversion c = core::Convert(core::Unit::Pc, v, core::kDefaultConstants, u',');
        converted += c.failure == core::Failure::None;
        benchmark::DoNotOptimize(c);
    }
    benchmark::DoNotOptimize(converted);
    return ThreadCpuSeconds() - start;
}

std::vector<std::u16string> DecodedValues()
{
    std::vector<std::u16string> values;
    values.reserve(kValues);
    const std::string& text = Values();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t lf = text.find('\n', at);
        values.push_back(vconvert::FromUtf8(std::string_view(text).substr(at, lf - at)));
        at = lf + 1;
    }
    return values;
}

void BM_StreamProcess(benchmark::State& state)
{
    plat::SetFPUEnvironment();
    const std::string file = TempFile("stream", Values());
    const std::vector<std::u16string> values = DecodedValues();
    std::vector<double> wall, cpu, core;
    for (auto _ : state) {
        const Run r = Spawn({VANTOREL_CONVERT, "-", "pc"}, FromFile(file));
        if (!Converted(r)) {
            state.SkipWithError("vantorel-convert failed");
            break;
        }
        core.push_back(CoreLoop(values));
        wall.push_back(r.seconds);
        cpu.push_back(r.cpuSeconds);
        state.SetIterationTime(r.seconds);
    }
    unlink(file.c_str());
    if (wall.empty())
        return;
    const auto best = [](std::vector<double> v) { return *std::min_element(v.begin(), v.end()); };
    state.counters["values_per_s_wall"] = kValues / best(wall);
    state.counters["values_per_s_cpu"] = kValues / best(cpu);
    state.counters["core_loop_values_per_s_cpu"] = kValues / best(core);
    state.counters["cpu_ratio_to_core_loop"] = best(cpu) / best(core);
}
BENCHMARK(BM_StreamProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

class MemorySource : public vconvert::Source {
public:
    explicit MemorySource(std::string_view data) : m_data(data) { }
    long Read(char* out, std::size_t size) override
    {
        const std::size_t n = std::min(size, m_data.size());
        std::memcpy(out, m_data.data(), n);
        m_data.remove_prefix(n);
        return static_cast<long>(n);
    }

private:
    std::string_view m_data;
};

class NullSink : public vconvert::Sink {
public:
    std::size_t bytes = 0;
    bool Write(const char*, std::size_t n) override
    {
        bytes += n;
        return true;
    }
};

void BM_StreamInProcess(benchmark::State& state)
{
    plat::SetFPUEnvironment();
    const std::string& text = Values();
    vconvert::StreamOptions options;
    for (auto _ : state) {
        MemorySource in(text);
        NullSink out, err;
        benchmark::DoNotOptimize(vconvert::ConvertStream(options, in, out, err));
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_StreamInProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CoreLoop(benchmark::State& state)
{
    plat::SetFPUEnvironment();
    const std::vector<std::u16string> values = DecodedValues();
    for (auto _ : state)
        state.SetIterationTime(CoreLoop(values));
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_CoreLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GnuUnits(benchmark::State& state)
{
    if (access("/usr/bin/units", X_OK) != 0) {
        state.SkipWithError("GNU units is not installed (Debian package units)");
        return;
    }
    // "VALUE parsec" then "lightyear": one conversion, one target; the full stop as separator.
    std::string pairs;
    int count = 0;
    const std::string& text = Values();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t lf = text.find('\n', at);
        std::string v = text.substr(at, lf - at);
        at = lf + 1;
        if (v.find_first_not_of("0123456789,E-") != std::string::npos || v.find(",5") == v.size() - 2)
            continue; // the failing lines
        for (char& c : v)
            c = c == ',' ? '.' : c;
        pairs += v + " parsec\nlightyear\n";
        ++count;
    }
    const std::string file = TempFile("stream", pairs);
    double best = 1e30, bestCpu = 1e30;
    for (auto _ : state) {
        // units reads numbers in the caller's own settings: a full stop, as written above.
        const Run r = Spawn({"/usr/bin/units", "-t"}, FromFile(file, environ));
        if (!Converted(r)) {
            state.SkipWithError("units failed");
            break;
        }
        best = std::min(best, r.seconds);
        bestCpu = std::min(bestCpu, r.cpuSeconds);
        state.SetIterationTime(r.seconds);
    }
    unlink(file.c_str());
    state.counters["values"] = count;
    state.counters["values_per_s_wall"] = count / best;
    state.counters["us_per_value_cpu"] = bestCpu / count * 1e6;
}
BENCHMARK(BM_GnuUnits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Feeds about `megabytes` MB of values through a pipe, and, when asked, a 50 MB line.
void Feed(int fd, std::size_t megabytes, bool longLine)
{
    const std::string& text = Values();
    std::size_t left = megabytes << 20;
    if (longLine) {
        const std::string nines(1 << 20, '9');
        for (int i = 0; i < 50; ++i)
            WriteAll(fd, nines.data(), nines.size());
        WriteAll(fd, "\n", 1);
        left -= std::size_t{50} << 20;
    }
    while (left > 0) {
        const std::size_t n = std::min(left, text.size());
        WriteAll(fd, text.data(), n);
        left -= n;
    }
    WriteAll(fd, "\n", 1);
}

// Peak resident memory in MB of argv fed `megabytes` MB through a pipe, under GNU time.
double PeakMb(const std::vector<std::string>& argv, std::size_t megabytes, bool longLine)
{
    Io io;
    io.feed = [&](int fd) { Feed(fd, megabytes, longLine); };
    io.timed = true;
    const Run r = Spawn(argv, io);
    return r.seconds < 0 || r.status > 1 ? -1 : r.peakMb;
}

void BM_PeakMemory(benchmark::State& state)
{
    if (access("/usr/bin/time", X_OK) != 0) {
        state.SkipWithError("GNU time is not installed (Debian package time)");
        return;
    }
    signal(SIGPIPE, SIG_IGN);
    double small = 0, large = 0, floor = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        small = PeakMb({VANTOREL_CONVERT, "-", "pc"}, 2, false);
        large = PeakMb({VANTOREL_CONVERT, "-", "pc"}, 200, true);
        floor = PeakMb({"/bin/cat"}, 200, true);
        if (small < 0 || large < 0 || floor < 0) {
            state.SkipWithError("a process failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["peak_rss_mb_2MB"] = small;
    state.counters["peak_rss_mb_200MB"] = large;
    state.counters["cat_peak_rss_mb_200MB"] = floor;
}
BENCHMARK(BM_PeakMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
