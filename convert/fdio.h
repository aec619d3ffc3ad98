// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the stream form asks of the system: reading and writing descriptors (standard
// input, output and error), a read that another thread can end, the French text of a
// system error, the processor count. fdio_posix.cpp implements it for POSIX systems; a
// system of another kind gives its own implementation of this header and nothing else
// of the stream changes.
// Errors are errno values (<cerrno>) on every system: an implementation elsewhere
// translates its own codes into them (EPIPE: the output's reader is gone; EBADF: the
// descriptor is closed; ENOSPC, EFBIG, EIO ...).
#include <cstddef>
#include <memory>
#include <string>

namespace vconvert {

class Source {
public:
    virtual ~Source() = default;
    // Reads at most size bytes; returns the count, 0 at the end, or -1 with errno set.
    virtual long Read(char* data, std::size_t size) = 0;
    // From another thread: a Read waiting for input returns 0 as soon as it can, and so
    // does every Read after (the run is over, after a failed write).
    virtual void Interrupt() { }
};

class Sink {
public:
    virtual ~Sink() = default;
    // Writes all size bytes; false with errno set when it cannot.
    virtual bool Write(const char* data, std::size_t size) = 0;
};

// A descriptor of the C library (0, 1 and 2 are standard input, output and error), read
// again after an interrupted call and waited on when it is non-blocking. A closed
// descriptor fails with EBADF: what the stream opens for itself never takes its number.
class FdSource : public Source {
public:
    explicit FdSource(int fd);
    ~FdSource() override;
    FdSource(const FdSource&) = delete;
    FdSource& operator=(const FdSource&) = delete;
    long Read(char* data, std::size_t size) override;
    void Interrupt() override;

private:
    struct Wake; // how Interrupt reaches a waiting Read, the system's own
    int m_fd;
    std::unique_ptr<Wake> m_wake;
};

// Written to the end, again after an interrupted call or a partial write, and waited on
// when non-blocking. Where a file-size limit stops the output, it ends on the last whole
// line that fits (then fails with EFBIG), never in the middle of one.
class FdSink : public Sink {
public:
    explicit FdSink(int fd);
    bool Write(const char* data, std::size_t size) override;

private:
    int m_fd;
};

// Once, at the start of the program, before any other call here: on POSIX, a file-size
// limit becomes a failed write (EFBIG) instead of a signal that ends the program.
void PrepareProcess();

// Why a read or write failed, in our own French: the C library's texts follow the C
// locale here and would give a message half in English.
std::string SystemErrorText(int error, bool writing);

// The processors this process may run on, at least 1.
std::size_t ProcessorCount();

} // namespace vconvert
