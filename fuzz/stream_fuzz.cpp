// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// vantorel-convert's stream reader on any bytes: long lines, NULs, CRs, invalid UTF-8, no
// final LF. The first byte picks the unit, the header, the line limit (the real one or 16
// bytes, to reach the too-long path often), the separator and a zero constant; the second
// the sizes the input is read in. Checks:
// - one output line for each input line (plus the header), the output ending with an LF;
// - one "ligne N : " message for each failed line, N rising and within the input;
// - the same output whole or read in pieces;
// - the same output, messages and figures on two workers as on one.
#include "stream.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

class Pieces : public vconvert::Source {
public:
    Pieces(std::string_view data, std::size_t first, std::size_t second) : m_data(data), m_sizes{first, second} { }
    long Read(char* out, std::size_t size) override
    {
        std::size_t n = std::min({size, m_data.size(), m_sizes[m_turn++ % 2]});
        std::memcpy(out, m_data.data(), n);
        m_data.remove_prefix(n);
        return static_cast<long>(n);
    }

private:
    std::string_view m_data;
    std::size_t m_sizes[2];
    unsigned m_turn = 0;
};

class Keep : public vconvert::Sink {
public:
    std::string data;
    bool Write(const char* d, std::size_t n) override
    {
        data.append(d, n);
        return true;
    }
};

std::size_t Count(std::string_view s, char c)
{
    std::size_t n = 0;
    for (char x : s)
        n += x == c;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t mode = bytes[0], cut = bytes[1];
    const std::string_view input(reinterpret_cast<const char*>(bytes + 2), size - 2);

    vconvert::StreamOptions options;
    options.unit = static_cast<core::Unit>(mode & 7);
    options.header = (mode & 8) != 0;
    options.lineLimit = (mode & 16) ? 16 : vconvert::kLineLimit;
    options.separator = (mode & 32) ? u'.' : u',';
    if (mode & 64)
        options.constants[static_cast<int>(core::Constant::ParsecInAu)] = u"0";

    const std::size_t lines = Count(input, '\n') + (!input.empty() && input.back() != '\n' ? 1 : 0);

    Pieces whole(input, input.size() + 1, input.size() + 1);
    Keep out, err;
    const vconvert::StreamResult r = vconvert::ConvertStream(options, whole, out, err);

    if (r.lines != lines)
        Fail("input lines miscounted");
    if (Count(out.data, '\n') != lines + options.header)
        Fail("not one output line for each input line");
    if (!out.data.empty() && out.data.back() != '\n')
        Fail("the output does not end with a whole line");
    if (Count(out.data, '\t') != 7 * Count(out.data, '\n'))
        Fail("an output line without its eight columns");
    if (r.status != (r.failed > 0 ? 1 : 0))
        Fail("exit status does not follow the failed lines");

    // Messages: "ligne N : ...", one line each, N rising.
    std::size_t messages = 0;
    unsigned long last = 0;
    for (std::size_t at = 0; at < err.data.size();) {
        std::size_t lf = err.data.find('\n', at);
        if (lf == std::string::npos)
            Fail("a message without its LF");
        const std::string line = err.data.substr(at, lf - at);
        char* end = nullptr;
        if (line.compare(0, 6, "ligne ") != 0)
            Fail("a message without its line number");
        const unsigned long n = std::strtoul(line.c_str() + 6, &end, 10);
        if (std::string_view(end).substr(0, 3) != " : " || n <= last || n > lines)
            Fail("a line number out of order or out of the input");
        last = n;
        ++messages;
        at = lf + 1;
    }
    if (messages != r.failed)
        Fail("not one message for each failed line");

    Pieces cutUp(input, 1 + cut % 32, 1 + cut * 97u);
    Keep out2, err2;
    vconvert::ConvertStream(options, cutUp, out2, err2);
    if (out2.data != out.data || err2.data != err.data)
        Fail("the output depends on how the input was read");

    vconvert::StreamOptions two = options;
    two.workers = 2;
    Pieces again(input, 1 + cut % 32, 1 + cut * 97u);
    Keep out3, err3;
    const vconvert::StreamResult r3 = vconvert::ConvertStream(two, again, out3, err3);
    if (out3.data != out.data || err3.data != err.data)
        Fail("the output depends on the number of workers");
    if (r3.lines != r.lines || r3.failed != r.failed || r3.status != r.status)
        Fail("the figures depend on the number of workers");
    return 0;
}
