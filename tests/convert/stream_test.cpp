// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The stream form of vantorel-convert. Every stream case is checked line by line against
// the one-value form run on that line alone: same texts, same message with its line
// number, nothing lost or shifted. Then, in-process, what a process can hardly show:
// input cut anywhere, flushing before a wait, and read and write failures.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "case_name.h"
#include "child_processes.h"
#include "converter_run.h"
#include "stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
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

void ExpectSameAsOneValueForm(const std::vector<std::string>& constants, const std::vector<Setting>& settings,
                              const std::string& input, int unit, bool header = false)
{
    std::vector<std::string> args = constants;
    if (header)
        args.push_back("--entete");
    args.insert(args.end(), {"-", kLabels[unit]});
    const RawOutcome r = RunRaw(args, settings, input);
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

struct StreamCase {
    const char* what;
    std::vector<Setting> settings;
    std::vector<std::string> constants;
    bool header;
    std::string input;
    int unit;
};

class StreamForm : public ::testing::TestWithParam<StreamCase> { };

TEST_P(StreamForm, EachLineAsTheOneValueFormGivesIt)
{
    const StreamCase& c = GetParam();
    SCOPED_TRACE(c.what);
    ExpectSameAsOneValueForm(c.constants, c.settings, c.input, c.unit, c.header);
}

const std::string kSpaces4095(4095, ' ');

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamForm,
    ::testing::Values(
        StreamCase{"CRLF line ends", kFrench, {}, false, "1\r\n2,5\r\n-3E2\r\n\r\n 4 \r\n", 1},
        StreamCase{"empty lines", kFrench, {}, false, "\n1\n\n\n2\n\n", 0},
        StreamCase{"failing lines in the middle",
                   kFrench,
                   {},
                   false,
                   "1\nabc\n1E4930\n-\n 2 \n1.5\n,\n1,5,\n+\n1E5000\n\xff\x31\ncafé\n\t1\n1\r2\n3\n",
                   0},
        StreamCase{"a last line without LF", kFrench, {}, false, "1\n2,5", 2},
        StreamCase{"a CR without LF stays in the value", kFrench, {}, false, "1\n2\r", 3},
        StreamCase{"one line, no LF", kFrench, {}, false, "7", 7}, StreamCase{"nothing at all", kFrench, {}, false, "", 5},
        StreamCase{"lines at and past the limit",
                   kFrench,
                   {},
                   false,
                   kSpaces4095 + "7\n" + kSpaces4095 + "7\r\n" + kSpaces4095 + " 7\n1\n" + std::string(200000, '9') + "\n2\n"
                       + std::string(70000, '8'),
                   6},
        StreamCase{"the header line", kFrench, {}, true, "1\nabc\n", 4},
        StreamCase{"the header line on no input", kFrench, {}, true, "", 4},
        StreamCase{"a bad constant fails every line alike", kFrench, {"--vitesse-lumiere=abc"}, false, "1\n2\n\n3", 0},
        StreamCase{"a bad constant read at the first step", kFrench, {"--vitesse-lumiere", "abc"}, false, "1\n2\n", 7},
        StreamCase{"a bad constant longer than any buffer", kFrench, {"--annee=" + std::string(100000, 'x')}, false, "1\n2\n", 0},
        StreamCase{"a zero constant", kFrench, {"--parsec=0"}, false, "2\n0\n-1\n", 2},
        StreamCase{"a full stop as separator",
                   {{"LC_ALL", "en_US.UTF-8"}},
                   {"--annee=365.25", "--vitesse-lumiere=299792.5"},
                   false,
                   "1.5\n1,5\n-2.5E-3\n",
                   5},
        StreamCase{"a full stop and the comma defaults", {{"LC_ALL", "en_US.UTF-8"}}, {}, false, "1.5\n2\n", 1}),
    fixture::NamedByWhat());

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

vconvert::StreamResult RunStream(vconvert::Source& in, StringSink& out, StringSink& err, bool header = false)
{
    vconvert::StreamOptions options;
    options.unit = core::Unit::LightYear;
    options.header = header;
    return vconvert::ConvertStream(options, in, out, err);
}

TEST(StreamInProcess, TheSameWhereverTheInputIsCut)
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
        const auto expected = RunStream(whole, wholeOut, wholeErr);
        for (const std::vector<std::size_t>& pieces : std::vector<std::vector<std::size_t>>{{1}, {2, 3}, {4095, 1, 7}}) {
            PieceSource cut(input, pieces);
            StringSink out, err;
            const auto got = RunStream(cut, out, err);
            EXPECT_EQ(out.data, wholeOut.data) << "pieces of " << pieces[0];
            EXPECT_EQ(err.data, wholeErr.data);
            EXPECT_EQ(got.lines, expected.lines);
            EXPECT_EQ(got.status, expected.status);
        }
    }
}

TEST(StreamInProcess, TheSameWhenLinesStraddleEachReadOfAWholeChunk)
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
    const auto expected = RunStream(whole, wholeOut, wholeErr);
    ASSERT_GT(expected.lines, 500u);
    ASSERT_GT(expected.failed, 0u);
    for (const std::vector<std::size_t>& pieces :
         std::vector<std::vector<std::size_t>>{{1}, {7}, {65536 + 7}, {65535, 65537, 3}}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << pieces[0]);
        PieceSource cut(input, pieces);
        StringSink out, err;
        const auto got = RunStream(cut, out, err);
        EXPECT_TRUE(out.data == wholeOut.data);
        EXPECT_TRUE(err.data == wholeErr.data);
        EXPECT_EQ(got.lines, expected.lines);
        EXPECT_EQ(got.failed, expected.failed);
        EXPECT_EQ(got.status, expected.status);
    }
}

TEST(StreamInProcess, BytesAsRead)
{
    // A NUL, invalid UTF-8 and a lone CR stay in the unit's column as read; the message
    // quotes the text as the window would show it.
    PieceSource in("1\0002\n\xff\n\r\r\n"s, {64});
    StringSink out, err;
    const auto r = RunStream(in, out, err);
    EXPECT_EQ(out.data, "\t1\0002\t\t\t\t\t\t\n\t\xff\t\t\t\t\t\t\n\t\r\t\t\t\t\t\t\n"s);
    EXPECT_EQ(err.data,
              "ligne 1 : '1\0002' n'est pas une valeur flottante correcte.\n"s
                  + "ligne 2 : '\xef\xbf\xbd' n'est pas une valeur flottante correcte.\n"
                    "ligne 3 : '\r' n'est pas une valeur flottante correcte.\n");
    EXPECT_EQ(r.lines, 3u);
    EXPECT_EQ(r.failed, 3u);
    EXPECT_EQ(r.status, 1);
}

TEST(StreamInProcess, InvalidUtf8IsQuotedAsReplacementCharacters)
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
    const auto r = RunStream(in, gotOut, gotErr);
    EXPECT_EQ(gotOut.data, out);
    const std::vector<std::string> errLines = Split(gotErr.data, '\n'), expected = Split(err, '\n');
    ASSERT_EQ(errLines.size(), expected.size());
    for (std::size_t i = 0; i + 1 < expected.size(); ++i)
        EXPECT_EQ(errLines[i], expected[i]) << cases[i].what;
    EXPECT_EQ(r.failed, std::size(cases));
}

TEST(StreamInProcess, AMessageLongerThanTheOutputBufferIsWrittenWhole)
{
    // A constant's text is bounded by nothing: each line's message quotes all of its
    // 200,000 characters, more than the error output's buffer holds.
    const std::u16string year(200000, u'x');
    vconvert::StreamOptions options;
    options.unit = core::Unit::LightYear;
    options.constants[2] = year;
    PieceSource in("1\n2\n", {64});
    StringSink out, err;
    const auto r = vconvert::ConvertStream(options, in, out, err);
    const std::string message = "'" + std::string(200000, 'x') + "' n'est pas une valeur flottante correcte.\n";
    EXPECT_EQ(out.data, "\t1\t\t\t\t\t\t\n\t2\t\t\t\t\t\t\n");
    EXPECT_TRUE(err.data == "ligne 1 : " + message + "ligne 2 : " + message) << err.data.size() << " bytes";
    EXPECT_EQ(r.failed, 2u);
    EXPECT_EQ(r.status, 1);
}

TEST(StreamInProcess, NoLineIsConvertedAfterTheOutputFails)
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
    RunStream(all, taken, takenErr);
    ASSERT_GT(taken.writes.size(), 1u);
    const auto firstWrite = std::uint64_t(std::count(taken.writes[0].begin(), taken.writes[0].end(), '\n'));
    ASSERT_LT(firstWrite, 30000u);

    PieceSource in(input, {std::size_t(-1)});
    StringSink out, err;
    out.room = 0;
    const auto r = RunStream(in, out, err);
    EXPECT_EQ(r.lines, firstWrite);
    EXPECT_EQ(r.failed, firstWrite);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(in.reads, 1);
    const std::size_t next = takenErr.data.find("ligne " + std::to_string(firstWrite + 1) + " : ");
    ASSERT_NE(next, std::string::npos);
    EXPECT_TRUE(err.data == takenErr.data.substr(0, next) + vconvert::IoFailureMessage(ENOSPC, true));
}

TEST(StreamInProcess, AHugeLineIsNeverHeldWhole)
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
    const auto r = RunStream(in, out, err);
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

TEST(StreamInProcess, ReadAndWriteFailures)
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
        const auto r = RunStream(in, out, err);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(err.data, c.err);
        EXPECT_EQ(r.readerGone, c.readerGone);
        if (c.writeError) // the run stops at the failed write instead of reading on
            EXPECT_LE(in.reads, 2);
        else
            EXPECT_EQ(r.lines, 100000u);
    }
}

// The process: a result shows while its producer still writes; | head ends it quietly;
// /dev/full and a directory as input fail with French messages.
TEST(StreamProcess, EachResultShowsAsSoonAsItsLineArrives)
{
    SKIP_WITHOUT_CHILD_PROCESSES();
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.UTF-8"));
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(VANTOREL_CONVERT), {QStringLiteral("--"), QStringLiteral("-"), QStringLiteral("a-l")});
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
        SCOPED_TRACE(c.what);
        QProcess p;
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(c.shell), QStringLiteral(VANTOREL_CONVERT)});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.readAllStandardError().toStdString(), c.err);
        EXPECT_EQ(p.exitCode(), c.status);
    }
}

} // namespace
