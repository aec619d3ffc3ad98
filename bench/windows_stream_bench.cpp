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
#include "mixed_values.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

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
    static const std::string name = [] {
        std::string n = "/tmp/vantorel-windows-bench-XXXXXX";
        close(mkstemp(n.data()));
        std::ofstream(n, std::ios::binary) << bench::MixedLines(kValues);
        return n;
    }();
    return name;
}

std::vector<char*> Environment()
{
    static std::vector<std::string> texts;
    if (texts.empty()) {
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (!entry.starts_with("LC_ALL=") && !entry.starts_with("LC_NUMERIC=") && !entry.starts_with("LANG="))
                texts.push_back(entry);
        }
        texts.emplace_back("LC_ALL=fr_FR.UTF-8");
    }
    std::vector<char*> pointers;
    for (std::string& t : texts)
        pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

Output RunOnce(std::vector<std::string> argv)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, InputFile().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<char*> env = Environment();
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    Output r;
    std::vector<char> buffer(1 << 20);
    std::string tail; // bytes short of a whole word, carried to the next read
    for (ssize_t n; (n = read(out[0], buffer.data(), buffer.size())) > 0;) {
        tail.append(buffer.data(), static_cast<std::size_t>(n));
        std::size_t i = 0;
        for (; i + 8 <= tail.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, tail.data() + i, 8);
            r.digest = (r.digest ^ word) * 0x100000001B3u + (r.digest >> 29);
        }
        tail.erase(0, i);
        r.size += static_cast<std::uint64_t>(n);
    }
    for (const char c : tail)
        r.digest = (r.digest ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
    close(out[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return {};
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
