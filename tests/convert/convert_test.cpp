// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// vantorel-convert as a process: the command lines that the window's tests type into the
// real form, here as streams; wrong uses, --help / --version, the defaults in each locale
// and write failures.
#include "case_name.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "child_processes.h"
#include "converter_run.h"
#include "qtprint.h"

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace {
using namespace convtest;

// The same command lines as streams: the values of the cases that share settings,
// constants and unit, one per line, give line for line the one-value outputs, on one
// worker and on several.
TEST(StreamOfTheTable, EachLineAsItsOneValueCommandLine)
{
    std::map<std::string, std::vector<const WindowCase*>> groups;
    for (const WindowCase& c : kWindowCases) {
        std::string key = std::to_string(c.unit) + '|' + (c.separateForm ? "s|" : "=|");
        for (const Env& e : c.env)
            key += std::string(e.variable) + '=' + e.value + '|';
        for (const auto& [index, text] : c.constants)
            key += std::to_string(index) + '=' + text + '|';
        groups[key].push_back(&c);
    }
    for (const auto& [key, cases] : groups) {
        SCOPED_TRACE(key);
        const WindowCase& first = *cases.front();
        std::vector<convtest::Setting> settings;
        for (const Env& e : first.env)
            settings.push_back({e.variable, e.value});
        std::vector<std::string> constants;
        for (const auto& [index, text] : first.constants) {
            if (first.separateForm)
                constants.insert(constants.end(), {kConstantOptions[index], text});
            else
                constants.push_back(std::string(kConstantOptions[index]) + '=' + text);
        }
        std::string input, expectedOut, expectedErr;
        int expectedStatus = 0, line = 0;
        for (const WindowCase* c : cases) {
            input += std::string(c->value) + '\n';
            ++line;
            std::vector<std::string> args = constants;
            args.insert(args.end(), {"--", c->value, kLabels[c->unit]});
            const convtest::RawOutcome one = convtest::RunRaw(args, settings);
            if (one.status != 0) {
                ASSERT_EQ(one.status, 1);
                for (int u = 0; u < 8; ++u)
                    expectedOut += (u == c->unit ? std::string(c->value) : std::string()) + (u < 7 ? '\t' : '\n');
                expectedErr += "ligne " + std::to_string(line) + " : " + one.err;
                expectedStatus = 1;
                continue;
            }
            std::istringstream rows(one.out);
            std::string row;
            for (int u = 0; std::getline(rows, row); ++u)
                expectedOut += row.substr(row.find('\t') + 1) + (u < 7 ? '\t' : '\n');
        }
        // On one worker, then on several: the same bytes.
        std::vector<std::string> args = constants;
        args.insert(args.begin(), {"-j", "1"});
        args.insert(args.end(), {"-", kLabels[first.unit]});
        for (const char* workers : {"1", "2", "8"}) {
            args[1] = workers;
            const convtest::RawOutcome stream = convtest::RunRaw(args, settings, input);
            EXPECT_EQ(stream.out, expectedOut) << "-j " << workers;
            EXPECT_EQ(stream.err, expectedErr) << "-j " << workers;
            EXPECT_EQ(stream.status, expectedStatus) << "-j " << workers;
        }
    }
}

class Use : public ::testing::TestWithParam<UseCase> { };

TEST_P(Use, StatusAndTexts)
{
    SKIP_WITHOUT_CHILD_PROCESSES();
    const UseCase& c = GetParam();
    QStringList args;
    for (const std::string& a : c.args)
        args << QString::fromStdString(a);
    const Outcome r = runConverter(args, kFrench);
    EXPECT_EQ(r.status, c.status);
    if (args.contains(QStringLiteral("--help")) && c.status == 0)
        EXPECT_EQ(r.out.section(u'\n', 0, 0) + u'\n', QString::fromStdString(c.out));
    else
        EXPECT_EQ(r.out, QString::fromStdString(c.out));
    EXPECT_EQ(r.err, QString::fromStdString(c.err));
}

INSTANTIATE_TEST_SUITE_P(WrongUses, Use, ::testing::ValuesIn(kUseCases), fixture::NamedByWhat());

TEST(ConvertHelp, NamesEveryUnitAndOption)
{
    SKIP_WITHOUT_CHILD_PROCESSES();
    const Outcome r = runConverter({QStringLiteral("--help")}, kFrench);
    ASSERT_EQ(r.status, 0);
    // Only a substring search, which a short label could also satisfy inside a longer word; the
    // next test looks for the complete line of each unit.
    for (const char* label : kLabels)
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(label))) << label;
    for (const char* option : kConstantOptions)
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(option) + QStringLiteral("=TEXTE"))) << option;
    for (const char* variable : kLocaleVariables)
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(variable))) << variable;
}

TEST(ConvertHelp, ExplainsEachUnitAndFitsEightyColumns)
{
    SKIP_WITHOUT_CHILD_PROCESSES();
    const Outcome r = runConverter({QStringLiteral("--help")}, kFrench);
    ASSERT_EQ(r.status, 0);
    // In the order of kLabels, because the loop reads both arrays with the same index.
    const char* const names[] = {"parsecs",         "années-lumière",   "jours-lumière",        "heures-lumière",
                                 "minutes-lumière", "secondes-lumière", "unités astronomiques", "millions de kilomètres"};
    const QStringList lines = r.out.split(u'\n');
    for (int u = 0; u < 8; ++u) {
        // The width -6 pads the label on its right to six characters. "pc" becomes two spaces,
        // "pc", five spaces and "parsecs", so the names line up in one column.
        const QString entry = QStringLiteral("  %1 ").arg(QString::fromLatin1(kLabels[u]), -6) + QString::fromUtf8(names[u]);
        EXPECT_TRUE(lines.contains(entry)) << entry.toStdString();
    }
    // size() counts UTF-16 units, so an accented letter counts once, where UTF-8 bytes would count
    // it twice. The longest line allowed has 79.
    for (const QString& line : lines)
        EXPECT_LT(line.size(), 80) << line.toStdString(); // all of them single-column characters
}

// `vantorel-convert 1 a-l` with no constant given, in a comma, a full-stop and an
// Arabic-separator locale: the defaults read in each.
TEST(ConvertDefaults, ReadInEveryLocale)
{
    SKIP_WITHOUT_CHILD_PROCESSES();
    // The rows differ in the decimal separator alone: digits stay Western and no thousands are
    // grouped. The numbers follow from the year: 365.25 days × 24 = 8766 hours, × 60 = 525960
    // minutes, × 60 = 31557600 seconds.
    const struct {
        const char* locale;
        const char* out;
    } cases[] = {
        {"fr_FR.UTF-8",
         "pc\t0,306644365258284\na-l\t1\nj-l\t365,25\nh-l\t8766\nmin-l\t525960\ns-l\t31557600\nua\t63250\nMkm\t9460731,798\n"},
        {"en_US.UTF-8",
         "pc\t0.306644365258284\na-l\t1\nj-l\t365.25\nh-l\t8766\nmin-l\t525960\ns-l\t31557600\nua\t63250\nMkm\t9460731.798\n"},
        {"ar_EG.UTF-8",
         "pc\t0٫306644365258284\na-l\t1\nj-l\t365٫25\nh-l\t8766\nmin-l\t525960\ns-l\t31557600\nua\t63250\nMkm\t9460731٫798\n"},
    };
    for (const auto& c : cases) {
        // LC_ALL takes precedence over the other locale variables, so the machine's own settings
        // do not change the result.
        const Outcome r = runConverter({QStringLiteral("1"), QStringLiteral("a-l")}, {{"LC_ALL", c.locale}});
        EXPECT_EQ(r.status, 0) << c.locale;
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.locale;
        EXPECT_EQ(r.err, QString()) << c.locale;
    }
}

// A result that cannot be written is a failure, told in French: the C library's own
// texts would be English here.
TEST(ConvertOutput, WriteFailuresAreInFrench)
{
    SKIP_WITHOUT_CHILD_PROCESSES();
    // /dev/full opens normally but refuses each write for lack of space; ">&-" starts the program
    // with no standard output at all.
    const struct {
        const char* what;
        const char* redirect;
        const char* cause;
    } cases[] = {
        {"full disk", ">/dev/full", "plus de place sur le périphérique"},
        {"closed output", ">&-", "sortie standard fermée"},
    };
    for (const auto& c : cases) {
        QProcess p;
        // The argument after the script becomes "$0", here the converter's path, quoted so that
        // spaces in it do no harm. exec puts the converter in the shell's place, so the exit code
        // read below is its own.
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("LC_ALL=fr_FR.UTF-8 exec \"$0\" 1 pc ") + QString::fromLatin1(c.redirect),
                 QStringLiteral(VANTOREL_CONVERT)});
        ASSERT_TRUE(p.waitForFinished(20000)) << c.what;
        EXPECT_EQ(p.exitCode(), 1) << c.what;
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
                  QStringLiteral("vantorel-convert : erreur d'écriture : ") + QString::fromUtf8(c.cause) + u'\n')
            << c.what;
    }
}

// A locale name outside the table needs the module that the converter looks for beside
// itself: a copy of the program in a scratch tree meets each case without a seam in the
// program. Missing, or loaded without its entry point: a message, status 1 and nothing
// on standard output, as the help says; the real module in the same place converts as
// the program in the build tree does.
TEST(ConvertLocaleModule, MissingOrWithoutItsEntryPointFails)
{
    SKIP_WITHOUT_FOREIGN_PROGRAMS();
    // The start shared by both failure messages; it stops inside the parenthesis, and each row
    // adds its cause and the closing part.
    const std::string unreadable = "vantorel-convert : réglages régionaux « en_XX » illisibles (module vantorel-locale.so ";
    const struct {
        const char* what;
        const char* module; // copied in as vantorel-locale.so; none when null
        std::string err; // empty: converts
    } cases[] = {
        {"no module", nullptr, unreadable + "introuvable)\n"},
        {"a module without its entry point", VANTOREL_MODULE_WITHOUT_ENTRY,
         unreadable + "sans la fonction vantorel_decimal_separator)\n"},
        {"the real module", VANTOREL_LOCALE_MODULE, ""},
    };
    const std::vector<convtest::Setting> outside = {{"LC_ALL", "en_XX"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each case, removed at the end of the iteration, so a module copied for
        // one case cannot be found by the next.
        QTemporaryDir dir;
        // bin and lib are siblings, so the module directory lies at ../lib/vantorel/modules from
        // the program.
        const QString modules = dir.filePath(QStringLiteral("lib/vantorel/modules"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))) && QDir().mkpath(modules));
        const QString program = dir.filePath(QStringLiteral("bin/vantorel-convert"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOREL_CONVERT), program));
        if (c.module) {
            // Whatever the source file is called, the copy takes the name that the converter looks
            // for.
            ASSERT_TRUE(QFile::copy(QString::fromUtf8(c.module), modules + QStringLiteral("/vantorel-locale.so")));
        }
        // The one-value form and the stream form in turn; the stream gets the same 1.5 as its only
        // input line.
        for (const char* value : {"1.5", "-"}) {
            SCOPED_TRACE(value);
            const std::string input = std::string(value) == "-" ? "1.5\n" : "";
            const convtest::RawOutcome r = convtest::RunRaw({value, "a-l"}, outside, input, program.toStdString());
            if (c.err.empty()) {
                // Without a program argument RunRaw starts the one in the build tree, whose output
                // is the reference. Its status is checked first, or two runs failing alike would
                // pass as equal.
                const convtest::RawOutcome built = convtest::RunRaw({value, "a-l"}, outside, input);
                ASSERT_EQ(built.status, 0);
                EXPECT_EQ(r.status, 0);
                EXPECT_EQ(r.out, built.out);
                EXPECT_EQ(r.err, "");
            } else {
                EXPECT_EQ(r.status, 1);
                EXPECT_EQ(r.out, "");
                // The same text for both forms: the stream's message has no "ligne 1 : " in front,
                // as the failure belongs to the run and not to a line.
                EXPECT_EQ(r.err, c.err);
            }
        }
    }
}
} // namespace
