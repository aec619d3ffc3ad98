// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// vantorel-convert.exe under wine against the Linux build, on the converter's own case
// tables: the one-value command lines, the conversion table, the wrong uses, the stream
// cases, arguments beyond ASCII and failed reads and writes. Same input, same bytes on
// both outputs, same status, for each Windows program named. Both run under the same
// regional settings: the Linux program from its variables, the Windows one from the
// Windows locale that wine makes of LC_ALL.
//   VANTOREL_LINUX_CONVERT    the Linux program
//   VANTOREL_WINDOWS_CONVERT  the Windows programs, separated by ':'
//   VANTOREL_WINE_RUN         tests/windows/wine-run.sh, in a wine session
#include <gtest/gtest.h>

#include "case_name.h"
#include "command_line_cases.h"
#include "conversion_cases.h"
#include "stream_cases.h"
#include "utf16.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace convtest;

enum class Input { Text, Folder, HeldOpen };
enum class Output { Kept, FullDisk, Closed, ReaderGone };

struct Outcome {
    int status = -1; // -1: did not exit within the time allowed, or not normally
    std::string out, err;
    bool operator==(const Outcome&) const = default;
};

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::vector<std::string> Split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::stringstream s(text);
    for (std::string part; std::getline(s, part, by);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// One process: argv, the environment without the locale variables and with the given
// ones, standard input and output as asked. Gives up after 60 seconds.
Outcome Start(const std::vector<std::string>& argv, const std::vector<std::string>& settings, Input input,
              const std::string& text, Output output)
{
    char scratch[] = "/tmp/vantorel-differential-XXXXXX";
    if (!mkdtemp(scratch))
        return {};
    const std::string dir = scratch, in = dir + "/in", out = dir + "/out", err = dir + "/err";
    std::ofstream(in, std::ios::binary) << text;

    std::vector<std::string> env = EnvironmentWithoutLocale();
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<char*> envp, args;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStrings = argv;
    for (std::string& a : argStrings)
        args.push_back(a.data());
    args.push_back(nullptr);

    int held[2] = {-1, -1}, gone[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    switch (input) {
    case Input::Text:
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        break;
    case Input::Folder:
        posix_spawn_file_actions_addopen(&actions, 0, "/", O_RDONLY, 0);
        break;
    case Input::HeldOpen: // written once, then silent and open until the end
        if (pipe2(held, O_CLOEXEC) != 0)
            return {};
        posix_spawn_file_actions_adddup2(&actions, held[0], 0);
        break;
    }
    switch (output) {
    case Output::Kept:
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        break;
    case Output::FullDisk:
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        break;
    case Output::Closed:
        posix_spawn_file_actions_addclose(&actions, 1);
        break;
    case Output::ReaderGone:
        if (pipe2(gone, O_CLOEXEC) != 0)
            return {};
        posix_spawn_file_actions_adddup2(&actions, gone[1], 1);
        break;
    }
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    for (int fd : {held[0], gone[0], gone[1]})
        if (fd >= 0)
            close(fd);
    Outcome r;
    if (rc == 0) {
        if (held[1] >= 0 && write(held[1], text.data(), text.size()) < 0)
            ADD_FAILURE() << "could not write the input";
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        pid_t done = 0;
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (done == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        } else if (WIFEXITED(status)) {
            r.status = WEXITSTATUS(status);
        }
        r.out = ReadWhole(out);
        r.err = ReadWhole(err);
    }
    if (held[1] >= 0)
        close(held[1]);
    std::filesystem::remove_all(dir);
    return r;
}

// The settings the Linux program reads, and the same for wine: LC_ALL with the locale the
// Linux program takes (French where they name none). None where Windows has no such
// locale or other conventions for it: a name outside the Linux table (read there through
// Qt), and ar_EG, whose decimal separator is '٫' for glibc and Qt but '.' for Windows.
std::optional<std::string> WindowsLocale(const std::vector<convtest::Env>& settings)
{
    std::string name;
    for (const char* variable : kLocaleVariables)
        for (const convtest::Env& e : settings)
            if (name.empty() && std::string(e.variable) == variable && *e.value)
                name = e.value;
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        name = "fr_FR";
    for (const char* known : {"fr_FR", "en_US", "en_GB", "de_DE"})
        if (name == known)
            return "LC_ALL=" + name + ".UTF-8";
    return std::nullopt;
}

class WindowsConvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        linux_ = Env("VANTOREL_LINUX_CONVERT");
        wineRun_ = Env("VANTOREL_WINE_RUN");
        windows_ = Split(Env("VANTOREL_WINDOWS_CONVERT"), ':');
        if (linux_.empty() || wineRun_.empty() || windows_.empty())
            GTEST_SKIP() << "VANTOREL_LINUX_CONVERT, VANTOREL_WINDOWS_CONVERT and VANTOREL_WINE_RUN name the programs";
        signal(SIGPIPE, SIG_IGN); // the Linux program's reader gone as wine sees it: a failed write
    }

    // Runs the Linux program and each Windows one; true when every one gave the same.
    bool Same(const std::string& what, const std::vector<std::string>& args, const std::vector<convtest::Env>& settings,
              const std::string& input = {}, Input in = Input::Text, Output out = Output::Kept, Outcome* linuxRun = nullptr)
    {
        const std::optional<std::string> windowsLocale = WindowsLocale(settings);
        if (!windowsLocale)
            return true;
        // A Windows command line holds at most 32,767 characters.
        std::size_t length = 0;
        for (const std::string& a : args)
            length += a.size() + 3;
        if (length > 32000)
            return true;
        std::vector<std::string> linuxSettings;
        for (const convtest::Env& e : settings)
            linuxSettings.push_back(std::string(e.variable) + '=' + e.value);
        std::vector<std::string> argv{linux_};
        argv.insert(argv.end(), args.begin(), args.end());
        const Outcome expected = Start(argv, linuxSettings, in, input, out);
        if (linuxRun)
            *linuxRun = expected;
        bool same = true;
        for (const std::string& exe : windows_) {
            std::vector<std::string> wine{wineRun_, exe};
            wine.insert(wine.end(), args.begin(), args.end());
            const Outcome got = Start(wine, {*windowsLocale}, in, input, out);
            EXPECT_EQ(got.status, expected.status) << what << " [" << exe << "]";
            EXPECT_TRUE(got.out == expected.out) << what << " [" << exe << "]: standard output\n"
                                                 << got.out << "\nLinux:\n"
                                                 << expected.out;
            EXPECT_TRUE(got.err == expected.err) << what << " [" << exe << "]: standard error\n"
                                                 << got.err << "\nLinux:\n"
                                                 << expected.err;
            same = same && got == expected;
        }
        return same;
    }

    std::string linux_, wineRun_;
    std::vector<std::string> windows_;
};

std::vector<std::string> ConstantArgs(const WindowCase& c)
{
    std::vector<std::string> args;
    for (const auto& [index, text] : c.constants) {
        if (c.separateForm)
            args.insert(args.end(), {kConstantOptions[index], text});
        else
            args.push_back(std::string(kConstantOptions[index]) + '=' + text);
    }
    return args;
}

// The window's command lines one by one, then as streams of the values that share
// settings, constants and unit, on one worker and on four.
TEST_F(WindowsConvert, TheWindowsCommandLines)
{
    std::map<std::string, std::pair<const WindowCase*, std::string>> streams;
    for (const WindowCase& c : kWindowCases) {
        std::vector<std::string> args = ConstantArgs(c);
        if (c.dashDash)
            args.push_back("--");
        args.insert(args.end(), {c.value, kLabels[c.unit]});
        Same(c.what, args, c.env);
        std::string key = std::to_string(c.unit) + (c.separateForm ? "s" : "=");
        for (const convtest::Env& e : c.env)
            key += std::string(e.variable) + '=' + e.value + '|';
        for (const auto& [index, text] : c.constants)
            key += std::to_string(index) + '=' + text + '|';
        auto& stream = streams.try_emplace(key, &c, std::string()).first->second;
        stream.second += std::string(c.value) + '\n';
    }
    for (const auto& [key, stream] : streams) {
        for (const char* workers : {"1", "4"}) {
            std::vector<std::string> args = ConstantArgs(*stream.first);
            args.insert(args.begin(), {"-j", workers});
            args.insert(args.end(), {"-", kLabels[stream.first->unit]});
            Same(key + " as a stream, -j " + workers, args, stream.first->env, stream.second);
        }
    }
}

// The conversion table of the core and the window, as command lines.
TEST_F(WindowsConvert, TheConversionTable)
{
    for (const fixture::ConversionCase& c : fixture::ConversionCases()) {
        std::vector<std::string> args;
        for (const auto& [constant, text] : c.constants)
            args.push_back(std::string(kConstantOptions[static_cast<int>(constant)]) + '=' + fixture::Utf8(text));
        const std::vector<convtest::Env> settings
            = c.separator == u',' ? std::vector<convtest::Env>{{"LC_ALL", "fr_FR.UTF-8"}} : kEnglish;
        const std::string value = fixture::Utf8(c.typed);
        std::vector<std::string> one = args;
        one.insert(one.end(), {"--", value, kLabels[static_cast<int>(c.source)]});
        Same(c.what, one, settings);
        if (value.find('\n') == std::string::npos) {
            args.insert(args.end(), {"-", kLabels[static_cast<int>(c.source)]});
            Same(std::string(c.what) + " as a stream", args, settings, value + "\n");
        }
    }
}

// Wrong uses and --version the same; --help the same but for its paragraph on where the
// regional settings come from.
TEST_F(WindowsConvert, WrongUsesAndHelp)
{
    for (const UseCase& c : kUseCases) {
        if (std::find(c.args.begin(), c.args.end(), "--help") != c.args.end() && c.status == 0)
            continue;
        Same(c.what, c.args, kFrench);
    }
    const Outcome linuxHelp = Start({linux_, "--help"}, {"LC_ALL=fr_FR.UTF-8"}, Input::Text, {}, Output::Kept);
    const std::size_t from = linuxHelp.out.find("Réglages régionaux : "), to = linuxHelp.out.find("Là où le séparateur");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    for (const std::string& exe : windows_) {
        const Outcome help = Start({wineRun_, exe, "--help"}, {"LC_ALL=fr_FR.UTF-8"}, Input::Text, {}, Output::Kept);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.substr(0, from), linuxHelp.out.substr(0, from)) << exe;
        const std::size_t windowsTo = help.out.find("Là où le séparateur");
        ASSERT_NE(windowsTo, std::string::npos) << exe;
        EXPECT_EQ(help.out.substr(windowsTo), linuxHelp.out.substr(to)) << exe;
        EXPECT_NE(help.out.substr(from, windowsTo - from).find("Windows"), std::string::npos) << exe;
    }
}

// The stream cases on one worker, on four and on as many as there are processors.
TEST_F(WindowsConvert, TheStreamCases)
{
    for (const StreamCase& c : kStreamCases) {
        for (const char* workers : {"-j1", "-j4", ""}) {
            std::vector<std::string> args = c.constants;
            if (*workers)
                args.insert(args.begin(), workers);
            if (c.header)
                args.push_back("--entete");
            args.insert(args.end(), {"-", kLabels[c.unit]});
            Same(std::string(c.what) + " " + workers, args, c.settings, c.input);
        }
    }
}

// Many lines of every kind, cut into many blocks: the same bytes on one worker and on four.
TEST_F(WindowsConvert, ALargeSeededInput)
{
    std::mt19937 random(38);
    const char* const kinds[] = {"1", "2,5", "-3E2", "abc", "", " 4 ", "1E4930", "0", "1,5E-300", "\xff", "9999999999"};
    std::string input;
    for (int i = 0; i < 20000; ++i)
        input += std::string(kinds[random() % std::size(kinds)]) + (random() % 7 == 0 ? "\r\n" : "\n");
    for (const char* workers : {"-j1", "-j4"})
        Same(std::string("20,000 lines ") + workers, {workers, "-", "a-l"}, kFrench, input);
}

// Arguments beyond ASCII reach the core as typed, and their texts come back byte for
// byte: the C runtime's main() would have them in the ANSI code page ('1 000' would
// read '1B 000', U+2212 MINUS SIGN '-').
TEST_F(WindowsConvert, ArgumentsBeyondAscii)
{
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::vector<convtest::Env> settings;
    } cases[] = {
        {"no-break space", {"1\u00a0000", "a-l"}, kFrench},
        {"minus sign", {"\u22121", "a-l"}, kFrench},
        {"letters", {"\u00e9t\u00e9", "pc"}, kFrench},
        {"outside the BMP", {"1\U0001F600", "ua"}, kFrench},
        {"full-width digits", {"\uff11", "pc"}, kFrench},
        {"Arabic decimal separator under French settings", {"1\u066b5", "pc"}, kFrench},
        {"a constant", {"--jour=86\u00a0400", "1", "a-l"}, kFrench},
        {"a constant in the separate form", {"--annee", "365\u201925", "1", "a-l"}, kEnglish},
        {"a unit", {"1", "\u00b5pc"}, kFrench},
        {"an option", {"--ann\u00e9e=1", "1", "pc"}, kFrench},
        {"a constant of the stream form", {"--parsec=\u00e9", "-", "pc"}, kFrench},
    };
    for (const auto& c : cases)
        Same(c.what, c.args, c.settings, "1\n");
}

// On a console (a terminal, under wine), the French texts show as they are: written in
// UTF-16, not as bytes in the console's code page. Wine's console draws the screen, so only
// the texts are looked for, not the bytes around them.
TEST_F(WindowsConvert, OnAConsoleTheFrenchTextsShow)
{
    for (const std::string& exe : windows_) {
        const std::string command = "'" + wineRun_ + "' '" + exe + "' 1 km";
        const Outcome r
            = Start({"/usr/bin/script", "-qec", command, "/dev/null"}, {"LC_ALL=fr_FR.UTF-8"}, Input::Text, {}, Output::Kept);
        EXPECT_EQ(r.status, 2) << exe;
        for (const char* text :
             {"vantorel-convert : unité inconnue « km »", "Utilisation : vantorel-convert [OPTIONS] [--] VALEUR UNITÉ",
              "Saisissez « vantorel-convert --help » pour plus d'informations."})
            EXPECT_NE(r.out.find(text), std::string::npos) << exe << ": no \"" << text << "\" in\n" << r.out;
    }
}

// Failed reads and writes: the same message and status; a reader gone ends the run
// quietly (the Linux program with SIGPIPE ignored, as wine always has it). Not a closed
// standard input: wine started so takes descriptor 0 for a file of its own.
TEST_F(WindowsConvert, ReadAndWriteFailures)
{
    const std::string input = "1\n2,5\n";
    const struct {
        const char* what;
        std::vector<std::string> args;
        Input in;
        Output out;
    } cases[] = {
        {"full disk", {"1", "pc"}, Input::Text, Output::FullDisk},
        {"full disk, stream", {"-", "pc"}, Input::Text, Output::FullDisk},
        {"full disk, stream on four workers", {"-j4", "-", "pc"}, Input::Text, Output::FullDisk},
        {"closed output", {"1", "pc"}, Input::Text, Output::Closed},
        {"closed output, stream", {"-", "pc"}, Input::Text, Output::Closed},
        {"a folder as input", {"-", "pc"}, Input::Folder, Output::Kept},
        {"reader gone", {"1", "pc"}, Input::Text, Output::ReaderGone},
        {"reader gone, stream", {"-", "pc"}, Input::Text, Output::ReaderGone},
        {"reader gone, stream on four workers", {"-j4", "-", "pc"}, Input::Text, Output::ReaderGone},
        // The input stays open and silent after its lines: the failed write ends the run.
        {"full disk, input left open", {"-", "pc"}, Input::HeldOpen, Output::FullDisk},
        {"full disk, input left open, four workers", {"-j4", "-", "pc"}, Input::HeldOpen, Output::FullDisk},
    };
    for (const auto& c : cases) {
        Outcome linuxRun;
        Same(c.what, c.args, kFrench, input, c.in, c.out, &linuxRun);
        EXPECT_NE(linuxRun.status, -1) << c.what << ": the Linux program did not end";
    }
}

} // namespace
