// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// vantorel-convert's stream form: one value per input line, and for each input line one
// output line of the eight texts, whatever the input holds, so that output line N always
// belongs to input line N. Reads and writes go through Source and Sink so that tests and
// the fuzz target drive it in-process.
// Error style of convert/: a failure is a French line on standard error and the exit status; no exception.
#include "conversion.h"

#include <cstddef>
#include <cstdint>

namespace vconvert {

// The longest value a line may hold, in bytes, its LF or CR LF not counted. Far above any
// number a field is given, and small enough that a line never costs more than a fixed buffer.
inline constexpr std::size_t kLineLimit = 4096;

class Source {
public:
    virtual ~Source() = default;
    // Reads at most size bytes; returns the count, 0 at the end, or -1 with errno set.
    virtual long Read(char* data, std::size_t size) = 0;
};

class Sink {
public:
    virtual ~Sink() = default;
    // Writes all size bytes; false with errno set when it cannot.
    virtual bool Write(const char* data, std::size_t size) = 0;
};

// A file descriptor, read or written again after EINTR, and waited on when non-blocking.
class FdSource : public Source {
public:
    explicit FdSource(int fd) : m_fd(fd) { }
    long Read(char* data, std::size_t size) override;

private:
    int m_fd;
};

class FdSink : public Sink {
public:
    explicit FdSink(int fd) : m_fd(fd) { }
    bool Write(const char* data, std::size_t size) override;

private:
    int m_fd;
};

struct StreamOptions {
    core::Unit unit = core::Unit::Pc;
    core::ConstantTexts constants = core::kDefaultConstants;
    char16_t separator = u',';
    bool header = false; // a first line of the eight unit labels
    std::size_t lineLimit = kLineLimit; // at most 16 KiB
};

struct StreamResult {
    int status = 0; // the exit status: 0 all converted, 1 a line failed or input/output failed
    std::uint64_t lines = 0; // input lines read
    std::uint64_t failed = 0; // of which failed
    bool readerGone = false; // the output's reader went away (EPIPE): ended without a message
};

// Converts every line of in, writing the lines of texts to out and, for each failed line,
// "ligne N : " and the error box's text to err. Output is buffered and flushed before each
// read of in, so a line's result shows as soon as the line has arrived. A read or write
// failure ends the run with a French message on err; a reader gone ends it quietly.
StreamResult ConvertStream(const StreamOptions& options, Source& in, Sink& out, Sink& err);

// The program's name, as its messages begin.
inline constexpr char kProgram[] = "vantorel-convert";

// Why a read or write failed, in our own French: the C library's texts follow the C
// locale here and would give a message half in English.
std::string SystemErrorText(int error, bool writing);

// The whole line that reports a failed read or write on the error output.
std::string IoFailureMessage(int error, bool writing);

} // namespace vconvert
