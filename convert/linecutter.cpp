// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "linecutter.h"

#include <cerrno>
#include <cstring>

namespace vconvert {

namespace {

constexpr std::size_t kChunk = 64 * 1024; // one read

const char* FindLf(const char* from, const char* end)
{
    return static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(end - from)));
}

} // namespace

LineCutter::LineCutter(Source& in, std::size_t lineLimit, std::size_t budget, std::size_t lineCost)
    : m_in(in),
      m_held(lineLimit + 1),
      m_capacity(kChunk + m_held + 1),
      m_budget(budget),
      m_lineCost(lineCost),
      m_data(new char[m_capacity])
{
}

bool LineCutter::Next(Block& block)
{
    for (;;) {
        if (TakeLines(block))
            return true;
        if (m_atEnd || m_error != 0)
            return false;
        KeepPartialLine();
        Read();
    }
}

// The whole lines held, as many as the budget takes, and at the end of the input a last
// line without LF.
bool LineCutter::TakeLines(Block& block)
{
    const char* const begin = m_data.get() + m_start;
    const char* const end = m_data.get() + m_end;
    const char* p = begin;
    std::size_t cost = 0;
    std::uint32_t lines = 0;
    for (const char* lf; p < end && (lf = FindLf(p, end)); p = lf + 1, ++lines) {
        const std::size_t lineCost = 4 * static_cast<std::size_t>(lf - p) + m_lineCost;
        if (lines > 0 && cost + lineCost > m_budget)
            break;
        cost += lineCost;
    }
    if (lines == 0 && m_atEnd && p < end) {
        p = end;
        lines = 1;
    }
    if (lines == 0)
        return false;
    block = {std::string_view(begin, static_cast<std::size_t>(p - begin)), m_lines + 1, lines};
    m_lines += lines;
    m_start = static_cast<std::size_t>(p - m_data.get());
    return true;
}

// Part of a line at most is left: moved to the start, and cut to limit + 2 bytes once
// it is known to be too long.
void LineCutter::KeepPartialLine()
{
    std::memmove(m_data.get(), m_data.get() + m_start, m_end - m_start);
    m_end -= m_start;
    m_start = 0;
    if (!m_skipping && m_end > m_held) {
        m_skipping = true;
        m_end = m_held + 1;
    }
}

void LineCutter::Read()
{
    char* const into = m_data.get() + m_end;
    const long n = m_in.Read(into, m_capacity - m_end);
    if (n < 0)
        m_error = errno != 0 ? errno : EIO;
    else if (n == 0)
        m_atEnd = true;
    else
        m_end += DropTooLong(into, static_cast<std::size_t>(n));
}

// Up to its LF, the bytes of a line too long are dropped as they come; returns the bytes
// kept at into.
std::size_t LineCutter::DropTooLong(char* into, std::size_t got)
{
    if (!m_skipping)
        return got;
    const char* lf = FindLf(into, into + got);
    if (!lf)
        return 0;
    got -= static_cast<std::size_t>(lf - into);
    std::memmove(into, lf, got);
    m_skipping = false;
    return got;
}

} // namespace vconvert
