// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stream.h"

#include "messages.h"

#include "utf8.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace vconvert {

long FdSource::Read(char* data, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(m_fd, data, size);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd p{m_fd, POLLIN, 0};
            ::poll(&p, 1, -1);
            continue;
        }
        return -1;
    }
}

bool FdSink::Write(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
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
    return true;
}

std::string SystemErrorText(int error, bool writing)
{
    switch (error) {
    case ENOSPC:
        return "plus de place sur le périphérique";
    case EDQUOT:
        return "quota de disque dépassé";
    case EFBIG:
        return "fichier trop volumineux";
    case EIO:
        return "erreur d'entrée-sortie";
    case EPIPE:
        return "le lecteur de la sortie s'est arrêté";
    case EBADF:
        return writing ? "sortie standard fermée" : "entrée standard fermée";
    case EISDIR:
        return "c'est un dossier";
    case EACCES:
        return "permission refusée";
    case EPERM:
        return "opération non permise";
    default:
        return "erreur système n° " + std::to_string(error);
    }
}

std::string IoFailureMessage(int error, bool writing)
{
    return std::string(kProgram) + (writing ? " : erreur d'écriture : " : " : erreur de lecture : ")
        + SystemErrorText(error, writing) + '\n';
}

namespace {

constexpr std::size_t kMaxLineLimit = 16 * 1024;
constexpr std::size_t kChunk = 64 * 1024; // one read
constexpr std::size_t kFlushAt = 64 * 1024; // output held before it is written

constexpr char kHeader[] = "pc\ta-l\tj-l\th-l\tmin-l\ts-l\tua\tMkm\n";

// Bytes held for one sink, written when they pass kFlushAt and whenever asked. Below
// kFlushAt at the start of a line, it has room for anything one line adds (kLineRoom).
constexpr std::size_t kLineRoom = 3 * kMaxLineLimit + 1024; // a message quoting a line, each byte 3 in UTF-8

class Buffer {
public:
    static constexpr std::size_t kCapacity = kFlushAt + kLineRoom;
    explicit Buffer(Sink& sink) : m_sink(sink), m_data(new char[kCapacity]) { }

    char* end() { return m_data.get() + m_size; }
    void setEnd(char* p) { m_size = static_cast<std::size_t>(p - m_data.get()); }
    // Any length: a message may quote a constant's text, which no line limit bounds.
    void append(std::string_view s)
    {
        if (m_size + s.size() > kCapacity) {
            flush();
            if (s.size() > kCapacity) {
                if (m_error == 0 && !m_sink.Write(s.data(), s.size()))
                    m_error = errno != 0 ? errno : EIO;
                return;
            }
        }
        std::memcpy(end(), s.data(), s.size());
        m_size += s.size();
    }
    bool failed() const { return m_error != 0; }
    int error() const { return m_error; }

    // After each line: writes out once enough is held.
    void lineDone()
    {
        if (m_size >= kFlushAt)
            flush();
    }
    void flush()
    {
        if (m_error == 0 && m_size > 0 && !m_sink.Write(m_data.get(), m_size))
            m_error = errno != 0 ? errno : EIO;
        m_size = 0;
    }

private:
    Sink& m_sink;
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    int m_error = 0;
};

class Converter {
public:
    Converter(const StreamOptions& options, Sink& out, Sink& err)
        : m_options(options),
          m_constants(options.constants, options.separator),
          m_out(out),
          m_err(err)
    {
    }

    void line(std::string_view text, bool newline)
    {
        ++m_result.lines;
        if (newline && !text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (text.size() > m_options.lineLimit) {
            tooLong();
            return;
        }
        // Lines are ASCII as a rule: widened byte by byte, anything else decoded.
        m_value.resize(text.size());
        bool ascii = true;
        for (std::size_t i = 0; i < text.size(); ++i) {
            ascii = ascii && static_cast<unsigned char>(text[i]) < 0x80;
            m_value[i] = static_cast<unsigned char>(text[i]);
        }
        if (!ascii) {
            m_value.clear();
            AppendUtf16(text, m_value);
        }
        const core::Conversion c = core::Convert(m_options.unit, m_value, m_constants);
        const int source = static_cast<int>(m_options.unit);
        char* out = m_out.end();
        if (c.failure != core::Failure::None) {
            ++m_result.failed;
            for (int u = 0; u < core::kUnitCount; ++u) {
                if (u == source) {
                    std::memcpy(out, text.data(), text.size());
                    out += text.size();
                }
                *out++ = u < core::kUnitCount - 1 ? '\t' : '\n';
            }
            m_out.setEnd(out);
            m_message.clear();
            AppendUtf8(plat::msg::FailureText(c.Message()), m_message);
            report(m_message);
        } else {
            const core::Write* byUnit[core::kUnitCount] = {};
            for (int i = 0; i < c.writeCount; ++i)
                byUnit[static_cast<int>(c.writes[static_cast<std::size_t>(i)].target)] = &c.writes[static_cast<std::size_t>(i)];
            for (int u = 0; u < core::kUnitCount; ++u) {
                if (u == source) {
                    std::memcpy(out, text.data(), text.size());
                    out += text.size();
                } else {
                    out = WriteUtf8(byUnit[u]->Text(), out);
                }
                *out++ = u < core::kUnitCount - 1 ? '\t' : '\n';
            }
            m_out.setEnd(out);
        }
        m_out.lineDone();
        m_err.lineDone();
    }

    // A line past the limit, of which only the start was ever held: eight empty texts.
    void tooLong()
    {
        ++m_result.failed;
        m_out.append("\t\t\t\t\t\t\t\n");
        report("ligne trop longue (plus de " + std::to_string(m_options.lineLimit) + " octets).");
        m_out.lineDone();
        m_err.lineDone();
    }

    void flush()
    {
        m_out.flush();
        m_err.flush();
    }

    // "ligne N : " and the text, on the error output.
    void report(std::string_view text)
    {
        m_err.append("ligne ");
        m_err.append(std::to_string(m_result.lines));
        m_err.append(" : ");
        m_err.append(text);
        m_err.append("\n");
    }

    Buffer& out() { return m_out; }
    Buffer& err() { return m_err; }
    StreamResult& result() { return m_result; }

private:
    using Unit = core::Unit;
    const StreamOptions& m_options;
    core::ParsedConstants m_constants; // parsed once for the whole stream
    Buffer m_out;
    Buffer m_err;
    std::u16string m_value;
    std::string m_message;
    StreamResult m_result;
};

} // namespace

StreamResult ConvertStream(const StreamOptions& given, Source& in, Sink& out, Sink& err)
{
    StreamOptions options = given;
    options.lineLimit = std::clamp<std::size_t>(options.lineLimit, 1, kMaxLineLimit);
    Converter conv(options, out, err);
    if (options.header)
        conv.out().append(kHeader);

    // A line that may still be a value is held whole: its bytes, and a CR that an LF may
    // follow. Past that, the rest of the line up to its LF is read and dropped.
    const std::size_t held = options.lineLimit + 1;
    const std::size_t capacity = kChunk + held;
    const std::unique_ptr<char[]> buffer(new char[capacity]);
    char* const data = buffer.get();
    std::size_t start = 0, end = 0;
    bool skipping = false; // inside a line already known to be too long
    bool atEnd = false;
    int readError = 0;
    for (;;) {
        while (start < end) {
            const auto* lf = static_cast<const char*>(std::memchr(data + start, '\n', end - start));
            if (!lf)
                break;
            const auto length = static_cast<std::size_t>(lf - (data + start));
            if (skipping) {
                skipping = false;
                ++conv.result().lines;
                conv.tooLong();
            } else {
                conv.line({data + start, length}, true);
            }
            start += length + 1;
            if (conv.out().failed())
                break;
        }
        if (conv.out().failed())
            break;
        if (atEnd) {
            // A last line without LF.
            if (skipping) {
                ++conv.result().lines;
                conv.tooLong();
            } else if (start < end) {
                conv.line({data + start, end - start}, false);
            }
            break;
        }
        if (!skipping && end - start > held)
            skipping = true;
        if (skipping) {
            start = end = 0;
        } else if (start > 0) {
            std::memmove(data, data + start, end - start);
            end -= start;
            start = 0;
        }
        // About to wait for input: what is done so far goes out now.
        conv.flush();
        if (conv.out().failed())
            break;
        const long n = in.Read(data + end, capacity - end);
        if (n < 0) {
            readError = errno != 0 ? errno : EIO;
            break;
        }
        if (n == 0)
            atEnd = true;
        end += static_cast<std::size_t>(n);
    }
    conv.flush();

    StreamResult result = conv.result();
    result.status = result.failed > 0 ? 1 : 0;
    std::string message;
    if (conv.out().failed()) {
        result.status = 1;
        if (conv.out().error() == EPIPE)
            result.readerGone = true; // as other filters do: no message
        else
            message = IoFailureMessage(conv.out().error(), true);
    } else if (readError != 0) {
        result.status = 1;
        message = IoFailureMessage(readError, false);
    }
    if (!message.empty())
        err.Write(message.data(), message.size());
    return result;
}

} // namespace vconvert
