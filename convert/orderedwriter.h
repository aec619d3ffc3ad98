// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Part three of the stream: the blocks' output written in the order they were cut.
#include "blocks.h"
#include "blocktable.h"
#include "fdio.h"

#include <cstdint>
#include <string_view>

namespace vconvert {

// Writes each block's output lines, then its messages, one block after the other as it
// is given them, in one thread: the caller's with one worker, a thread of its own (Serve)
// with more. After a failed write of the output, nothing more is written. The figures
// are read once the writing is over.
class OrderedWriter {
public:
    OrderedWriter(Sink& out, Sink& err) : m_out(out), m_err(err) { }
    // Before any block: written at once.
    void WriteFirst(std::string_view text);
    // The next block in order; false when the output failed, now or before.
    bool Write(const BlockOutput& output);
    // The writing thread: each block of the table as it comes due, until the table is
    // closed and its blocks written. A failed write stops the table and interrupts the
    // input, so that nothing more is read, converted or written.
    void Serve(BlockTable& table, Source& in);

    bool Failed() const { return m_error != 0; }
    int Error() const { return m_error; } // of the failed write of out
    std::uint64_t Lines() const { return m_lines; } // of the blocks written, or whose write failed
    std::uint64_t FailedLines() const { return m_failed; }

private:
    Sink& m_out;
    Sink& m_err;
    int m_error = 0;
    std::uint64_t m_lines = 0, m_failed = 0;
};

} // namespace vconvert
