// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the benchmarks share: the stream benchmarks' values, one fixed mix so that every run
// and every benchmark converts the same text (integers, decimals and exponents, about one in
// a thousand failing), and the programs they start, timed, fed and drained.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

// One value a call; MixedLines gives them one a line.
inline std::string MixedValue(std::uint64_t r)
{
    std::string t;
    switch (r % 8) {
    case 0:
    case 1:
    case 2:
        t = std::to_string(r % 1000000);
        break;
    case 3:
    case 4:
    case 5:
        t = std::to_string(r % 100000) + ',' + std::to_string((r >> 20) % 1000);
        break;
    default:
        t = std::to_string(1 + r % 9) + ',' + std::to_string((r >> 8) % 100) + 'E' + ((r >> 30) % 2 ? "-" : "")
            + std::to_string((r >> 32) % 40);
        break;
    }
    if (r % 1000 == 999)
        t += (r >> 40) % 2 ? "x" : ".5";
    return t;
}

// count values, each followed by a line feed.
inline std::string MixedLines(int count)
{
    std::mt19937_64 random(16);
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * 12);
    for (int i = 0; i < count; ++i) {
        text += MixedValue(random());
        text += '\n';
    }
    return text;
}

inline void WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// A new temporary file's name, /tmp/vantorel-WHAT-XXXXXX, with content in it.
inline std::string TempFile(const char* what, std::string_view content = {})
{
    std::string name = std::string("/tmp/vantorel-") + what + "-XXXXXX";
    const int fd = mkstemp(name.data());
    WriteAll(fd, content.data(), content.size());
    close(fd);
    return name;
}

inline std::string ReadFile(const std::string& path)
{
    std::string s;
    FILE* f = std::fopen(path.c_str(), "rb");
    char buffer[65536];
    for (std::size_t n; f && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        s.append(buffer, n);
    if (f)
        std::fclose(f);
    return s;
}

// The converter's environment: the caller's, with French regional settings, so that it
// reads the values written with a decimal comma whatever the caller's locale.
inline char** ConverterEnvironment()
{
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    if (pointers.empty()) {
        for (char** e = environ; *e; ++e) {
            const std::string_view entry(*e);
            if (!entry.starts_with("LC_ALL=") && !entry.starts_with("LC_NUMERIC=") && !entry.starts_with("LANG="))
                texts.emplace_back(entry);
        }
        texts.emplace_back("LC_ALL=fr_FR.UTF-8");
        for (std::string& t : texts)
            pointers.push_back(t.data());
        pointers.push_back(nullptr);
    }
    return pointers.data();
}

// How a started program is fed and drained.
struct Io {
    std::string input; // standard input from this file; empty: a pipe that feed fills
    std::function<void(int fd)> feed; // on a thread of its own, while the output is drained
    std::function<void(const char*, std::size_t)> output; // standard output in whole 1 MiB pieces; none: /dev/null
    std::string errors; // standard error into this file; empty: /dev/null
    // Under GNU time, for the peak resident memory: a spawned child's own peak would include
    // this process's, which it shares until exec; GNU time forks from a small process and
    // reports the child's alone, with its processor time and that of its children.
    bool timed = false;
    char** environment = ConverterEnvironment();
};

struct Run {
    double seconds = -1; // wall time, from the start to the end of the output and the exit
    double cpuSeconds = 0; // user and system, of the process and the children it waited for
    double peakMb = -1; // only when timed
    int status = -1;
};

// Starts argv as io says and waits for it; seconds stays -1 when it could not start or did
// not exit normally.
inline Run Spawn(std::vector<std::string> argv, const Io& io)
{
    std::string report;
    if (io.timed) {
        report = TempFile("time");
        argv.insert(argv.begin(), {"/usr/bin/time", "-f", "%M %U %S", "-o", report});
    }
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (io.input.empty()) {
        if (pipe2(in, O_CLOEXEC) != 0)
            return {};
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, io.input.c_str(), O_RDONLY, 0);
    }
    if (io.output) {
        if (pipe2(out, O_CLOEXEC) != 0)
            return {};
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, io.errors.empty() ? "/dev/null" : io.errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), io.environment);
    posix_spawn_file_actions_destroy(&actions);
    for (int fd : {in[0], out[1]})
        if (fd >= 0)
            close(fd);
    std::thread feeder;
    if (in[1] >= 0)
        feeder = std::thread([&] {
            if (rc == 0 && io.feed)
                io.feed(in[1]);
            close(in[1]);
        });
    if (out[0] >= 0) {
        std::vector<char> buffer(1 << 20);
        for (bool end = false; !end;) {
            std::size_t held = 0;
            while (held < buffer.size()) {
                const ssize_t n = read(out[0], buffer.data() + held, buffer.size() - held);
                if (n <= 0) {
                    end = true;
                    break;
                }
                held += static_cast<std::size_t>(n);
            }
            io.output(buffer.data(), held);
        }
        close(out[0]);
    }
    if (feeder.joinable())
        feeder.join();
    int status = 0;
    rusage usage{};
    if (rc != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) {
        if (!report.empty())
            unlink(report.c_str());
        return {};
    }
    Run r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.status = WEXITSTATUS(status);
    r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (io.timed) {
        // The last line holds the figures; a status other than 0 is reported on a line before.
        FILE* f = std::fopen(report.c_str(), "r");
        long kb = -1;
        double user = 0, system = 0;
        char line[256];
        while (f && std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "%ld %lf %lf", &kb, &user, &system) != 3)
                kb = -1;
        if (f)
            std::fclose(f);
        unlink(report.c_str());
        if (kb < 0)
            return {};
        r.peakMb = static_cast<double>(kb) / 1024;
        r.cpuSeconds = user + system;
    }
    return r;
}

} // namespace bench
