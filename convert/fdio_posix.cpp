// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fdio.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vconvert {

namespace {

// A descriptor of our own at 3 or above: 0, 1 and 2 stay closed when the caller closed
// them, so that a read or write there fails instead of reaching ours.
int AboveStandard(int fd)
{
    if (fd < 0 || fd > STDERR_FILENO)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    return moved;
}

// Without a pipe to wake it (no descriptor left), a waiting read looks at the flag this often.
constexpr int kPollWithoutPipeMs = 50;

} // namespace

// A pipe whose read end a waiting Read polls beside its input; Interrupt writes a byte
// to it and sets the flag, which alone serves where the pipe could not be made.
struct FdSource::Wake {
    Wake()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        for (int& fd : fds)
            fd = AboveStandard(fd);
        if (fds[0] < 0 || fds[1] < 0) {
            for (const int fd : fds)
                if (fd >= 0)
                    ::close(fd);
            return;
        }
        for (const int fd : fds) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        readEnd = fds[0];
        writeEnd = fds[1];
    }
    ~Wake()
    {
        if (readEnd >= 0)
            ::close(readEnd);
        if (writeEnd >= 0)
            ::close(writeEnd);
    }
    int readEnd = -1, writeEnd = -1;
    std::atomic<bool> interrupted{false};
};

FdSource::FdSource(int fd) : m_fd(fd), m_wake(std::make_unique<Wake>()) { }

FdSource::~FdSource() = default;

void FdSource::Interrupt()
{
    m_wake->interrupted = true;
    const char one = 1;
    if (m_wake->writeEnd >= 0 && ::write(m_wake->writeEnd, &one, 1) < 0) {
        // Full already: the Read wakes all the same.
    }
}

long FdSource::Read(char* data, std::size_t size)
{
    for (;;) {
        if (m_wake->interrupted)
            return 0;
        // Waits for the input or for Interrupt, whichever comes first. A closed or
        // invalid input shows as ready, and the read says why.
        pollfd p[2] = {{m_fd, POLLIN, 0}, {m_wake->readEnd, POLLIN, 0}};
        const bool withPipe = m_wake->readEnd >= 0;
        const int ready = ::poll(p, withPipe ? 2 : 1, withPipe ? -1 : kPollWithoutPipeMs);
        if (m_wake->interrupted)
            return 0;
        if (ready < 0 && errno != EINTR)
            return -1;
        if (ready <= 0)
            continue;
        if (p[0].revents == 0)
            continue;
        const ssize_t n = ::read(m_fd, data, size);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
    }
}

FdSink::FdSink(int fd) : m_fd(fd) { }

namespace {

// Where a regular file meets the process's file-size limit, the bytes of data that may
// still be written: all of them, or up to the last LF within the limit.
std::size_t WithinSizeLimit(int fd, const char* data, std::size_t size, bool& limited)
{
    limited = false;
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return size;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return size;
    // Appending writes at the end whatever the offset says.
    off_t at = (::fcntl(fd, F_GETFL) & O_APPEND) ? st.st_size : ::lseek(fd, 0, SEEK_CUR);
    if (at < 0)
        return size;
    const auto room = static_cast<std::uint64_t>(limit.rlim_cur) > static_cast<std::uint64_t>(at)
        ? static_cast<std::uint64_t>(limit.rlim_cur) - static_cast<std::uint64_t>(at)
        : 0;
    if (size <= room)
        return size;
    limited = true;
    const auto* lf = static_cast<const char*>(::memrchr(data, '\n', static_cast<std::size_t>(room)));
    return lf ? static_cast<std::size_t>(lf - data) + 1 : 0;
}

} // namespace

bool FdSink::Write(const char* data, std::size_t size)
{
    bool limited = false;
    std::size_t left = WithinSizeLimit(m_fd, data, size, limited);
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, left);
        if (n > 0) {
            data += n;
            left -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{m_fd, POLLOUT, 0};
            ::poll(&p, 1, -1);
            continue;
        }
        if (n == 0)
            errno = EIO;
        return false;
    }
    if (limited) {
        errno = EFBIG;
        return false;
    }
    return true;
}

void PrepareProcess() { ::signal(SIGXFSZ, SIG_IGN); }

std::size_t ProcessorCount()
{
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&set));
}

} // namespace vconvert
