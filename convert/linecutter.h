// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Part one of the stream: the input cut into numbered blocks of whole lines.
#include "blocks.h"
#include "fdio.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vconvert {

// Cuts what a source gives into blocks of whole lines, the only place lines are counted.
// A block ends where its output could pass the budget (a line's worst output is 4 bytes
// for each of its bytes and lineCost more), but holds at least one line. A line longer
// than the limit is never held whole: its first limit + 2 bytes stand for it, which the
// converter finds too long as it would the whole line.
class LineCutter {
public:
    LineCutter(Source& in, std::size_t lineLimit, std::size_t budget, std::size_t lineCost);
    // The next block, reading only when no whole line is held; false at the end of the
    // input or after a read error (Error). The block's text is valid until the next call.
    bool Next(Block& block);
    int Error() const { return m_error; }

private:
    bool TakeLines(Block& block);
    void KeepPartialLine();
    void Read();
    std::size_t DropTooLong(char* into, std::size_t got);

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

} // namespace vconvert
