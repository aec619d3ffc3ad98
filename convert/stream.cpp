// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stream.h"

#include "blockconverter.h"
#include "blocktable.h"
#include "linecutter.h"
#include "orderedwriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace vconvert {

std::string IoFailureMessage(int error, bool writing)
{
    return std::string(kProgram) + (writing ? " : erreur d'écriture : " : " : erreur de lecture : ")
        + SystemErrorText(error, writing) + '\n';
}

namespace {

constexpr char kHeader[] = "pc\ta-l\tj-l\th-l\tmin-l\ts-l\tua\tMkm\n";

// A block's output is kept within about this much, so that a block stays small enough
// that it shows soon and a run's memory is bounded whatever the input and the workers:
// the blocks in flight share kSlotMemory.
constexpr std::size_t kBlockBudget = 1024 * 1024;
constexpr std::size_t kMinBlockBudget = 64 * 1024;
constexpr std::size_t kSlotMemory = 20 * 1024 * 1024;
// Beyond this many workers, the blocks in flight stay as for this many.
constexpr std::size_t kWorkersInFlight = 64;

// How a run shares its memory: the blocks in flight, the budget of each and the room of
// each slot's buffers, the threads converting.
struct Plan {
    std::size_t slots = 1, workers = 1;
    std::size_t budget = kBlockBudget;
    std::size_t inputRoom = 0, outRoom = 0, errRoom = 0;
};

Plan PlanFor(const StreamOptions& options, std::size_t lineCost)
{
    Plan plan;
    if (options.workers == 1)
        return plan;
    // Two blocks for each worker and two being cut and written; fewer where a block of
    // one line costs much (a long constant that every message quotes), so that they
    // still share kSlotMemory.
    const std::size_t oneLine = 4 * (options.lineLimit + 2) + lineCost;
    const std::size_t most = 2 * std::min(options.workers, kWorkersInFlight) + 2;
    plan.slots = std::clamp<std::size_t>(kSlotMemory / oneLine, 3, most);
    plan.budget = std::clamp(kSlotMemory / plan.slots, kMinBlockBudget, kBlockBudget);
    plan.inputRoom = plan.budget / 4 + 2 * options.lineLimit + 16;
    plan.outRoom = plan.budget / 4 + plan.budget / 2;
    plan.errRoom = std::max(plan.budget, oneLine);
    // More threads than blocks in flight would never all have work.
    plan.workers = std::min(options.workers, plan.slots);
    return plan;
}

// The run with workers: this thread cuts into the table, the workers convert, one thread
// of its own writes, so that the workers never wait on the output.
class ParallelRun {
public:
    ParallelRun(const Plan& plan, const BlockConverter& first, OrderedWriter& writer, Source& in)
        : m_table(plan.slots, plan.inputRoom, plan.outRoom, plan.errRoom),
          m_threads(plan.workers),
          m_first(first),
          m_writer(writer),
          m_in(in)
    {
        m_workers.reserve(plan.workers);
    }
    ~ParallelRun()
    {
        m_table.Stop();
        Join();
    }
    ParallelRun(const ParallelRun&) = delete;
    ParallelRun& operator=(const ParallelRun&) = delete;

    // False, nothing read yet, when the writing thread or not one worker could start.
    bool Start();
    void CutFrom(LineCutter& cutter);
    // Once the cutting is over: the blocks cut are converted and written.
    void Finish()
    {
        m_table.Close();
        Join();
    }
    bool OutOfMemory() const { return m_outOfMemory; }

private:
    void Work();
    void Join();

    BlockTable m_table;
    const std::size_t m_threads;
    const BlockConverter& m_first;
    OrderedWriter& m_writer;
    Source& m_in;
    std::vector<std::thread> m_workers;
    std::thread m_writing;
    std::atomic<bool> m_outOfMemory{false};
};

bool ParallelRun::Start()
{
    try {
        m_writing = std::thread([this] { m_writer.Serve(m_table, m_in); });
    } catch (const std::exception&) { // std::system_error, std::bad_alloc
        return false;
    }
    // Fewer workers than asked where the system refuses more threads (address space, limits).
    for (std::size_t w = 0; w < m_threads; ++w) {
        try {
            m_workers.emplace_back([this] { Work(); });
        } catch (const std::exception&) {
            break;
        }
    }
    if (!m_workers.empty())
        return true;
    Finish();
    return false;
}

void ParallelRun::CutFrom(LineCutter& cutter)
{
    Block block;
    for (Slot* slot; (slot = m_table.Claim()) && cutter.Next(block);) {
        slot->input.Assign(block.text);
        slot->block = {slot->input.View(), block.firstLine, block.lines};
        m_table.Cut();
    }
}

void ParallelRun::Work()
{
    try {
        BlockConverter converter(m_first);
        while (Slot* slot = m_table.Take()) {
            converter.Convert(slot->block, slot->output);
            m_table.Converted(*slot);
        }
    } catch (const std::bad_alloc&) {
        m_outOfMemory = true;
        m_table.Stop();
        m_in.Interrupt();
    }
}

void ParallelRun::Join()
{
    for (std::thread& t : m_workers)
        if (t.joinable())
            t.join();
    if (m_writing.joinable())
        m_writing.join();
}

// False when the run could not start, nothing read yet: the table's memory refused, or
// its threads.
bool ConvertInParallel(const Plan& plan, const BlockConverter& converter, LineCutter& cutter, Source& in, OrderedWriter& writer,
                       bool& outOfMemory)
{
    std::optional<ParallelRun> run;
    try {
        run.emplace(plan, converter, writer, in);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!run->Start())
        return false;
    run->CutFrom(cutter);
    run->Finish();
    outOfMemory = run->OutOfMemory();
    return true;
}

void ConvertAlone(BlockConverter& converter, LineCutter& cutter, OrderedWriter& writer)
{
    BlockOutput output;
    for (Block block; !writer.Failed() && cutter.Next(block);) {
        converter.Convert(block, output);
        writer.Write(output);
    }
}

StreamResult Result(const OrderedWriter& writer, const LineCutter& cutter, bool outOfMemory, Sink& err)
{
    StreamResult result;
    result.lines = writer.Lines();
    result.failed = writer.FailedLines();
    result.status = result.failed > 0 ? 1 : 0;
    std::string message;
    if (writer.Failed() && writer.Error() == EPIPE)
        result.readerGone = true; // as other filters do: no message
    else if (writer.Failed())
        message = IoFailureMessage(writer.Error(), true);
    else if (outOfMemory)
        message = kMemoryFailure;
    else if (cutter.Error() != 0)
        message = IoFailureMessage(cutter.Error(), false);
    if (writer.Failed() || !message.empty())
        result.status = 1;
    if (!message.empty())
        err.Write(message.data(), message.size());
    return result;
}

StreamResult Run(const StreamOptions& options, Source& in, Sink& out, Sink& err)
{
    BlockConverter converter(options);
    const Plan plan = PlanFor(options, converter.LineCost());
    LineCutter cutter(in, options.lineLimit, plan.budget, converter.LineCost());
    OrderedWriter writer(out, err);
    if (options.header)
        writer.WriteFirst(kHeader);
    bool outOfMemory = false;
    if (writer.Failed() || plan.workers == 1 || !ConvertInParallel(plan, converter, cutter, in, writer, outOfMemory))
        ConvertAlone(converter, cutter, writer);
    return Result(writer, cutter, outOfMemory, err);
}

} // namespace

StreamResult ConvertStream(const StreamOptions& given, Source& in, Sink& out, Sink& err)
{
    StreamOptions options = given;
    options.lineLimit = std::clamp<std::size_t>(options.lineLimit, 1, kMaxLineLimit);
    options.workers = std::clamp<std::size_t>(options.workers, 1, kMaxWorkers);
    try {
        return Run(options, in, out, err);
    } catch (const std::bad_alloc&) {
        err.Write(kMemoryFailure, sizeof kMemoryFailure - 1);
        StreamResult result;
        result.status = 1;
        return result;
    }
}

} // namespace vconvert
