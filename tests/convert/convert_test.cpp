// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// vantorel-convert against the window's own texts: the same command line is typed into
// the real form (offscreen) and run as a process; both give the same eight texts, or the
// error box's text on standard error. Wrong uses and --help / --version have their own table.
#include "case_name.h"
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include "Unit1.h"
#include "application.h"
#include "converter_run.h"
#include "formatsettings.h"
#include "locale_env.h"
#include "qtprint.h"

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace {
const char* const kLocaleVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
const char* const kDistanceEdits[] = {"Edit11", "Edit12", "Edit13", "Edit14", "Edit15", "Edit16", "Edit17", "Edit18"};
const char* const kConstantEdits[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
const char* const kConstantOptions[]
    = {"--vitesse-lumiere", "--jour", "--annee", "--unite-astronomique", "--annee-lumiere", "--parsec"};
const char* const kLabels[] = {"pc", "a-l", "j-l", "h-l", "min-l", "s-l", "ua", "Mkm"};

struct Env {
    const char* variable;
    const char* value;
};

struct Outcome {
    int status = -1;
    QString out, err;
};

Outcome runConverter(const QStringList& args, const std::vector<Env>& env, const QString& stdoutFile = {})
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* v : kLocaleVariables)
        e.remove(QString::fromLatin1(v));
    for (const Env& v : env)
        e.insert(QString::fromLatin1(v.variable), QString::fromUtf8(v.value));
    QProcess p;
    p.setProcessEnvironment(e);
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(stdoutFile);
    p.start(QStringLiteral(VANTOREL_CONVERT), args);
    Outcome r;
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The window, built under the given environment as the application reads it.
class Window {
public:
    explicit Window(const std::vector<Env>& env) : m_env(settings(env))
    {
        plat::LoadFormatSettings();
        m_savedBox = plat::TApplication::MessageBox();
        plat::TApplication::MessageBox() = [this](const QString&, const QString& text) { boxes << text; };
        form = std::make_unique<TForm1>(nullptr);
        form->AfterConstruction();
    }
    ~Window()
    {
        form.reset();
        plat::TApplication::MessageBox() = m_savedBox;
        m_env.reset();
        plat::LoadFormatSettings();
    }
    plat::TEdit* edit(const char* name) const { return form->findChild<plat::TEdit*>(QString::fromLatin1(name)); }

    std::unique_ptr<TForm1> form;
    QStringList boxes;

private:
    static std::vector<std::pair<const char*, const char*>> settings(const std::vector<Env>& env)
    {
        std::vector<std::pair<const char*, const char*>> out;
        for (const Env& v : env)
            out.emplace_back(v.variable, v.value);
        return out;
    }
    std::optional<fixture::LocaleEnv> m_env;
    plat::MessageBoxHook m_savedBox;
};

struct WindowCase {
    const char* what;
    std::vector<Env> env;
    std::vector<std::pair<int, const char*>> constants; // field index 0..5 (Edit1..Edit6), text
    bool separateForm; // "--option TEXT" rather than "--option=TEXT"
    bool dashDash;
    const char* value;
    int unit; // 0..7, pc..Mkm
};

class AgainstTheWindow : public ::testing::TestWithParam<WindowCase> { };

TEST_P(AgainstTheWindow, SameTextsOrSameMessage)
{
    const WindowCase& c = GetParam();
    QStringList args;
    for (const auto& [index, text] : c.constants) {
        if (c.separateForm)
            args << kConstantOptions[index] << QString::fromUtf8(text);
        else
            args << QString::fromLatin1(kConstantOptions[index]) + u'=' + QString::fromUtf8(text);
    }
    if (c.dashDash)
        args << QStringLiteral("--");
    args << QString::fromUtf8(c.value) << kLabels[c.unit];

    QString expectedOut, expectedErr;
    int expectedStatus;
    {
        Window w(c.env);
        // A constant not given is the window's default retyped in the locale's notation
        // (its form text assumes a comma); a given one is typed as it is.
        for (const char* name : kConstantEdits) {
            plat::TEdit* constant = w.edit(name);
            constant->SetText(constant->Text().replace(u',', plat::FormatSettings().DecimalSeparator));
        }
        for (const auto& [index, text] : c.constants)
            w.edit(kConstantEdits[index])->SetText(QString::fromUtf8(text));
        plat::TEdit* source = w.edit(kDistanceEdits[c.unit]);
        source->SetText(QStringLiteral("\x01")); // so that typing the value is a change
        w.boxes.clear();
        source->SetText(QString::fromUtf8(c.value));
        if (w.boxes.isEmpty()) {
            for (int u = 0; u < 8; ++u)
                expectedOut += QString::fromLatin1(kLabels[u]) + u'\t' + w.edit(kDistanceEdits[u])->Text() + u'\n';
            expectedStatus = 0;
        } else {
            ASSERT_EQ(w.boxes.size(), 1);
            expectedErr = w.boxes.front() + u'\n';
            expectedStatus = 1;
        }
    }
    const Outcome r = runConverter(args, c.env);
    SCOPED_TRACE(args.join(u' ').toStdString());
    EXPECT_EQ(r.status, expectedStatus);
    EXPECT_EQ(r.out, expectedOut);
    EXPECT_EQ(r.err, expectedErr);
}

const std::vector<Env> kFrench = {{"LC_ALL", "fr_FR.UTF-8"}};
const std::vector<Env> kEnglish = {{"LC_ALL", "en_US.UTF-8"}};

const std::vector<WindowCase> kWindowCases = {
    // Each source unit.
    WindowCase{"pc", kFrench, {}, false, false, "2,5", 0}, WindowCase{"a-l", kFrench, {}, false, false, "2,5", 1},
    WindowCase{"j-l", kFrench, {}, false, false, "2,5", 2}, WindowCase{"h-l", kFrench, {}, false, false, "1", 3},
    WindowCase{"min-l", kFrench, {}, false, false, "2,5", 4}, WindowCase{"s-l", kFrench, {}, false, false, "2,5", 5},
    WindowCase{"ua", kFrench, {}, false, false, "1", 6}, WindowCase{"Mkm", kFrench, {}, false, false, "2,5E3", 7},
    WindowCase{"source kept as given", kFrench, {}, false, false, " 1,50 ", 1},
    // Full stop as separator, constants given in both forms.
    WindowCase{"full stop, '=' form", kEnglish, {{0, "299792.5"}, {2, "365.25"}}, false, false, "1.5", 7},
    WindowCase{"full stop, separate form", kEnglish, {{0, "299792.5"}, {2, "365.25"}}, true, false, "1.5", 3},
    WindowCase{"full stop, defaults in its notation", kEnglish, {}, false, false, "1", 1},
    WindowCase{"full stop, a given comma constant fails", kEnglish, {{2, "365,25"}}, false, false, "1", 1},
    WindowCase{"full stop, a given comma constant fails late", kEnglish, {{0, "299792,5"}}, false, false, "1.5", 0},
    WindowCase{"comma settings of German", {{"LANG", "de_DE.UTF-8"}}, {}, false, false, "1,5", 0},
    WindowCase{"LANG alone names the locale", {{"LANG", "en_GB.UTF-8"}}, {{2, "365.25"}}, false, false, "1.5", 2},
    WindowCase{"LC_NUMERIC before LANG",
               {{"LANG", "fr_FR.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}},
               {{2, "365.25"}},
               false,
               false,
               "1.5",
               2},
    WindowCase{
        "LC_ALL before LC_NUMERIC", {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}}, {}, false, false, "1,5", 2},
    WindowCase{"C names no locale: French", {{"LC_ALL", "C"}}, {}, false, false, "1,5", 2},
    WindowCase{"C.UTF-8 names no locale: French", {{"LANG", "C.UTF-8"}}, {}, false, false, "1,5", 2},
    WindowCase{"nothing set: French", {}, {}, false, false, "1,5", 2},
    WindowCase{"Arabic separator", {{"LC_ALL", "ar_EG.UTF-8"}}, {{0, "299792٫5"}, {2, "365٫25"}}, false, false, "1٫5", 5},
    WindowCase{"a name outside the table", {{"LC_ALL", "en_XX"}}, {{0, "299792.5"}, {2, "365.25"}}, false, false, "1.5", 5},
    WindowCase{"another name outside the table", {{"LC_ALL", "fr_XX.UTF-8"}}, {}, false, false, "1,5", 5},
    // Constants.
    WindowCase{"every constant given",
               kFrench,
               {{0, "300000"}, {1, "86400,002"}, {2, "365,2422"}, {3, "1"}, {4, "63241,077"}, {5, "206264,806"}},
               false,
               false,
               "1",
               0},
    WindowCase{"every constant given, separate form",
               kFrench,
               {{0, "300000"}, {1, "86400,002"}, {2, "365,2422"}, {3, "1"}, {4, "63241,077"}, {5, "206264,806"}},
               true,
               false,
               "1",
               7},
    WindowCase{"the astronomical unit is never read", kFrench, {{3, "abc"}}, false, false, "1", 6},
    WindowCase{"a constant that starts with '-'", kFrench, {{1, "-86400"}}, true, false, "1", 1},
    // Negative values.
    WindowCase{"negative after --", kFrench, {}, false, true, "-1", 1},
    WindowCase{"negative without --", kFrench, {}, false, false, "-1E-3", 0},
    // Failures.
    WindowCase{"empty value", kFrench, {}, false, false, "", 1},
    // A lone "-" as VALUE is the stream form, where its lines are checked.
    WindowCase{"lone sign", kFrench, {}, false, false, "+", 5},
    WindowCase{"full stop under French settings", kFrench, {}, false, false, "1.5", 1},
    WindowCase{"letters", kFrench, {}, false, false, "été", 2},
    WindowCase{"bad constant late in the steps", kFrench, {{0, "abc"}}, false, false, "1", 0},
    WindowCase{"bad constant at the first step", kFrench, {{0, "abc"}}, false, false, "1", 7},
    WindowCase{"zero division", kFrench, {{5, "0"}}, false, false, "2", 2},
    WindowCase{"zero over zero", kFrench, {{4, "0"}}, false, false, "0", 0},
    WindowCase{"overflow", kFrench, {}, false, false, "1E4930", 0},
    WindowCase{"exponent too large to read", kFrench, {}, false, false, "1E5000", 6}};

INSTANTIATE_TEST_SUITE_P(CommandLines, AgainstTheWindow, ::testing::ValuesIn(kWindowCases), fixture::NamedByWhat());

// The same command lines as streams: the values of the cases that share settings,
// constants and unit, one per line, give line for line the one-value outputs.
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
        std::vector<std::string> args = constants;
        args.insert(args.end(), {"-", kLabels[first.unit]});
        const convtest::RawOutcome stream = convtest::RunRaw(args, settings, input);
        EXPECT_EQ(stream.out, expectedOut);
        EXPECT_EQ(stream.err, expectedErr);
        EXPECT_EQ(stream.status, expectedStatus);
    }
}

const QString kUsage = QStringLiteral("Utilisation : vantorel-convert [OPTIONS] [--] VALEUR UNITÉ\n"
                                      "Saisissez « vantorel-convert --help » pour plus d'informations.\n");

struct UseCase {
    const char* what;
    QStringList args;
    int status;
    QString out; // exact, or the first line for --help
    QString err;
};

class Use : public ::testing::TestWithParam<UseCase> { };

TEST_P(Use, StatusAndTexts)
{
    const UseCase& c = GetParam();
    const Outcome r = runConverter(c.args, kFrench);
    EXPECT_EQ(r.status, c.status);
    if (c.args.contains(QStringLiteral("--help")) && c.status == 0)
        EXPECT_EQ(r.out.section(u'\n', 0, 0) + u'\n', c.out);
    else
        EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    WrongUses, Use,
    ::testing::Values(
        UseCase{"version", {"--version"}, 0, "vantorel-convert 1.0\n", ""},
        UseCase{"help", {"--help"}, 0, "Utilisation : vantorel-convert [OPTIONS] [--] VALEUR UNITÉ\n", ""},
        UseCase{"help wins over what follows",
                {"--help", "--nope"},
                0,
                "Utilisation : vantorel-convert [OPTIONS] [--] VALEUR UNITÉ\n",
                ""},
        UseCase{"unknown unit",
                {"1", "km"},
                2,
                "",
                "vantorel-convert : unité inconnue « km » (pc, a-l, j-l, h-l, min-l, s-l, ua ou Mkm)\n" + kUsage},
        UseCase{"unit labels are exact",
                {"1", "PC"},
                2,
                "",
                "vantorel-convert : unité inconnue « PC » (pc, a-l, j-l, h-l, min-l, s-l, ua ou Mkm)\n" + kUsage},
        UseCase{"unknown option", {"--foo", "1", "pc"}, 2, "", "vantorel-convert : option inconnue « --foo »\n" + kUsage},
        UseCase{"unknown option with a value",
                {"--foo=1", "1", "pc"},
                2,
                "",
                "vantorel-convert : option inconnue « --foo »\n" + kUsage},
        UseCase{"missing option argument",
                {"1", "pc", "--jour"},
                2,
                "",
                "vantorel-convert : l'option « --jour » demande un argument\n" + kUsage},
        UseCase{"argument to --version",
                {"--version=2"},
                2,
                "",
                "vantorel-convert : l'option « --version » ne prend pas d'argument\n" + kUsage},
        UseCase{"no operand", {}, 2, "", "vantorel-convert : il manque la VALEUR et l'UNITÉ\n" + kUsage},
        UseCase{"no unit", {"1"}, 2, "", "vantorel-convert : il manque l'UNITÉ\n" + kUsage},
        UseCase{"options only", {"--parsec=1"}, 2, "", "vantorel-convert : il manque la VALEUR et l'UNITÉ\n" + kUsage},
        UseCase{"too many operands", {"1", "pc", "2"}, 2, "", "vantorel-convert : argument en trop « 2 »\n" + kUsage},
        UseCase{
            "a double dash value is an option", {"--5", "pc"}, 2, "", "vantorel-convert : option inconnue « --5 »\n" + kUsage},
        UseCase{"after -- nothing is an option", {"--", "--5", "pc"}, 1, "", "'--5' n'est pas une valeur flottante correcte.\n"},
        UseCase{"options after the operands", {"2", "j-l", "--parsec", "0"}, 1, "", "Division flottante par zéro.\n"},
        UseCase{"a header needs the stream form",
                {"--entete", "1", "pc"},
                2,
                "",
                "vantorel-convert : l'option « --entete » ne va qu'avec la VALEUR « - »\n" + kUsage},
        UseCase{"argument to --entete",
                {"--entete=1", "-", "pc"},
                2,
                "",
                "vantorel-convert : l'option « --entete » ne prend pas d'argument\n" + kUsage},
        UseCase{"the stream form checks its unit first",
                {"-", "km"},
                2,
                "",
                "vantorel-convert : unité inconnue « km » (pc, a-l, j-l, h-l, min-l, s-l, ua ou Mkm)\n" + kUsage}),
    fixture::NamedByWhat());

TEST(ConvertHelp, NamesEveryUnitAndOption)
{
    const Outcome r = runConverter({QStringLiteral("--help")}, kFrench);
    ASSERT_EQ(r.status, 0);
    for (const char* label : kLabels)
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(label))) << label;
    for (const char* option : kConstantOptions)
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(option) + QStringLiteral("=TEXTE"))) << option;
    for (const char* variable : kLocaleVariables)
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(variable))) << variable;
}

TEST(ConvertHelp, ExplainsEachUnitAndFitsEightyColumns)
{
    const Outcome r = runConverter({QStringLiteral("--help")}, kFrench);
    ASSERT_EQ(r.status, 0);
    const char* const names[] = {"parsecs",         "années-lumière",   "jours-lumière",        "heures-lumière",
                                 "minutes-lumière", "secondes-lumière", "unités astronomiques", "millions de kilomètres"};
    const QStringList lines = r.out.split(u'\n');
    for (int u = 0; u < 8; ++u) {
        const QString entry = QStringLiteral("  %1 ").arg(QString::fromLatin1(kLabels[u]), -6) + QString::fromUtf8(names[u]);
        EXPECT_TRUE(lines.contains(entry)) << entry.toStdString();
    }
    for (const QString& line : lines)
        EXPECT_LT(line.size(), 80) << line.toStdString(); // all of them single-column characters
}

// `vantorel-convert 1 a-l` with no constant given, in a comma, a full-stop and an
// Arabic-separator locale: the defaults read in each.
TEST(ConvertDefaults, ReadInEveryLocale)
{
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
} // namespace
