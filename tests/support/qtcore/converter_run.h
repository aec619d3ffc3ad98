// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// vantorel-convert (the program VANTOREL_CONVERT names) as a process with bytes in and out: arguments, standard input and both
// outputs are kept byte for byte (QProcess would re-encode invalid UTF-8), under the given
// regional-settings variables only.
#include "command_line_cases.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace convtest {

struct Setting {
    const char* variable;
    const char* value;
};

// While status is -1 both texts stay empty, because RunRaw reads the output files only after a
// normal exit.
struct RawOutcome {
    int status = -1; // the exit status, or -1 when the process did not exit normally
    std::string out, err;
};

// Unformatted reading keeps spaces, NUL and line ends; a file that cannot be opened gives an empty
// string.
inline std::string ReadWhole(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The child's streams are files in a temporary directory, not pipes, so a child with much output
// never waits for the parent to read. There is no time limit, and program is taken as a path,
// without a PATH search.
inline RawOutcome RunRaw(const std::vector<std::string>& args, const std::vector<Setting>& settings,
                         const std::string& input = {}, const std::string& program = VANTOREL_CONVERT)
{
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    const std::string in = base + "/in", out = base + "/out", err = base + "/err";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child opens it.
    std::ofstream(in, std::ios::binary) << input;

    std::vector<std::string> env = EnvironmentWithoutLocale();
    for (const Setting& s : settings)
        env.push_back(std::string(s.variable) + '=' + s.value);
    // These pointers reach into the strings of env, so env must be complete by now: a later
    // push_back could move them.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    RawOutcome r;
    pid_t pid;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, and on failure there is no child to wait for.
    if (rc != 0)
        return r;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return r;
    r.status = WEXITSTATUS(status);
    r.out = ReadWhole(out);
    r.err = ReadWhole(err);
    return r;
}

// The same with QString texts, through QProcess.
struct Outcome {
    int status = -1;
    QString out, err;
};

// Inherited locale variables are removed before env is added, so those in the list come from env
// alone. A failed start, a crash or 20 seconds without an end leaves status at -1. With stdoutFile
// set, out stays empty.
inline Outcome runConverter(const QStringList& args, const std::vector<Env>& env, const QString& stdoutFile = {})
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
    // Invalid UTF-8 becomes replacement characters here; a test of exact bytes needs RunRaw.
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace convtest
