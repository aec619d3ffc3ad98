// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "orderedwriter.h"

#include <cerrno>

namespace vconvert {

void OrderedWriter::WriteFirst(std::string_view text)
{
    if (!m_out.Write(text.data(), text.size()))
        m_error = errno != 0 ? errno : EIO;
}

bool OrderedWriter::Write(const BlockOutput& output)
{
    if (m_error != 0)
        return false;
    const std::string_view out = output.out.View(), err = output.err.View();
    if (!out.empty() && !m_out.Write(out.data(), out.size()))
        m_error = errno != 0 ? errno : EIO;
    // The messages of the lines converted, even when their output could not be written.
    if (!err.empty())
        m_err.Write(err.data(), err.size());
    m_lines += output.lines;
    m_failed += output.failed;
    return m_error == 0;
}

void OrderedWriter::Serve(BlockTable& table, Source& in)
{
    if (m_error != 0) {
        table.Stop();
        in.Interrupt();
    }
    while (Slot* slot = table.Due()) {
        const bool written = Write(slot->output);
        table.Written();
        if (!written) {
            table.Stop();
            in.Interrupt();
        }
    }
}

} // namespace vconvert
