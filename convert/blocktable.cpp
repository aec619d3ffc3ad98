// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "blocktable.h"

namespace vconvert {

// Passes blocks through a fixed set of reused slots, from one cutter through converters to a
// writer that gets them in input order. Claim then Cut publishes a block, Take and Converted
// bracket its conversion, Due then Written frees its slot. One mutex guards the counters, and
// m_written never passes m_cutCount.
BlockTable::BlockTable(std::size_t size, std::size_t inputRoom, std::size_t outRoom, std::size_t errRoom) : m_slots(size)
{
    for (Slot& s : m_slots) {
        s.input.Reserve(inputRoom);
        s.output.out.Reserve(outRoom);
        s.output.err.Reserve(errRoom);
    }
}

Slot* BlockTable::Claim()
{
    std::unique_lock lock(m_mutex);
    // With 4 slots and blocks 0 and 1 written, block 6 waits until block 2 is written too.
    m_free.wait(lock, [&] { return m_stopped || m_cutCount < m_written + m_slots.size(); });
    if (m_stopped)
        return nullptr;
    Slot& slot = At(m_cutCount);
    slot.sequence = m_cutCount;
    return &slot;
}

void BlockTable::Cut()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_cutCount;
    }
    m_cut.notify_one();
}

void BlockTable::Close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_cut.notify_all();
    m_due.notify_all();
}

Slot* BlockTable::Take()
{
    std::unique_lock lock(m_mutex);
    m_cut.wait(lock, [&] { return m_stopped || m_taken < m_cutCount || m_closed; });
    // After Close, blocks already cut are still handed out before null ends the converter.
    if (m_stopped || m_taken == m_cutCount)
        return nullptr;
    return &At(m_taken++);
}

void BlockTable::Converted(Slot& slot)
{
    bool due;
    {
        const std::lock_guard lock(m_mutex);
        slot.converted = true;
        // A block finished early wakes nobody; Due finds its flag once m_written reaches it.
        due = slot.sequence == m_written;
    }
    if (due)
        m_due.notify_one();
}

Slot* BlockTable::Due()
{
    std::unique_lock lock(m_mutex);
    m_due.wait(lock, [&] { return m_stopped || At(m_written).converted || (m_closed && m_written == m_cutCount); });
    if (m_stopped || !At(m_written).converted)
        return nullptr;
    return &At(m_written);
}

void BlockTable::Written()
{
    {
        const std::lock_guard lock(m_mutex);
        // Reset before the slot is reused, or Due would take its next block for converted.
        At(m_written).converted = false;
        ++m_written;
    }
    m_free.notify_one();
}

void BlockTable::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_free.notify_all();
    m_cut.notify_all();
    m_due.notify_all();
}

bool BlockTable::Stopped() const
{
    const std::lock_guard lock(m_mutex);
    return m_stopped;
}

} // namespace vconvert
