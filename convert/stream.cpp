// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stream.h"

#include "messages.h"

#include "utf8.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace vconvert {

std::string IoFailureMessage(int error, bool writing)
{
    return std::string(kProgram) + (writing ? " : erreur d'écriture : " : " : erreur de lecture : ")
        + SystemErrorText(error, writing) + '\n';
}

namespace {

constexpr std::size_t kMaxLineLimit = 16 * 1024;
constexpr std::size_t kChunk = 64 * 1024; // one read

constexpr char kHeader[] = "pc\ta-l\tj-l\th-l\tmin-l\ts-l\tua\tMkm\n";

// A block's output is kept within about this much, so that a block stays small enough
// that it shows soon and a run's memory is bounded whatever the input and the workers:
// the blocks in flight share kSlotMemory.
constexpr std::size_t kBlockBudget = 1024 * 1024;
constexpr std::size_t kMinBlockBudget = 64 * 1024;
constexpr std::size_t kSlotMemory = 20 * 1024 * 1024;
// Beyond this many workers, the blocks in flight stay as for this many.
constexpr std::size_t kWorkersInFlight = 64;

// One text of a write, in UTF-8: at most 32 UTF-16 units of 3 bytes each.
constexpr std::size_t kTextRoom = sizeof(core::Write::text) / sizeof(char16_t) * 3;

} // namespace

void Bytes::Append(std::string_view s)
{
    std::memcpy(Room(s.size()), s.data(), s.size());
    m_size += s.size();
}

void Bytes::Grow(std::size_t size)
{
    const std::size_t capacity = std::max({size, 2 * m_capacity, std::size_t{4096}});
    std::unique_ptr<char[]> data(new char[capacity]);
    if (m_size > 0)
        std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
}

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
        // The whole lines held, as many as the budget takes.
        const char* const begin = m_data.get() + m_start;
        const char* const end = m_data.get() + m_end;
        const char* p = begin;
        std::size_t cost = 0;
        std::uint32_t lines = 0;
        while (p < end) {
            const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            if (!lf)
                break;
            const std::size_t lineCost = 4 * static_cast<std::size_t>(lf - p) + m_lineCost;
            if (lines > 0 && cost + lineCost > m_budget)
                break;
            cost += lineCost;
            ++lines;
            p = lf + 1;
        }
        if (lines == 0 && m_atEnd && p < end) { // a last line without LF
            p = end;
            lines = 1;
        }
        if (lines > 0) {
            block = {std::string_view(begin, static_cast<std::size_t>(p - begin)), m_lines + 1, lines};
            m_lines += lines;
            m_start = static_cast<std::size_t>(p - m_data.get());
            return true;
        }
        if (m_atEnd || m_error != 0)
            return false;

        // Part of a line at most: kept at the start, the rest of the buffer read into.
        std::memmove(m_data.get(), begin, m_end - m_start);
        m_end -= m_start;
        m_start = 0;
        if (!m_skipping && m_end > m_held) {
            m_skipping = true;
            m_end = m_held + 1;
        }
        char* const into = m_data.get() + m_end;
        const long n = m_in.Read(into, m_capacity - m_end);
        if (n < 0) {
            m_error = errno != 0 ? errno : EIO;
            return false;
        }
        if (n == 0) {
            m_atEnd = true;
            continue;
        }
        auto got = static_cast<std::size_t>(n);
        if (m_skipping) {
            // Up to the LF, the bytes of a line too long are dropped as they come.
            const auto* lf = static_cast<const char*>(std::memchr(into, '\n', got));
            if (!lf)
                continue;
            got -= static_cast<std::size_t>(lf - into);
            std::memmove(into, lf, got);
            m_skipping = false;
        }
        m_end += got;
    }
}

BlockConverter::BlockConverter(const StreamOptions& options)
    : m_options(options),
      m_constants(options.constants, options.separator),
      m_tooLong("ligne trop longue (plus de " + std::to_string(options.lineLimit) + " octets).")
{
}

std::size_t BlockConverter::LineCost() const
{
    // Out: seven texts and eight tabs or LF (the line's own bytes are the 1 of the 4).
    // Err: "ligne N : ", and the message, which quotes the line (3 bytes each, the other
    // 3 of the 4) or a constant.
    std::size_t constant = 0;
    for (const std::u16string_view c : m_options.constants)
        constant = std::max(constant, c.size());
    return 7 * kTextRoom + 8 + 32 + std::max(m_tooLong.size(), 3 * constant + 64);
}

void BlockConverter::Convert(const Block& block, BlockOutput& output)
{
    output.out.Clear();
    output.err.Clear();
    output.lines = block.lines;
    output.failed = 0;
    std::string_view rest = block.text;
    std::uint64_t number = block.firstLine;
    while (!rest.empty()) {
        const auto* lf = static_cast<const char*>(std::memchr(rest.data(), '\n', rest.size()));
        std::string_view text = rest.substr(0, lf ? static_cast<std::size_t>(lf - rest.data()) : rest.size());
        rest.remove_prefix(lf ? text.size() + 1 : rest.size());
        if (lf && !text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        Line(text, number++, output);
    }
}

void BlockConverter::Line(std::string_view text, std::uint64_t number, BlockOutput& output)
{
    const bool tooLong = text.size() > m_options.lineLimit;
    if (!tooLong) {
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
    }
    const core::Conversion c = tooLong ? core::Conversion{} : core::Convert(m_options.unit, m_value, m_constants);
    const bool failed = tooLong || c.failure != core::Failure::None;

    // Failed: the line as read in its unit's column (none when too long), the seven
    // others empty. Converted: the line and the seven texts.
    const core::Write* byUnit[core::kUnitCount] = {};
    if (!failed)
        for (int i = 0; i < c.writeCount; ++i)
            byUnit[static_cast<int>(c.writes[static_cast<std::size_t>(i)].target)] = &c.writes[static_cast<std::size_t>(i)];
    const int source = tooLong ? -1 : static_cast<int>(m_options.unit);
    char* out = output.out.Room(text.size() + (core::kUnitCount - 1) * kTextRoom + core::kUnitCount);
    for (int u = 0; u < core::kUnitCount; ++u) {
        if (u == source) {
            std::memcpy(out, text.data(), text.size());
            out += text.size();
        } else if (byUnit[u]) {
            out = WriteUtf8(byUnit[u]->Text(), out);
        }
        *out++ = u < core::kUnitCount - 1 ? '\t' : '\n';
    }
    output.out.Commit(out);
    if (!failed)
        return;

    ++output.failed;
    m_message.clear();
    if (tooLong)
        m_message = m_tooLong;
    else
        AppendUtf8(plat::msg::FailureText(c.Message()), m_message);
    char digits[24];
    const auto [digitsEnd, ec] = std::to_chars(digits, digits + sizeof digits, number);
    output.err.Append("ligne ");
    output.err.Append({digits, static_cast<std::size_t>(digitsEnd - digits)});
    output.err.Append(" : ");
    output.err.Append(m_message);
    output.err.Append("\n");
}

OrderedWriter::OrderedWriter(Sink& out, Sink& err, std::size_t window) : m_out(out), m_err(err), m_waiting(window, nullptr) { }

void OrderedWriter::WriteFirst(std::string_view text)
{
    if (!m_out.Write(text.data(), text.size()))
        m_error = errno != 0 ? errno : EIO;
}

void OrderedWriter::Put(std::uint64_t sequence, BlockOutput& output)
{
    std::unique_lock lock(m_mutex);
    m_waiting[sequence % m_waiting.size()] = &output;
    if (m_serving)
        m_due.notify_one();
    else if (!m_writing)
        WriteDue(lock);
    // Otherwise the thread writing takes it when its turn comes.
}

void OrderedWriter::Serve()
{
    std::unique_lock lock(m_mutex);
    m_serving = true;
    for (;;) {
        m_due.wait(lock, [&] { return !m_writing && (m_waiting[m_next % m_waiting.size()] || m_closed); });
        if (!m_waiting[m_next % m_waiting.size()])
            break;
        WriteDue(lock);
    }
    m_serving = false;
}

void OrderedWriter::Close()
{
    const std::lock_guard lock(m_mutex);
    m_closed = true;
    m_due.notify_all();
}

void OrderedWriter::WriteDue(std::unique_lock<std::mutex>& lock)
{
    m_writing = true;
    for (;;) {
        BlockOutput*& slot = m_waiting[m_next % m_waiting.size()];
        BlockOutput* const next = slot;
        if (!next)
            break;
        slot = nullptr;
        const std::uint64_t sequence = m_next++;
        const bool failed = m_error != 0;
        lock.unlock();
        if (!failed)
            WriteBlock(*next);
        if (done)
            done(sequence);
        lock.lock();
    }
    m_writing = false;
    m_due.notify_all(); // a thread serving may wait for this one to finish
}

void OrderedWriter::WriteBlock(const BlockOutput& output)
{
    // One thread at a time writes (m_writing); the figures are read by others.
    const std::string_view out = output.out.View(), err = output.err.View();
    int error = 0;
    if (!out.empty() && !m_out.Write(out.data(), out.size()))
        error = errno != 0 ? errno : EIO;
    // The messages of the lines converted, even when their output could not be written.
    if (!err.empty())
        m_err.Write(err.data(), err.size());
    const std::lock_guard lock(m_mutex);
    m_lines += output.lines;
    m_failed += output.failed;
    m_error = error;
}

bool OrderedWriter::Failed() const
{
    const std::lock_guard lock(m_mutex);
    return m_error != 0;
}

int OrderedWriter::Error() const
{
    const std::lock_guard lock(m_mutex);
    return m_error;
}

std::uint64_t OrderedWriter::Lines() const
{
    const std::lock_guard lock(m_mutex);
    return m_lines;
}

std::uint64_t OrderedWriter::FailedLines() const
{
    const std::lock_guard lock(m_mutex);
    return m_failed;
}

namespace {

// Many workers: this thread cuts, each block is copied into a free slot and queued; a
// worker converts it and hands it to the writer, whose own thread writes the blocks in
// order and gives each slot back once its block is written. A failed write stops the cutting and the converting at once.
// False when not one thread could start, before anything is read.
bool ConvertInParallel(const StreamOptions& options, LineCutter& cutter, Source& in, OrderedWriter& writer, std::size_t slots,
                       std::size_t budget)
{
    struct Slot {
        std::string input;
        Block block;
        BlockOutput output;
        std::uint64_t sequence = 0;
    };
    std::vector<Slot> all(slots);
    std::mutex mutex;
    std::condition_variable freed, queued;
    std::vector<Slot*> free;
    std::deque<Slot*> work;
    bool closing = false;
    std::atomic<bool> stop{false};
    // Each slot's buffers at their most at once, so that they never grow in a worker's
    // hands (pages are resident only once written).
    for (Slot& s : all) {
        s.input.reserve(budget / 4 + 2 * options.lineLimit + 16);
        s.output.out.Reserve(budget / 4 + budget / 2);
        s.output.err.Reserve(budget);
        free.push_back(&s);
    }

    std::vector<Slot*> bySequence(slots, nullptr); // the slot of each block in flight
    writer.done = [&](std::uint64_t sequence) {
        Slot* const slot = bySequence[sequence % slots];
        const bool failed = writer.Failed();
        {
            const std::lock_guard lock(mutex);
            free.push_back(slot);
            if (failed)
                stop = true;
        }
        freed.notify_one();
        if (failed)
            in.Interrupt();
    };

    std::vector<std::thread> workers;
    workers.reserve(options.workers);
    for (std::size_t w = 0; w < options.workers; ++w) {
        // Fewer threads than asked where the system refuses more (address space, limits).
        try {
            workers.emplace_back([&] {
                BlockConverter converter(options);
                for (;;) {
                    Slot* slot;
                    {
                        std::unique_lock lock(mutex);
                        queued.wait(lock, [&] { return !work.empty() || closing; });
                        if (work.empty())
                            return;
                        slot = work.front();
                        work.pop_front();
                    }
                    if (!stop)
                        converter.Convert(slot->block, slot->output);
                    writer.Put(slot->sequence, slot->output);
                }
            });
        } catch (const std::system_error&) {
            break;
        }
    }
    if (workers.empty()) {
        writer.done = nullptr;
        return false;
    }
    // One thread of its own writes, so that the workers never wait on the output.
    std::thread writing;
    try {
        writing = std::thread([&] { writer.Serve(); });
    } catch (const std::system_error&) {
        // The workers write then, each the blocks it finds due.
    }

    Block block;
    for (std::uint64_t sequence = 0; !stop && cutter.Next(block); ++sequence) {
        Slot* slot;
        {
            std::unique_lock lock(mutex);
            freed.wait(lock, [&] { return !free.empty() || stop; });
            if (stop)
                break;
            slot = free.back();
            free.pop_back();
        }
        slot->input.assign(block.text);
        slot->block = {slot->input, block.firstLine, block.lines};
        slot->sequence = sequence;
        bySequence[sequence % slots] = slot;
        {
            const std::lock_guard lock(mutex);
            work.push_back(slot);
        }
        queued.notify_one();
    }
    {
        const std::lock_guard lock(mutex);
        closing = true;
    }
    queued.notify_all();
    for (std::thread& t : workers)
        t.join();
    writer.Close();
    if (writing.joinable())
        writing.join();
    writer.done = nullptr;
    return true;
}

} // namespace

StreamResult ConvertStream(const StreamOptions& given, Source& in, Sink& out, Sink& err)
{
    StreamOptions options = given;
    options.lineLimit = std::clamp<std::size_t>(options.lineLimit, 1, kMaxLineLimit);
    options.workers = std::clamp<std::size_t>(options.workers, 1, kMaxWorkers);

    // With one worker one block is in flight; with more, two for each and two being cut
    // and written, all within kSlotMemory.
    const std::size_t slots = options.workers == 1 ? 1 : 2 * std::min(options.workers, kWorkersInFlight) + 2;
    const std::size_t budget = std::clamp(kSlotMemory / slots, kMinBlockBudget, kBlockBudget);
    BlockConverter converter(options);
    LineCutter cutter(in, options.lineLimit, budget, converter.LineCost());
    OrderedWriter writer(out, err, slots);
    if (options.header)
        writer.WriteFirst(kHeader);

    if (options.workers == 1 || (!writer.Failed() && !ConvertInParallel(options, cutter, in, writer, slots, budget))) {
        BlockOutput output;
        Block block;
        for (std::uint64_t sequence = 0; !writer.Failed() && cutter.Next(block); ++sequence) {
            converter.Convert(block, output);
            writer.Put(sequence, output);
        }
    }

    StreamResult result;
    result.lines = writer.Lines();
    result.failed = writer.FailedLines();
    result.status = result.failed > 0 ? 1 : 0;
    std::string message;
    if (writer.Failed()) {
        result.status = 1;
        if (writer.Error() == EPIPE)
            result.readerGone = true; // as other filters do: no message
        else
            message = IoFailureMessage(writer.Error(), true);
    } else if (cutter.Error() != 0) {
        result.status = 1;
        message = IoFailureMessage(cutter.Error(), false);
    }
    if (!message.empty())
        err.Write(message.data(), message.size());
    return result;
}

} // namespace vconvert
