// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The blocks in flight when several threads convert: one table of slots, block s in slot
// s modulo the table's size, so that its place is its order. Three counters walk the
// table: blocks cut (by the one cutting thread), taken (by the workers, in order) and
// written (by the one writing thread, in order). A slot is filled again only once the
// block before it in that place is written, so the blocks in flight never pass the
// table's size; converted, in whatever order the workers finish, a block waits in its
// slot until the blocks before it are written.
#include "blocks.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vconvert {

struct Slot {
    Bytes input; // the block's own copy of its lines
    Block block;
    BlockOutput output;
    std::uint64_t sequence = 0;
    bool converted = false; // under the table's lock
};

class BlockTable {
public:
    // Each slot's buffers at their most at once, so that they never grow in a worker's
    // hands (pages are resident only once written).
    BlockTable(std::size_t size, std::size_t inputRoom, std::size_t outRoom, std::size_t errRoom);
    std::size_t Size() const { return m_slots.size(); }

    // The cutting thread: the slot of the next block, once free; null after Stop.
    Slot* Claim();
    // ... the claimed slot holds its block: a worker may take it.
    void Cut();
    // No more blocks: the workers and the writer end once the blocks cut are done.
    void Close();

    // A worker: the next block cut, in order; null when the table is closed and every
    // block taken, or after Stop.
    Slot* Take();
    void Converted(Slot& slot);

    // The writing thread: the next block in order once converted; null when closed and
    // every block written, or after Stop. Written gives its slot back.
    Slot* Due();
    void Written();

    // From any thread (a failed write): no block is claimed, taken or due any more.
    void Stop();
    bool Stopped() const;

private:
    Slot& At(std::uint64_t sequence) { return m_slots[sequence % m_slots.size()]; }

    std::vector<Slot> m_slots;
    mutable std::mutex m_mutex;
    std::condition_variable m_free, m_cut, m_due;
    std::uint64_t m_cutCount = 0, m_taken = 0, m_written = 0;
    bool m_closed = false, m_stopped = false;
};

} // namespace vconvert
