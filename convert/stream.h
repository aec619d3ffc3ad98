// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// vantorel-convert's stream form: one value per input line, and for each input line one
// output line of the eight texts, whatever the input holds, so that output line N always
// belongs to input line N. Reads and writes go through Source and Sink (fdio.h) so that
// tests and the fuzz target drive it in-process.
//
// Three parts, the same with one worker or many: LineCutter (linecutter.h) cuts the
// input into numbered blocks of whole lines, BlockConverter (blockconverter.h) turns a
// block into its output and messages, and OrderedWriter (orderedwriter.h) writes the
// blocks' output in the order they were cut. With one worker they run one after the
// other in the caller's thread. With more, the caller cuts each block into the slot of
// a BlockTable (blocktable.h) that its sequence names, the workers convert the blocks
// in whatever order they finish, and one writing thread writes them as each comes due;
// where that thread or every worker fails to start, the run is the one-worker run.
// Error style of convert/: a failure is a French line on standard error and the exit
// status; no exception leaves ConvertStream.
#include "conversion.h"
#include "fdio.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vconvert {

// The longest value a line may hold, in bytes, its LF or CR LF not counted. Far above any
// number a field is given, and small enough that a line never costs more than a fixed buffer.
inline constexpr std::size_t kLineLimit = 4096;
// The most lineLimit may be.
inline constexpr std::size_t kMaxLineLimit = 16 * 1024;

// The most workers a run takes (-j).
inline constexpr std::size_t kMaxWorkers = 256;

struct StreamOptions {
    core::Unit unit = core::Unit::Pc;
    core::ConstantTexts constants = core::kDefaultConstants;
    char16_t separator = u',';
    bool header = false; // a first line of the eight unit labels
    std::size_t lineLimit = kLineLimit; // from 1 to kMaxLineLimit
    std::size_t workers = 1; // threads converting; 1 converts in the caller's thread
};

struct StreamResult {
    int status = 0; // the exit status: 0 all converted, 1 a line failed or input/output failed
    std::uint64_t lines = 0; // input lines converted and written (or whose write failed)
    std::uint64_t failed = 0; // of which failed
    bool readerGone = false; // the output's reader went away (EPIPE): ended without a message
};

// Converts every line of in, writing the lines of texts to out and, for each failed line,
// "ligne N : " and the error box's text to err. Each block's output is written as soon as
// it is converted and the blocks before it are written, so a line's result shows as soon
// as the line has arrived. A read or write failure, or memory refused, ends the run with
// a French message on err; a reader gone ends it quietly. Memory stays within a bound
// that neither the input, the constants nor the workers move.
StreamResult ConvertStream(const StreamOptions& options, Source& in, Sink& out, Sink& err);

// The program's name, as its messages begin.
inline constexpr char kProgram[] = "vantorel-convert";

// The whole line that reports a failed read or write on the error output.
std::string IoFailureMessage(int error, bool writing);

// The whole line that reports memory refused (written as it is: no memory needed).
inline constexpr char kMemoryFailure[] = "vantorel-convert : mémoire insuffisante\n";

} // namespace vconvert
