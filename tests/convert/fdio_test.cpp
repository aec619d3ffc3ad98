// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The converter's side of the system: descriptors read and written in-process (partial
// writes, a read ended from another thread, with or without a descriptor to spare), and
// the program started with its standard descriptors closed, its reader gone or a limit
// on what it may write or allocate.
#include <gtest/gtest.h>

#include "child_processes.h"
#include "fdio.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A non-blocking pipe takes part of a write, then refuses the rest until its reader has
// read: what goes through is every byte once, in order, the last one included.
TEST(FdSink, PartialWritesToANonBlockingPipe)
{
    std::string megabyte;
    for (int i = 0; megabyte.size() < (std::size_t{1} << 20); ++i)
        megabyte += std::to_string(i) + ' ';
    std::string page;
    for (int i = 0; page.size() < 4097; ++i)
        page += i % 8 == 7 ? '\n' : 'x';
    page.resize(4096);
    page += '\n'; // one byte past the pipe's one page
    const struct {
        const char* what;
        std::string data;
        int pipeSize; // 0: as the system makes it
        bool slowReader;
    } cases[] = {
        {"a megabyte through a slow reader", megabyte, 0, true},
        {"one byte more than a one-page pipe holds", page, 4096, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        if (c.pipeSize) {
            ASSERT_EQ(fcntl(fds[1], F_SETPIPE_SZ, c.pipeSize), c.pipeSize);
        }
        ASSERT_EQ(fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK), 0);
        std::string got;
        std::thread reader([&] {
            if (!c.slowReader)
                std::this_thread::sleep_for(20ms); // the writer meets a full pipe first
            char buffer[4000]; // less than the pipe holds: the writer meets a full pipe again and again
            for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
                got.append(buffer, static_cast<std::size_t>(n));
                if (c.slowReader)
                    std::this_thread::sleep_for(50us);
            }
        });
        vconvert::FdSink sink(fds[1]);
        EXPECT_TRUE(sink.Write(c.data.data(), c.data.size()));
        close(fds[1]);
        reader.join();
        close(fds[0]);
        EXPECT_EQ(got.size(), c.data.size());
        EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), std::count(c.data.begin(), c.data.end(), '\n'));
        EXPECT_TRUE(got == c.data) << "the bytes differ from offset "
                                   << std::distance(got.begin(),
                                                    std::mismatch(got.begin(), got.end(), c.data.begin(), c.data.end()).first);
    }
}

// After a failed write, a run waiting for input that does not come ends at once, and so
// does every read after it; also where the process has no descriptor left to make the
// wake-up with.
TEST(FdSource, InterruptEndsAWaitingRead)
{
    for (const bool noDescriptorLeft : {false, true}) {
        SCOPED_TRACE(noDescriptorLeft ? "no descriptor left" : "descriptors to spare");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
        std::vector<int> fillers;
        if (noDescriptorLeft) {
            rlimit low = saved;
            low.rlim_cur = static_cast<rlim_t>(std::max(fds[0], fds[1]) + 1);
            ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
            for (int fd; (fd = dup(fds[0])) >= 0;)
                fillers.push_back(fd);
        }
        auto source = std::make_unique<vconvert::FdSource>(fds[0]);
        for (const int fd : fillers)
            close(fd);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);

        long n = -2;
        std::atomic<bool> returned{false};
        char buffer[16];
        std::thread reader([&] {
            n = source->Read(buffer, sizeof buffer);
            returned = true;
        });
        std::this_thread::sleep_for(20ms);
        source->Interrupt();
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!returned && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        EXPECT_TRUE(returned) << "still waiting 5 s after the interrupt";
        ASSERT_EQ(write(fds[1], "1\n", 2), 2); // ends the read in any case
        reader.join();
        EXPECT_EQ(n, 0);
        EXPECT_EQ(source->Read(buffer, sizeof buffer), 0) << "input waiting, after the interrupt";
        source.reset();
        close(fds[0]);
        close(fds[1]);
    }
}

// The program as a process, with its standard descriptors as a shell leaves them.
struct Ending {
    bool ended = false; // within the time allowed
    int status = -1; // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

struct Start {
    std::vector<std::string> args{};
    std::string input{};
    int closed = -1; // a standard descriptor left closed
    bool readerGone = false; // the output a pipe whose reader has gone
    bool ignorePipe = false; // SIGPIPE ignored, as a shell's trap '' PIPE leaves it
    std::string limit{}; // a shell's ulimit option and value, such as "-f 1"
};

std::string ReadWhole(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

Ending Started(const Start& s)
{
    char dir[] = "/tmp/fdio_test.XXXXXX";
    if (!mkdtemp(dir))
        return {};
    const std::string base = dir, in = base + "/in", out = base + "/out", err = base + "/err";
    std::ofstream(in, std::ios::binary) << s.input;
    // A limit needs a shell to set it; the converter then replaces the shell.
    std::vector<std::string> words;
    if (!s.limit.empty())
        words = {"/bin/sh", "-c", "ulimit " + s.limit + " && exec \"$0\" \"$@\""};
    words.push_back(VANTOREL_CONVERT);
    words.insert(words.end(), s.args.begin(), s.args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int gone[2] = {-1, -1};
    if (s.readerGone && pipe2(gone, O_CLOEXEC) != 0)
        return {};
    if (s.readerGone)
        close(gone[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int fd[] = {0, 1, 2};
    const std::string* paths[] = {&in, &out, &err};
    const int flags[] = {O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, O_WRONLY | O_CREAT | O_TRUNC};
    for (int i = 0; i < 3; ++i) {
        if (fd[i] == s.closed)
            posix_spawn_file_actions_addclose(&actions, fd[i]);
        else if (fd[i] == 1 && s.readerGone)
            posix_spawn_file_actions_adddup2(&actions, gone[1], 1);
        else
            posix_spawn_file_actions_addopen(&actions, fd[i], paths[i]->c_str(), flags[i], 0600);
    }
    // SIGPIPE as the caller asks: ignored is inherited, default set for the child alone.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    struct sigaction before { };
    if (s.ignorePipe) {
        struct sigaction ignore { };
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &before);
    } else {
        posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    pid_t pid;
    const int rc = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    if (s.ignorePipe)
        sigaction(SIGPIPE, &before, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (s.readerGone)
        close(gone[1]);
    Ending e;
    if (rc == 0) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        pid_t done;
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        e.ended = done == pid;
        if (!e.ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        e.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        e.out = ReadWhole(out);
        e.err = ReadWhole(err);
    }
    for (const std::string* p : paths)
        std::remove(p->c_str());
    rmdir(dir);
    return e;
}

const std::string kOne = "3,06644365258284\t10\t3652,5\t87660\t5259600\t315576000\t632500\t94607317,98\n";

TEST(ConverterProcess, StandardDescriptorsClosed)
{
    SKIP_WITHOUT_FOREIGN_PROGRAMS();
    const struct {
        const char* what;
        int closed;
        std::string input, out, err;
        int status;
    } cases[] = {
        {"input closed", 0, "", "", "vantorel-convert : erreur de lecture : entrée standard fermée\n", 1},
        {"output closed", 1, "10\n", "", "vantorel-convert : erreur d'écriture : sortie standard fermée\n", 1},
        {"error output closed: its messages lost, the lines not", 2, "abc\n10\n", "\tabc\t\t\t\t\t\t\n" + kOne, "", 1},
    };
    for (const auto& c : cases)
        for (const char* workers : {"1", "4"}) {
            SCOPED_TRACE(std::string(c.what) + ", -j " + workers);
            const Ending e = Started({.args = {"-j", workers, "-", "a-l"}, .input = c.input, .closed = c.closed});
            ASSERT_TRUE(e.ended) << "still running after 20 s";
            EXPECT_EQ(e.out, c.out);
            EXPECT_EQ(e.err, c.err);
            EXPECT_EQ(e.status, c.status);
        }
    // The one-value form says the same.
    const Ending e = Started({.args = {"10", "a-l"}, .closed = 1});
    EXPECT_EQ(e.err, "vantorel-convert : erreur d'écriture : sortie standard fermée\n");
    EXPECT_EQ(e.status, 1);
}

} // namespace
