// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The stream form of vantorel-convert. Every stream case is checked line by line against
// the one-value form run on that line alone: same texts, same message with its line
// number, nothing lost or shifted; and with several workers, byte for byte as with one.
// Then, in-process, what a process can hardly show: each of the three parts alone (the
// cutter, the block converter, the writer in order), input cut anywhere, output before a
// wait, read and write failures, on one worker and on several.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "case_name.h"
#include "child_processes.h"
#include "converter_run.h"
#include "stream.h"
#include "stream_cases.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::string_literals;
using convtest::RawOutcome;
using convtest::RunRaw;
using convtest::Setting;

const char* const kLabels[] = {"pc", "a-l", "j-l", "h-l", "min-l", "s-l", "ua", "Mkm"};
const std::vector<Setting> kFrench = {{"LC_ALL", "fr_FR.UTF-8"}};
const std::string kTooLong = " : ligne trop longue (plus de 4096 octets).\n";

// The input's lines as the stream reads them: LF ends a line, a CR just before it is not
// part of the value, a last line may lack its LF.
std::vector<std::string> Lines(const std::string& input)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < input.size();) {
        const std::size_t lf = input.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(input.substr(start));
            break;
        }
        std::string line = input.substr(start, lf - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = lf + 1;
    }
    return lines;
}

std::vector<std::string> Split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(by, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string FailedLine(int unit, const std::string& value)
{
    std::string line;
    for (int u = 0; u < 8; ++u)
        line += (u == unit ? value : std::string()) + (u < 7 ? "\t" : "");
    return line;
}

struct Expected {
    std::vector<std::string> lines; // without their LF
    std::string err;
    int status = 0;
};

// What the one-value form gives for each line alone, put in the stream's form.
Expected FromOneValueForm(const std::vector<std::string>& constants, const std::vector<Setting>& settings,
                          const std::string& input, int unit, bool header)
{
    Expected e;
    if (header)
        e.lines.push_back("pc\ta-l\tj-l\th-l\tmin-l\ts-l\tua\tMkm");
    int n = 0;
    for (const std::string& value : Lines(input)) {
        const std::string prefix = "ligne " + std::to_string(++n);
        if (value.size() > vconvert::kLineLimit) {
            e.lines.push_back(FailedLine(-1, {}));
            e.err += prefix + kTooLong;
            e.status = 1;
            continue;
        }
        if (value == "-") { // the one-value form reads "-" as the stream form: a lone sign fails
            e.lines.push_back(FailedLine(unit, value));
            e.err += prefix + " : '-' n'est pas une valeur flottante correcte.\n";
            e.status = 1;
            continue;
        }
        std::vector<std::string> args = constants;
        args.insert(args.end(), {"--", value, kLabels[unit]});
        const RawOutcome one = RunRaw(args, settings);
        if (one.status == 1) {
            e.lines.push_back(FailedLine(unit, value));
            e.err += prefix + " : " + one.err;
            e.status = 1;
            continue;
        }
        EXPECT_EQ(one.status, 0) << "one-value form on '" << value << "': " << one.err;
        std::string line;
        const std::vector<std::string> rows = Split(one.out, '\n');
        for (int u = 0; u < 8 && u < static_cast<int>(rows.size()); ++u) {
            const std::string label = std::string(kLabels[u]) + '\t';
            EXPECT_EQ(rows[static_cast<std::size_t>(u)].substr(0, label.size()), label);
            line += rows[static_cast<std::size_t>(u)].substr(label.size()) + (u < 7 ? "\t" : "");
        }
        e.lines.push_back(line);
    }
    return e;
}

// Other worker counts than 1 give the same bytes on both outputs and the same status.
void ExpectSameOnEveryWorkerCount(std::vector<std::string> args, const std::vector<Setting>& settings, const std::string& input,
                                  const RawOutcome& one)
{
    args.insert(args.begin(), {"-j", ""});
    for (const char* workers : {"2", "3", "8"}) {
        args[1] = workers;
        const RawOutcome r = RunRaw(args, settings, input);
        EXPECT_TRUE(r.out == one.out) << "-j " << workers << ": standard output differs";
        EXPECT_TRUE(r.err == one.err) << "-j " << workers << ": standard error differs";
        EXPECT_EQ(r.status, one.status) << "-j " << workers;
    }
}

void ExpectSameAsOneValueForm(const std::vector<std::string>& constants, const std::vector<Setting>& settings,
                              const std::string& input, int unit, bool header = false)
{
    std::vector<std::string> args = constants;
    if (header)
        args.push_back("--entete");
    args.insert(args.end(), {"-", kLabels[unit]});
    std::vector<std::string> single = args;
    single.insert(single.begin(), {"-j", "1"});
    const RawOutcome r = RunRaw(single, settings, input);
    ExpectSameOnEveryWorkerCount(args, settings, input, r);
    const Expected e = FromOneValueForm(constants, settings, input, unit, header);

    std::vector<std::string> got = Split(r.out, '\n');
    ASSERT_EQ(got.back(), "") << "the output ends with a complete line";
    got.pop_back();
    ASSERT_EQ(got.size(), e.lines.size()) << "one output line for each input line";
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], e.lines[i]) << "output line " << i + 1;
    EXPECT_EQ(r.err, e.err);
    EXPECT_EQ(r.status, e.status);
}

using convtest::StreamCase;

class StreamForm : public ::testing::TestWithParam<StreamCase> { };

TEST_P(StreamForm, EachLineAsTheOneValueFormGivesIt)
{
    const StreamCase& c = GetParam();
    SCOPED_TRACE(c.what);
    std::vector<Setting> settings;
    for (const convtest::Env& e : c.settings)
        settings.push_back({e.variable, e.value});
    ExpectSameAsOneValueForm(c.constants, settings, c.input, c.unit, c.header);
}

INSTANTIATE_TEST_SUITE_P(Cases, StreamForm, ::testing::ValuesIn(convtest::kStreamCases), fixture::NamedByWhat());

// Large seeded inputs of every kind of line, on 1 and on several workers: the same bytes.
TEST(StreamWorkers, LargeSeededInputsGiveTheSameBytes)
{
    SKIP_WITHOUT_CHILD_PROCESSES();
    const struct {
        const char* what;
        std::uint64_t seed;
        std::vector<std::string> args;
        bool finalLf;
    } cases[] = {
        {"mixed, no final LF", 1, {"-", "pc"}, false},
        {"mixed, header, CRLF-heavy", 2, {"--entete", "-", "a-l"}, true},
        {"a bad constant: every converting line fails", 3, {"--vitesse-lumiere=abc", "-", "Mkm"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::mt19937_64 random(c.seed);
        std::string input;
        while (input.size() < (std::size_t{4} << 20)) {
            const auto r = random();
            switch (r % 128) {
            case 0:
                input += std::string(1 + (r >> 8) % 9000, ' ') + "7"; // either side of the limit
                break;
            case 1:
            case 2:
                input += "abc";
                break;
            case 3:
            case 4:
                input += "\xff\xc3" + std::to_string(r % 99);
                break;
            case 5:
            case 6:
                break; // empty
            case 7:
                input += std::to_string(r % 10) + "E" + std::to_string(4900 + (r >> 9) % 100); // overflow
                break;
            default:
                input += std::to_string((r >> 4) % 1000000) + "," + std::to_string((r >> 24) % 1000);
            }
            input += (r >> 40) % 4 == 0 ? "\r\n" : "\n";
        }
        if (!c.finalLf)
            input += "12,5";
        std::vector<std::string> single = c.args;
        single.insert(single.begin(), {"-j", "1"});
        const RawOutcome one = RunRaw(single, kFrench, input);
        ASSERT_EQ(one.status, 1);
        ASSERT_GT(one.err.size(), 1000u);
        ExpectSameOnEveryWorkerCount(c.args, kFrench, input, one);
    }
}

// In-process: a source that hands out its bytes in pieces of the given sizes (cycled),
// and a sink that keeps them or fails.
class PieceSource : public vconvert::Source {
public:
    PieceSource(std::string data, std::vector<std::size_t> pieces) : m_data(std::move(data)), m_pieces(std::move(pieces)) { }
    std::function<void()> beforeRead;
    int failWith = 0; // errno for the read after the data, 0 for the end
    long Read(char* out, std::size_t size) override
    {
        if (beforeRead)
            beforeRead();
        ++reads;
        if (m_at == m_data.size()) {
            if (failWith) {
                errno = failWith;
                return -1;
            }
            return 0;
        }
        std::size_t n = std::min({size, m_data.size() - m_at, m_pieces[m_next++ % m_pieces.size()]});
        m_data.copy(out, n, m_at);
        m_at += n;
        return static_cast<long>(n);
    }
    int reads = 0;

private:
    std::string m_data;
    std::vector<std::size_t> m_pieces;
    std::size_t m_at = 0, m_next = 0;
};

class StringSink : public vconvert::Sink {
public:
    std::string data;
    std::size_t room = std::string::npos; // bytes accepted before failing with failWith
    int failWith = ENOSPC;
    bool Write(const char* d, std::size_t n) override
    {
        if (n > room - std::min(room, data.size())) {
            errno = failWith;
            return false;
        }
        data.append(d, n);
        return true;
    }
};

vconvert::StreamResult RunStream(vconvert::Source& in, vconvert::Sink& out, vconvert::Sink& err, bool header = false,
                                 std::size_t workers = 1)
{
    vconvert::StreamOptions options;
    options.unit = core::Unit::LightYear;
    options.header = header;
    options.workers = workers;
    return vconvert::ConvertStream(options, in, out, err);
}

// The whole run, on one worker and on several.
class StreamInProcess : public ::testing::TestWithParam<std::size_t> {
protected:
    std::size_t workers() const { return GetParam(); }
    vconvert::StreamResult Run(vconvert::Source& in, vconvert::Sink& out, vconvert::Sink& err, bool header = false)
    {
        return RunStream(in, out, err, header, workers());
    }
};

TEST_P(StreamInProcess, TheSameWhereverTheInputIsCut)
{
    const std::string inputs[] = {
        "1\r\n2,5\n\nabc\n-\n1E4930\n 3 ",
        "1\0002\n\0\n"s + "\xc3\n\xe2\x82\n\r\r\n\n",
        std::string(5000, '1') + "\n1\n" + std::string(4096, ' ') + "\r\n" + std::string(4096, ' ') + "\r\r\n"
            + std::string(4097, ' ') + "\n\r",
    };
    for (const std::string& input : inputs) {
        PieceSource whole(input, {1u << 20});
        StringSink wholeOut, wholeErr;
        const auto expected = Run(whole, wholeOut, wholeErr);
        for (const std::vector<std::size_t>& pieces : std::vector<std::vector<std::size_t>>{{1}, {2, 3}, {4095, 1, 7}}) {
            PieceSource cut(input, pieces);
            StringSink out, err;
            const auto got = Run(cut, out, err);
            EXPECT_EQ(out.data, wholeOut.data) << "pieces of " << pieces[0];
            EXPECT_EQ(err.data, wholeErr.data);
            EXPECT_EQ(got.lines, expected.lines);
            EXPECT_EQ(got.status, expected.status);
        }
    }
}

TEST_P(StreamInProcess, TheSameWhenLinesStraddleEachReadOfAWholeChunk)
{
    // Over three 64 KiB reads of lines of every kind, so that a partial line is held
    // across each read: handed out a byte, seven bytes, or a chunk and a few bytes at a
    // time, the output is that of the input in one piece.
    std::string input;
    for (int i = 0; input.size() < 3 * 65536 + 5000; ++i) {
        switch (i % 60) {
        case 3:
            input += std::string(3000 + i % 1096, ' ') + "7\r\n"; // long, within the limit
            break;
        case 5:
            input += std::string(4097 + i % 7000, '9') + "\n"; // too long
            break;
        case 6:
            input += "abc\n";
            break;
        case 7:
            input += "\n";
            break;
        default:
            input += std::to_string(i) + "," + std::to_string(i % 97) + "\n";
        }
    }
    input += "2,5"; // a last line without LF
    PieceSource whole(input, {std::size_t(-1)});
    StringSink wholeOut, wholeErr;
    const auto expected = Run(whole, wholeOut, wholeErr);
    ASSERT_GT(expected.lines, 500u);
    ASSERT_GT(expected.failed, 0u);
    for (const std::vector<std::size_t>& pieces :
         std::vector<std::vector<std::size_t>>{{1}, {7}, {65536 + 7}, {65535, 65537, 3}}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << pieces[0]);
        PieceSource cut(input, pieces);
        StringSink out, err;
        const auto got = Run(cut, out, err);
        EXPECT_TRUE(out.data == wholeOut.data);
        EXPECT_TRUE(err.data == wholeErr.data);
        EXPECT_EQ(got.lines, expected.lines);
        EXPECT_EQ(got.failed, expected.failed);
        EXPECT_EQ(got.status, expected.status);
    }
}

TEST_P(StreamInProcess, BytesAsRead)
{
    // A NUL, invalid UTF-8 and a lone CR stay in the unit's column as read; the message
    // quotes the text as the window would show it.
    PieceSource in("1\0002\n\xff\n\r\r\n"s, {64});
    StringSink out, err;
    const auto r = Run(in, out, err);
    EXPECT_EQ(out.data, "\t1\0002\t\t\t\t\t\t\n\t\xff\t\t\t\t\t\t\n\t\r\t\t\t\t\t\t\n"s);
    EXPECT_EQ(err.data,
              "ligne 1 : '1\0002' n'est pas une valeur flottante correcte.\n"s
                  + "ligne 2 : '\xef\xbf\xbd' n'est pas une valeur flottante correcte.\n"
                    "ligne 3 : '\r' n'est pas une valeur flottante correcte.\n");
    EXPECT_EQ(r.lines, 3u);
    EXPECT_EQ(r.failed, 3u);
    EXPECT_EQ(r.status, 1);
}

TEST_P(StreamInProcess, InvalidUtf8IsQuotedAsReplacementCharacters)
{
    // Each byte that starts no valid sequence is quoted as U+FFFD, as the window's field
    // shows it; the line's own column keeps the bytes as read.
    const std::string kFffd = "\xef\xbf\xbd";
    const struct {
        const char* what;
        std::string line, quoted;
    } cases[] = {
        {"lone continuation 0x80", "\x80", kFffd},
        {"lone continuation 0xBF", "\xbf", kFffd},
        {"continuation after a digit", "1\x80", "1" + kFffd},
        {"overlong two bytes", "\xc0\xaf", kFffd + kFffd},
        {"overlong three bytes", "\xe0\x80\xaf", kFffd + kFffd + kFffd},
        {"surrogate", "\xed\xa0\x80", kFffd + kFffd + kFffd},
        {"above U+10FFFF", "\xf4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        {"five-byte lead", "\xf8\x88\x80\x80\x80", kFffd + kFffd + kFffd + kFffd + kFffd},
        {"four bytes cut short", "\xf0\x9f\x98", kFffd + kFffd + kFffd},
        {"valid four bytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"valid two bytes", "\xc3\xa9", "\xc3\xa9"},
    };
    std::string input, out, err;
    int n = 0;
    for (const auto& c : cases) {
        input += c.line + "\n";
        out += "\t" + c.line + "\t\t\t\t\t\t\n";
        err += "ligne " + std::to_string(++n) + " : '" + c.quoted + "' n'est pas une valeur flottante correcte.\n";
    }
    PieceSource in(input, {64});
    StringSink gotOut, gotErr;
    const auto r = Run(in, gotOut, gotErr);
    EXPECT_EQ(gotOut.data, out);
    const std::vector<std::string> errLines = Split(gotErr.data, '\n'), expected = Split(err, '\n');
    ASSERT_EQ(errLines.size(), expected.size());
    for (std::size_t i = 0; i + 1 < expected.size(); ++i)
        EXPECT_EQ(errLines[i], expected[i]) << cases[i].what;
    EXPECT_EQ(r.failed, std::size(cases));
}

TEST_P(StreamInProcess, AMessageLongerThanTheOutputBufferIsWrittenWhole)
{
    // A constant's text is bounded by nothing: each line's message quotes all of its
    // 200,000 characters, more than the error output's buffer holds.
    const std::u16string year(200000, u'x');
    vconvert::StreamOptions options;
    options.unit = core::Unit::LightYear;
    options.constants[2] = year;
    options.workers = workers();
    PieceSource in("1\n2\n", {64});
    StringSink out, err;
    const auto r = vconvert::ConvertStream(options, in, out, err);
    const std::string message = "'" + std::string(200000, 'x') + "' n'est pas une valeur flottante correcte.\n";
    EXPECT_EQ(out.data, "\t1\t\t\t\t\t\t\n\t2\t\t\t\t\t\t\n");
    EXPECT_TRUE(err.data == "ligne 1 : " + message + "ligne 2 : " + message) << err.data.size() << " bytes";
    EXPECT_EQ(r.failed, 2u);
    EXPECT_EQ(r.status, 1);
}

TEST_P(StreamInProcess, NoLineIsConvertedAfterTheOutputFails)
{
    // Failing lines, all in reach of one read. With an output that takes everything, the
    // first write carries the lines done so far; with one that refuses every write, the
    // run stops at that same line: nothing converted, no message, after it.
    std::string input;
    for (int i = 0; i < 30000; ++i)
        input += "x\n";
    class Recording : public StringSink {
    public:
        std::vector<std::string> writes;
        bool Write(const char* d, std::size_t n) override
        {
            writes.emplace_back(d, n);
            return StringSink::Write(d, n);
        }
    };
    PieceSource all(input, {std::size_t(-1)});
    Recording taken;
    StringSink takenErr;
    Run(all, taken, takenErr);
    ASSERT_GT(taken.writes.size(), 1u);
    const auto firstWrite = std::uint64_t(std::count(taken.writes[0].begin(), taken.writes[0].end(), '\n'));
    ASSERT_LT(firstWrite, 30000u);

    PieceSource in(input, {std::size_t(-1)});
    StringSink out, err;
    out.room = 0;
    const auto r = Run(in, out, err);
    EXPECT_EQ(r.lines, firstWrite);
    EXPECT_EQ(r.failed, firstWrite);
    EXPECT_EQ(r.status, 1);
    EXPECT_LE(in.reads, workers() == 1 ? 1 : 2) << "more than the input and its end read";
    const std::size_t next = takenErr.data.find("ligne " + std::to_string(firstWrite + 1) + " : ");
    ASSERT_NE(next, std::string::npos);
    EXPECT_TRUE(err.data == takenErr.data.substr(0, next) + vconvert::IoFailureMessage(ENOSPC, true));
}

TEST_P(StreamInProcess, AHugeLineIsNeverHeldWhole)
{
    // 64 MiB without an LF, handed out as it is read: the run holds a fixed buffer, and
    // the line after it converts.
    class Endless : public vconvert::Source {
    public:
        std::size_t left = std::size_t{64} << 20;
        bool tail = false;
        long Read(char* out, std::size_t size) override
        {
            if (left == 0) {
                if (tail)
                    return 0;
                tail = true;
                std::memcpy(out, "\n1\n", 3);
                return 3;
            }
            const std::size_t n = std::min(size, left);
            std::memset(out, '5', n);
            left -= n;
            return static_cast<long>(n);
        }
    } in;
    StringSink out, err;
    const auto r = Run(in, out, err);
    EXPECT_EQ(out.data, "\t\t\t\t\t\t\t\n0,306644365258284\t1\t365,25\t8766\t525960\t31557600\t63250\t9460731,798\n");
    EXPECT_EQ(err.data, "ligne 1" + kTooLong);
    EXPECT_EQ(r.status, 1);
}

TEST(StreamInProcess, FlushedBeforeEachWaitForInput)
{
    // One line per read: before each read, the header and every line read so far are out.
    PieceSource in("1\n2\n3\n", {2});
    StringSink out, err;
    std::vector<std::string> seen;
    in.beforeRead = [&] { seen.push_back(out.data); };
    RunStream(in, out, err, true);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "pc\ta-l\tj-l\th-l\tmin-l\ts-l\tua\tMkm\n");
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ(std::count(seen[i].begin(), seen[i].end(), '\n'), static_cast<long>(i) + 1) << "before read " << i + 1;
}

TEST_P(StreamInProcess, ReadAndWriteFailures)
{
    struct Case {
        const char* what;
        int readError;
        std::size_t room;
        int writeError;
        std::string err; // after the lines' own messages
        bool readerGone;
    };
    const Case cases[] = {
        {"full disk", 0, 10, ENOSPC, "vantorel-convert : erreur d'écriture : plus de place sur le périphérique\n", false},
        {"reader gone", 0, 10, EPIPE, "", true},
        {"input error", EIO, std::string::npos, 0, "vantorel-convert : erreur de lecture : erreur d'entrée-sortie\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string input;
        for (int i = 0; i < 100000; ++i)
            input += "1\n";
        PieceSource in(input, {4096});
        in.failWith = c.readError;
        StringSink out, err;
        out.room = c.room;
        out.failWith = c.writeError;
        const auto r = Run(in, out, err);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(err.data, c.err);
        EXPECT_EQ(r.readerGone, c.readerGone);
        if (c.writeError) // the run stops at the failed write instead of reading on (49 reads)
            EXPECT_LE(in.reads, workers() == 1 ? 2 : 2 * static_cast<int>(workers()) + 4);
        else
            EXPECT_EQ(r.lines, 100000u);
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, StreamInProcess, ::testing::Values(std::size_t{1}, std::size_t{4}),
                         [](const ::testing::TestParamInfo<std::size_t>& info) { return "j" + std::to_string(info.param); });

// A sink that other threads may watch while the run writes into it.
class WatchedSink : public vconvert::Sink {
public:
    bool Write(const char* d, std::size_t n) override
    {
        const std::lock_guard lock(m_mutex);
        m_data.append(d, n);
        m_changed.notify_all();
        return true;
    }
    // Waits at most ten seconds for the given number of LFs.
    bool WaitForLines(long lines)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return std::count(m_data.begin(), m_data.end(), '\n') >= lines; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_data;
};

TEST(StreamWorkersInProcess, EachResultShowsBeforeMoreInputIsRead)
{
    // A line at a time, each read after the first waiting until the lines before it are
    // out: with workers converting, no result waits for the input that follows it.
    PieceSource in("1\n2\n3\n4\n", {2});
    WatchedSink out;
    StringSink err;
    std::vector<bool> shown;
    in.beforeRead = [&] { shown.push_back(out.WaitForLines(static_cast<long>(shown.size()) + 1)); };
    const auto r = RunStream(in, out, err, true, 3);
    EXPECT_EQ(r.lines, 4u);
    ASSERT_EQ(shown.size(), 5u);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(shown[i]) << "before read " << i + 1;
}

// Part one alone: the cutter's blocks, their numbers and their bounds.
TEST(StreamLineCutter, BlocksOfWholeLinesNumberedInOrder)
{
    const std::string tooLong(5000, '9'), tooLongCrlf = std::string(4096, ' ') + "\r\r";
    const struct {
        const char* what;
        std::string input;
        std::vector<std::size_t> pieces;
        std::size_t budget, lineCost;
        std::vector<std::string> blocks; // each block's text
    } cases[] = {
        {"all the lines of a read in one block", "1\n22\n\n333", {64}, 1 << 20, 10, {"1\n22\n\n", "333"}},
        {"what each read completes", "1\n22\n\n333", {2}, 1 << 20, 10, {"1\n", "22\n\n", "333"}},
        {"the budget ends a block: 4 a byte and 10 a line", "1\n22\n333\n4444\n", {64}, 40, 10, {"1\n22\n", "333\n", "4444\n"}},
        {"a line past the budget alone",
         "1\n" + std::string(100, '5') + "\n2\n",
         {1000},
         40,
         10,
         {"1\n", std::string(100, '5') + "\n", "2\n"}},
        {"CR LF and a lone CR stay in the text", "1\r\n2\r3\r", {64}, 1 << 20, 10, {"1\r\n", "2\r3\r"}},
        {"a line too long to hold stands as its first limit + 2 bytes",
         "1\n" + tooLong + "\n2\n",
         {7},
         1 << 20,
         10,
         {"1\n", std::string(4098, '9') + "\n2\n"}},
        {"... its CR too, with or without an LF after",
         tooLongCrlf + "\n" + tooLongCrlf,
         {4096},
         1 << 20,
         10,
         {tooLongCrlf.substr(0, 4098) + "\n", tooLongCrlf.substr(0, 4098)}},
        {"nothing", "", {64}, 1 << 20, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PieceSource in(c.input, c.pieces);
        vconvert::LineCutter cutter(in, vconvert::kLineLimit, c.budget, c.lineCost);
        std::vector<std::string> blocks;
        std::uint64_t next = 1;
        for (vconvert::Block b; cutter.Next(b);) {
            blocks.emplace_back(b.text);
            EXPECT_EQ(b.firstLine, next);
            const auto lfs = static_cast<std::uint32_t>(std::count(b.text.begin(), b.text.end(), '\n'));
            EXPECT_EQ(b.lines, b.text.back() == '\n' ? lfs : lfs + 1);
            next += b.lines;
        }
        EXPECT_TRUE(blocks == c.blocks) << blocks.size() << " blocks, the first of " << (blocks.empty() ? 0 : blocks[0].size())
                                        << " bytes";
        EXPECT_EQ(cutter.Error(), 0);
    }
}

TEST(StreamLineCutter, AReadErrorEndsTheBlocksAfterTheWholeLines)
{
    PieceSource in("1\n2\n3", {4});
    in.failWith = EIO;
    vconvert::LineCutter cutter(in, vconvert::kLineLimit, 1 << 20, 10);
    vconvert::Block b;
    ASSERT_TRUE(cutter.Next(b));
    EXPECT_EQ(b.text, "1\n2\n");
    EXPECT_FALSE(cutter.Next(b)) << "the partial line 3 is not a line";
    EXPECT_EQ(cutter.Error(), EIO);
}

// Part two alone: a block converts as its lines would, numbered from its first line.
TEST(StreamBlockConverter, ABlockAnywhereInTheInput)
{
    vconvert::StreamOptions options;
    options.unit = core::Unit::LightYear;
    vconvert::BlockConverter converter(options);
    vconvert::BlockOutput o;
    const std::string tooLong(4098, '9');
    converter.Convert({"1\r\nabc\n\n" + tooLong + "\r\n2\r", 999999999999, 5}, o);
    EXPECT_EQ(o.out.View(),
              "0,306644365258284\t1\t365,25\t8766\t525960\t31557600\t63250\t9460731,798\n"
              "\tabc\t\t\t\t\t\t\n"
              "\t\t\t\t\t\t\t\n"
              "\t\t\t\t\t\t\t\n"
              "\t2\r\t\t\t\t\t\t\n");
    EXPECT_EQ(o.err.View(),
              "ligne 1000000000000 : 'abc' n'est pas une valeur flottante correcte.\n"
              "ligne 1000000000001 : '' n'est pas une valeur flottante correcte.\n"
              "ligne 1000000000002 : ligne trop longue (plus de 4096 octets).\n"
              "ligne 1000000000003 : '2\r' n'est pas une valeur flottante correcte.\n");
    EXPECT_EQ(o.lines, 5u);
    EXPECT_EQ(o.failed, 4u);

    // The same converter and output again: nothing of the block before is left.
    converter.Convert({"2,5\n", 1, 1}, o);
    EXPECT_EQ(o.out.View(), "0,766610913145711\t2,5\t913,125\t21915\t1314900\t78894000\t158125\t23651829,495\n");
    EXPECT_EQ(o.err.View(), "");
    EXPECT_EQ(o.failed, 0u);
}

TEST(StreamBlockConverter, ALineNeverAddsMoreThanItsCost)
{
    // The cutter's budget rests on it: the worst lines, against the cost the converter names.
    vconvert::StreamOptions options;
    options.unit = core::Unit::Mkm;
    options.separator = u'\u066B'; // two bytes in UTF-8
    const std::u16string longConstant(3000, u'\u00e9');
    options.constants[static_cast<int>(core::Constant::SpeedOfLight)] = longConstant;
    for (const std::string& line :
         {std::string(4096, '\xff'), "1E-4940"s, "1,23456789012345E4931"s, ""s, std::string(4097, '1')}) {
        for (const bool badConstant : {false, true}) {
            vconvert::StreamOptions o = options;
            if (!badConstant)
                o.constants[static_cast<int>(core::Constant::SpeedOfLight)] = u"299792\u066B5";
            vconvert::BlockConverter converter(o);
            vconvert::BlockOutput out;
            converter.Convert({line + "\n", 1, 1}, out);
            EXPECT_LE(out.out.View().size() + out.err.View().size(), 4 * line.size() + converter.LineCost())
                << line.substr(0, 30) << (badConstant ? " with a bad constant" : "");
        }
    }
}

// Part three alone: blocks handed in out of order, from several threads, come out in order.
TEST(StreamOrderedWriter, WritesInTheOrderCutWhateverOrderTheyCome)
{
    constexpr int kBlocks = 200;
    std::vector<vconvert::BlockOutput> outputs(kBlocks);
    std::string expectedOut, expectedErr;
    for (int i = 0; i < kBlocks; ++i) {
        const std::string line = std::to_string(i) + "\n";
        outputs[static_cast<std::size_t>(i)].out.Append(line);
        outputs[static_cast<std::size_t>(i)].err.Append("e" + line);
        outputs[static_cast<std::size_t>(i)].lines = 1;
        outputs[static_cast<std::size_t>(i)].failed = i % 2;
        expectedOut += line;
        expectedErr += "e" + line;
    }
    for (const bool failing : {false, true})
        for (const bool served : {false, true}) {
            SCOPED_TRACE(failing ? "the output fails at block 37" : "the output takes everything");
            SCOPED_TRACE(served ? "a thread serving" : "the threads handing in write");
            StringSink out, err;
            if (failing)
                out.room = 101; // blocks 0 to 9 take two bytes each, the next three: block 37 fails
            vconvert::OrderedWriter writer(out, err, kBlocks);
            std::mutex mutex;
            std::vector<int> done(kBlocks, 0);
            writer.done = [&](std::uint64_t sequence) {
                const std::lock_guard lock(mutex);
                ++done[sequence];
            };
            std::thread serving;
            if (served)
                serving = std::thread([&] { writer.Serve(); });
            // Each of four threads hands in every fourth block, from the last down.
            std::vector<std::thread> threads;
            for (int t = 0; t < 4; ++t)
                threads.emplace_back([&, t] {
                    for (int i = kBlocks - 1 - t; i >= 0; i -= 4)
                        writer.Put(static_cast<std::uint64_t>(i), outputs[static_cast<std::size_t>(i)]);
                });
            for (std::thread& t : threads)
                t.join();
            if (served) {
                writer.Close();
                serving.join();
            }
            EXPECT_EQ(done, std::vector<int>(kBlocks, 1)) << "each block given back once";
            if (!failing) {
                EXPECT_EQ(out.data, expectedOut);
                EXPECT_EQ(err.data, expectedErr);
                EXPECT_EQ(writer.Lines(), std::uint64_t{kBlocks});
                EXPECT_EQ(writer.FailedLines(), std::uint64_t{kBlocks / 2});
                EXPECT_FALSE(writer.Failed());
            } else {
                // The block whose lines could not be written still has its messages out; none after it.
                const std::size_t blocks = writer.Lines();
                EXPECT_TRUE(writer.Failed());
                EXPECT_EQ(writer.Error(), ENOSPC);
                EXPECT_EQ(out.data, expectedOut.substr(0, out.data.size()));
                EXPECT_EQ(std::count(out.data.begin(), out.data.end(), '\n'), static_cast<long>(blocks) - 1);
                EXPECT_EQ(std::count(err.data.begin(), err.data.end(), '\n'), static_cast<long>(blocks));
                EXPECT_EQ(err.data, expectedErr.substr(0, err.data.size()));
            }
        }
}

// The process: a result shows while its producer still writes; | head ends it quietly;
// /dev/full and a directory as input fail with French messages.
TEST(StreamProcess, EachResultShowsAsSoonAsItsLineArrives)
{
    SKIP_WITHOUT_CHILD_PROCESSES();
    // On one worker, on four, and on as many as there are processors.
    for (const QStringList& workers :
         {QStringList{QStringLiteral("-j1")}, QStringList{QStringLiteral("-j"), QStringLiteral("4")}, QStringList{}}) {
        SCOPED_TRACE(workers.join(u' ').toStdString());
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(VANTOREL_CONVERT),
                workers + QStringList{QStringLiteral("--"), QStringLiteral("-"), QStringLiteral("a-l")});
        ASSERT_TRUE(p.waitForStarted(10000));
        for (const char* line : {"1\n", "2,5\n"}) {
            p.write(line);
            QByteArray got;
            while (!got.endsWith('\n') && p.waitForReadyRead(20000))
                got += p.readAllStandardOutput();
            EXPECT_TRUE(got.startsWith(line[0] == '1' ? "0,306644365258284\t1\t" : "0,76661091314571")) << got.toStdString();
        }
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0);
    }
}

TEST(StreamProcess, AFailedWriteEndsTheRunWithoutWaitingForInput)
{
    // The input stays open and silent after its first line; the output is a full disk.
    SKIP_WITHOUT_CHILD_PROCESSES();
    for (const char* workers : {"1", "4"}) {
        SCOPED_TRACE(workers);
        QProcess p;
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(VANTOREL_CONVERT),
                {QStringLiteral("-j"), QString::fromLatin1(workers), QStringLiteral("-"), QStringLiteral("pc")});
        ASSERT_TRUE(p.waitForStarted(10000));
        p.write("1\n");
        EXPECT_TRUE(p.waitForFinished(20000)) << "still waiting for input";
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_EQ(p.readAllStandardError().toStdString(),
                  "vantorel-convert : erreur d'écriture : plus de place sur le périphérique\n");
        p.kill();
        p.waitForFinished(10000);
    }
}

TEST(StreamProcess, OutputAndInputFailures)
{
    SKIP_WITHOUT_CHILD_PROCESSES();
    struct Case {
        const char* what;
        const char* shell;
        const char* err;
        int status;
    };
    // The shell's status is the last command's: head's for the first two. The input is a
    // file, so that only the converter sees its reader go.
    const Case cases[] = {
        {"reader gone",
         "f=$(mktemp); yes 1 | head -n 300000 >\"$f\"; \"$0\" - pc <\"$f\" | head -n 1 >/dev/null; s=$?; rm \"$f\"; exit $s", "",
         0},
        {"reader gone, SIGPIPE ignored",
         "f=$(mktemp); yes 1 | head -n 300000 >\"$f\"; trap '' PIPE; \"$0\" - pc <\"$f\" | head -n 1 >/dev/null; s=$?; rm "
         "\"$f\"; exit $s",
         "", 0},
        {"full disk", "printf '1\\n2\\n' | \"$0\" - pc >/dev/full",
         "vantorel-convert : erreur d'écriture : plus de place sur le périphérique\n", 1},
        {"a folder as input", "\"$0\" - pc </", "vantorel-convert : erreur de lecture : c'est un dossier\n", 1},
    };
    for (const Case& c : cases) {
        for (const char* workers : {"-j1", "-j4"}) {
            SCOPED_TRACE(std::string(c.what) + " " + workers);
            QProcess p;
            p.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     QString::fromUtf8(c.shell).replace(QStringLiteral("\"$0\""),
                                                        QStringLiteral("\"$0\" ") + QString::fromLatin1(workers)),
                     QStringLiteral(VANTOREL_CONVERT)});
            ASSERT_TRUE(p.waitForFinished(60000));
            EXPECT_EQ(p.readAllStandardError().toStdString(), c.err);
            EXPECT_EQ(p.exitCode(), c.status);
        }
    }
}

} // namespace
