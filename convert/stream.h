// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// vantorel-convert's stream form: one value per input line, and for each input line one
// output line of the eight texts, whatever the input holds, so that output line N always
// belongs to input line N. Reads and writes go through Source and Sink so that tests and
// the fuzz target drive it in-process.
//
// Three parts, the same with one worker or many: LineCutter cuts the input into numbered
// blocks of whole lines, BlockConverter turns a block into its output and messages, and
// OrderedWriter writes the blocks' output in the order they were cut, whatever order
// they were converted in. With one worker they run one after the other in the caller's
// thread; with more, the caller cuts and hands each block to a free worker thread, and
// whichever worker finishes the next block due writes it.
// Error style of convert/: a failure is a French line on standard error and the exit status; no exception.
#include "conversion.h"
#include "fdio.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vconvert {

// The longest value a line may hold, in bytes, its LF or CR LF not counted. Far above any
// number a field is given, and small enough that a line never costs more than a fixed buffer.
inline constexpr std::size_t kLineLimit = 4096;

// The most workers a run takes (-j).
inline constexpr std::size_t kMaxWorkers = 256;

struct StreamOptions {
    core::Unit unit = core::Unit::Pc;
    core::ConstantTexts constants = core::kDefaultConstants;
    char16_t separator = u',';
    bool header = false; // a first line of the eight unit labels
    std::size_t lineLimit = kLineLimit; // at most 16 KiB
    std::size_t workers = 1; // threads converting; 1 converts in the caller's thread
};

struct StreamResult {
    int status = 0; // the exit status: 0 all converted, 1 a line failed or input/output failed
    std::uint64_t lines = 0; // input lines converted and written (or whose write failed)
    std::uint64_t failed = 0; // of which failed
    bool readerGone = false; // the output's reader went away (EPIPE): ended without a message
};

// Converts every line of in, writing the lines of texts to out and, for each failed line,
// "ligne N : " and the error box's text to err. Each block's output is written as soon as
// it is converted and the blocks before it are written, so a line's result shows as soon
// as the line has arrived. A read or write failure ends the run with a French message on
// err; a reader gone ends it quietly.
StreamResult ConvertStream(const StreamOptions& options, Source& in, Sink& out, Sink& err);

// The program's name, as its messages begin.
inline constexpr char kProgram[] = "vantorel-convert";

// The whole line that reports a failed read or write on the error output.
std::string IoFailureMessage(int error, bool writing);

// Bytes written through a pointer, grown on demand and kept for the next use.
class Bytes {
public:
    // Room for n more bytes at the end; returns where they go (see Commit).
    char* Room(std::size_t n)
    {
        if (m_size + n > m_capacity)
            Grow(m_size + n);
        return m_data.get() + m_size;
    }
    void Commit(char* end) { m_size = static_cast<std::size_t>(end - m_data.get()); }
    // Room for size bytes in all from now on: no copy and no freed buffer as they come.
    void Reserve(std::size_t size)
    {
        if (size > m_capacity)
            Grow(size);
    }
    void Append(std::string_view s);
    void Clear() { m_size = 0; }
    std::string_view View() const { return {m_data.get(), m_size}; }

private:
    void Grow(std::size_t size);
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0, m_capacity = 0;
};

// Whole input lines: their bytes, each with its LF except a last line without one, and
// the number of the first (from 1).
struct Block {
    std::string_view text;
    std::uint64_t firstLine = 1;
    std::uint32_t lines = 0;
};

// What a block gives: its output lines, its messages, how many of its lines failed.
struct BlockOutput {
    Bytes out, err;
    std::uint32_t lines = 0, failed = 0;
};

// Part one: cuts what a source gives into blocks of whole lines, the only place lines are
// counted. A block ends where its output could pass the budget (a line's worst output is
// 4 bytes for each of its bytes and lineCost more), but holds at least one line. A line
// longer than the limit is never held whole: its first limit + 2 bytes stand for it,
// which the converter finds too long as it would the whole line.
class LineCutter {
public:
    LineCutter(Source& in, std::size_t lineLimit, std::size_t budget, std::size_t lineCost);
    // The next block, reading only when no whole line is held; false at the end of the
    // input or after a read error (Error). The block's text is valid until the next call.
    bool Next(Block& block);
    int Error() const { return m_error; }

private:
    Source& m_in;
    const std::size_t m_held; // the longest partial line kept: limit + 1 (a CR may follow)
    const std::size_t m_capacity;
    const std::size_t m_budget, m_lineCost;
    const std::unique_ptr<char[]> m_data;
    std::size_t m_start = 0, m_end = 0;
    std::uint64_t m_lines = 0;
    bool m_skipping = false; // inside a line known to be too long, up to its LF
    bool m_atEnd = false;
    int m_error = 0;
};

// Part two: the lines of a block as the one-value form reads them, into their output
// line and, when one fails, "ligne N : " and the error box's text. One per thread: it
// keeps the constants it parsed and its scratch texts.
class BlockConverter {
public:
    explicit BlockConverter(const StreamOptions& options);
    void Convert(const Block& block, BlockOutput& output);
    // The most one line adds to out and err besides 4 bytes for each of its bytes.
    std::size_t LineCost() const;

private:
    void Line(std::string_view text, std::uint64_t number, BlockOutput& output);
    StreamOptions m_options;
    core::ParsedConstants m_constants; // parsed once for the whole stream
    std::string m_tooLong; // the message of a line past the limit
    std::u16string m_value;
    std::string m_message;
};

// Part three: writes blocks' output in the order they were cut (0, 1, 2, ...), whatever
// order they arrive in: the output lines, then the messages. Any thread may hand a block
// in. While a thread serves (Serve, until Close), that thread writes every block as its
// turn comes; otherwise the thread that hands in the next block due writes it and every
// following block already in, while the others return at once. After a failed write
// nothing more is written; each block handed in, written or not, is given back by number
// through `done`.
class OrderedWriter {
public:
    // window: the most blocks in flight at once (handed out but not yet given back).
    OrderedWriter(Sink& out, Sink& err, std::size_t window);
    // Before any block: written at once.
    void WriteFirst(std::string_view text);
    void Put(std::uint64_t sequence, BlockOutput& output);
    // In a thread of its own: writes the blocks as they come due, until Close and the
    // blocks handed in before it are written.
    void Serve();
    void Close();
    std::function<void(std::uint64_t sequence)> done;

    bool Failed() const;
    int Error() const; // of the failed write of out
    std::uint64_t Lines() const; // of the blocks written
    std::uint64_t FailedLines() const;

private:
    void WriteDue(std::unique_lock<std::mutex>& lock);
    void WriteBlock(const BlockOutput& output);
    Sink& m_out;
    Sink& m_err;
    mutable std::mutex m_mutex;
    std::vector<BlockOutput*> m_waiting; // by sequence modulo the window
    std::uint64_t m_next = 0;
    std::condition_variable m_due;
    bool m_writing = false, m_serving = false, m_closed = false;
    int m_error = 0;
    std::uint64_t m_lines = 0, m_failed = 0;
};

} // namespace vconvert
