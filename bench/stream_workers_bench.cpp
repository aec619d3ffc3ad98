// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// vantorel-convert's stream form on N workers, 10 million mixed values (integers, decimals
// with the comma, exponents, about one failing line in a thousand), side by side in one run:
// - Floor: `cat` of the same output (the -j 1 output, from a file) into the same pipe;
// - Workers/N: `vantorel-convert -j N - pc`, the values fed through a pipe, for N = 1, 2,
//   4, 8 and every processor this process may run on;
// - GnuParallel/N: `parallel --pipepart --keep-order -j N` around `vantorel-convert -j 1`
//   on the values' file (--pipepart reads a file, not a pipe), at the same N.
// Each is run several times, ours and GNU parallel's in turn, and its fastest run kept (a
// shared machine's load only slows runs down); its output is drained from a pipe and checked against the -j 1 output (and
// its messages, but for GNU parallel, whose jobs number their lines from 1 each). Counters:
// values per second, ratio to the floor's time, speed-up over -j 1, how far ahead of GNU
// parallel, processor time (user and system) against -j 1's, which shows what a loaded
// machine hides, and the peak resident memory (GNU time's %M: for GNU parallel, its largest
// single process). PeakMemory/N feeds 200 MB of lines of every length up to past the
// limit, half of them invalid UTF-8 (the longest messages), and a 50 MB line, through a pipe.
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bench::Io;
using bench::ReadFile;
using bench::WriteAll;

constexpr int kValues = 10000000;
constexpr int kRepeats = 3;

const std::string& Values()
{
    static const std::string text = bench::MixedLines(kValues);
    return text;
}

std::string TempName(const char* what) { return bench::TempFile((std::string("workers-") + what).c_str()); }

struct Files {
    std::string input, output, messages;
    ~Files()
    {
        for (const std::string* f : {&input, &output, &messages})
            if (!f->empty())
                unlink(f->c_str());
    }
};

// An order-sensitive digest of a byte stream read in whole 1 MiB pieces, four lanes wide so
// that it keeps up with the pipe.
struct Digest {
    std::uint64_t lanes[4] = {1, 2, 3, 4};
    std::uint64_t bytes = 0;
    void Add(const char* data, std::size_t size)
    {
        std::size_t i = 0;
        for (; i + 32 <= size; i += 32)
            for (int k = 0; k < 4; ++k) {
                std::uint64_t w;
                std::memcpy(&w, data + i + 8 * k, 8);
                lanes[k] = (lanes[k] ^ w) * 0x9E3779B97F4A7C15u;
            }
        for (; i < size; ++i)
            lanes[0] = (lanes[0] ^ static_cast<unsigned char>(data[i])) * 0x100000001B3u;
        bytes += size;
    }
    bool operator==(const Digest& o) const { return std::equal(lanes, lanes + 4, o.lanes) && bytes == o.bytes; }
};

struct Run : bench::Run {
    Digest out;
};

// argv under GNU time, standard input from the file or, when it is empty, a pipe fed with
// feed; standard output drained into a digest (or /dev/null), standard error into errFile
// (or /dev/null).
Run Spawn(std::vector<std::string> argv, const std::string& inputFile, std::string_view feed, bool drain = true,
          const std::string& errFile = {})
{
    Run r;
    Io io;
    io.input = inputFile;
    io.errors = errFile;
    io.timed = true;
    if (inputFile.empty())
        io.feed = [feed](int fd) { WriteAll(fd, feed.data(), feed.size()); };
    if (drain)
        io.output = [&r](const char* data, std::size_t size) { r.out.Add(data, size); };
    static_cast<bench::Run&>(r) = bench::Spawn(std::move(argv), io);
    return r;
}

// The values' file, the -j 1 output's file and digest, its messages, and the floor.
struct Reference {
    Files files;
    Digest out;
    std::string messages;
    double floorSeconds = -1;
    double j1Seconds = -1, j1Cpu = -1;
};

Reference& Ref()
{
    static Reference ref = [] {
        Reference r;
        r.files.input = TempName("input");
        r.files.output = TempName("output");
        r.files.messages = TempName("messages");
        FILE* f = std::fopen(r.files.input.c_str(), "wb");
        std::fwrite(Values().data(), 1, Values().size(), f);
        std::fclose(f);
        // The reference output, into a file for the floor.
        const std::string shell = std::string("LC_ALL=fr_FR.UTF-8 ") + VANTOREL_CONVERT + " -j 1 - pc <" + r.files.input + " >"
            + r.files.output + " 2>" + r.files.messages;
        if (std::system(shell.c_str()) == -1)
            return r;
        r.messages = ReadFile(r.files.messages);
        const std::string output = ReadFile(r.files.output);
        for (std::size_t at = 0; at < output.size(); at += 1 << 20)
            r.out.Add(output.data() + at, std::min<std::size_t>(1 << 20, output.size() - at));
        return r;
    }();
    return ref;
}

int AllProcessors()
{
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

void Report(benchmark::State& state, double best, double peak, double cpu)
{
    state.counters["cpu_s"] = cpu;
    state.counters["values_per_s"] = kValues / best;
    state.counters["floor_ratio"] = Ref().floorSeconds > 0 ? best / Ref().floorSeconds : 0;
    state.counters["peak_rss_mb"] = peak;
    state.counters["load_1min"] = [] {
        double load[1] = {0};
        return getloadavg(load, 1) == 1 ? load[0] : -1;
    }();
}

void BM_Floor(benchmark::State& state)
{
    double best = 1e30, peak = 0, cpu = 1e30;
    for (auto _ : state) {
        for (int i = 0; i < kRepeats; ++i) {
            const Run r = Spawn({"/bin/cat"}, Ref().files.output, {});
            if (r.seconds < 0 || !(r.out == Ref().out)) {
                state.SkipWithError("cat failed");
                return;
            }
            best = std::min(best, r.seconds);
            peak = std::max(peak, r.peakMb);
            cpu = std::min(cpu, r.cpuSeconds);
        }
        state.SetIterationTime(best);
    }
    Ref().floorSeconds = best;
    Report(state, best, peak, cpu);
}

struct Best {
    double seconds = 1e30, peakMb = 0, cpuSeconds = 1e30;
    void Add(const Run& r)
    {
        seconds = std::min(seconds, r.seconds);
        peakMb = std::max(peakMb, r.peakMb);
        cpuSeconds = std::min(cpuSeconds, r.cpuSeconds);
    }
};

// GNU parallel's figures at each N, measured in turn with ours.
std::map<int, Best>& ParallelRuns()
{
    static std::map<int, Best> runs;
    return runs;
}

// Ours and GNU parallel's runs alternate, so that a change of the machine's load falls on
// both alike.
void BM_Workers(benchmark::State& state)
{
    const int workers = state.range(0) == 0 ? AllProcessors() : static_cast<int>(state.range(0));
    const bool parallel = access("/usr/bin/parallel", X_OK) == 0;
    state.SetLabel("-j " + std::to_string(workers));
    Best ours, theirs;
    for (auto _ : state) {
        for (int i = 0; i < kRepeats; ++i) {
            const std::string errFile = TempName("err");
            const Run r = Spawn({VANTOREL_CONVERT, "-j", std::to_string(workers), "-", "pc"}, {}, Values(), true, errFile);
            const bool sameMessages = ReadFile(errFile) == Ref().messages;
            unlink(errFile.c_str());
            if (r.seconds < 0 || r.status != 1 || !(r.out == Ref().out) || !sameMessages) {
                state.SkipWithError("vantorel-convert failed or wrote other bytes than -j 1");
                return;
            }
            ours.Add(r);
            if (!parallel)
                continue;
            // --block -1: one block for each job slot, the fastest of its splits here.
            const Run p = Spawn({"/usr/bin/parallel", "--pipepart", "-a", Ref().files.input, "--keep-order", "--block", "-1",
                                 "-j", std::to_string(workers), VANTOREL_CONVERT, "-j", "1", "-", "pc"},
                                Ref().files.input, {});
            if (p.seconds < 0 || !(p.out == Ref().out)) {
                state.SkipWithError("GNU parallel failed or wrote other bytes than -j 1");
                return;
            }
            theirs.Add(p);
        }
        state.SetIterationTime(ours.seconds);
    }
    if (workers == 1) {
        Ref().j1Seconds = ours.seconds;
        Ref().j1Cpu = ours.cpuSeconds;
    }
    if (parallel)
        ParallelRuns()[workers] = theirs;
    Report(state, ours.seconds, ours.peakMb, ours.cpuSeconds);
    state.counters["speedup"] = Ref().j1Seconds > 0 ? Ref().j1Seconds / ours.seconds : 0;
    state.counters["speedup_per_worker"] = Ref().j1Seconds > 0 ? Ref().j1Seconds / ours.seconds / workers : 0;
    // What the speed-up would be with every worker on a core of its own: the work added.
    state.counters["cpu_vs_j1"] = Ref().j1Cpu > 0 ? ours.cpuSeconds / Ref().j1Cpu : 0;
    if (parallel)
        state.counters["ahead_of_parallel"] = theirs.seconds / ours.seconds;
}

// The GNU parallel runs made beside Workers/N.
void BM_GnuParallel(benchmark::State& state)
{
    const int workers = state.range(0) == 0 ? AllProcessors() : static_cast<int>(state.range(0));
    state.SetLabel("-j " + std::to_string(workers));
    const auto found = ParallelRuns().find(workers);
    if (found == ParallelRuns().end()) {
        state.SkipWithError("GNU parallel is not installed (Debian package parallel), or Workers/N did not run");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(found->second.seconds);
    Report(state, found->second.seconds, found->second.peakMb, found->second.cpuSeconds);
}

// 200 MB of lines of every length from 0 to 4099 bytes (the longest past the 4096-byte
// limit), digits and invalid UTF-8 in turn, after a 50 MB line without LF.
const std::string& WorstLines()
{
    static const std::string text = [] {
        std::string t;
        t.reserve(std::size_t{200} << 20);
        t.append(std::size_t{50} << 20, '9');
        t += '\n';
        for (std::size_t i = 0; t.size() < (std::size_t{200} << 20); ++i) {
            t.append(i % 4100, i % 2 ? '\xff' : '9');
            t += '\n';
        }
        return t;
    }();
    return text;
}

void BM_PeakMemory(benchmark::State& state)
{
    const int workers = state.range(0) == 0 ? AllProcessors() : static_cast<int>(state.range(0));
    state.SetLabel("-j " + std::to_string(workers));
    Run r;
    for (auto _ : state) {
        r = Spawn({VANTOREL_CONVERT, "-j", std::to_string(workers), "-", "pc"}, {}, WorstLines(), false);
        if (r.seconds < 0 || r.status != 1) {
            state.SkipWithError("vantorel-convert failed");
            return;
        }
        state.SetIterationTime(r.seconds);
    }
    state.counters["peak_rss_mb_200MB"] = r.peakMb;
}

void Workers(benchmark::internal::Benchmark* b)
{
    for (int n : {1, 2, 4, 8, 0}) // 0: every processor
        b->Arg(n);
}

// Ours and GNU parallel's at each N side by side, after the floor.
int Register()
{
    benchmark::RegisterBenchmark("Floor", BM_Floor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    for (int n : {1, 2, 4, 8, 0}) {
        benchmark::RegisterBenchmark("Workers", BM_Workers)
            ->Arg(n)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark("GnuParallel", BM_GnuParallel)
            ->Arg(n)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("PeakMemory", BM_PeakMemory)
        ->Apply(Workers)
        ->Arg(256)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    signal(SIGPIPE, SIG_IGN);
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
