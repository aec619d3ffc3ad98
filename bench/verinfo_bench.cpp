// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Describing a file as the About box does (icon, version data size, read, root,
// translation and the ten keys), on the program's own kind of resource and on a
// 66,560-byte file built to make a reader amplify: one string table whose
// 16,000-character name is shared by 4,164 empty strings. Reports the version data
// size and, from a child process, the peak resident memory that one description adds
// to describing an empty file. Targets: under 1 MiB of data, under 64 MB, well under
// half a second.
#include <benchmark/benchmark.h>

#include "iconextract.h"
#include "pe_builder_gui.h"
#include "verinfo.h"

#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace fixture;

std::uint32_t Describe(const QString& path)
{
    benchmark::DoNotOptimize(plat::ExtractIconA(path, 0));
    std::uint32_t ignored = 0;
    const std::uint32_t size = plat::GetFileVersionInfoSizeA(path, &ignored);
    if (size == 0)
        return 0;
    std::vector<std::uint8_t> buffer(std::size_t(size) + 10);
    if (!plat::GetFileVersionInfoA(path, 0, size, buffer.data()))
        return size;
    const void* p = nullptr;
    std::uint32_t len = 0;
    benchmark::DoNotOptimize(plat::VerQueryValueA(buffer.data(), QStringLiteral("\\"), &p, &len));
    benchmark::DoNotOptimize(plat::VerQueryValueA(buffer.data(), QStringLiteral("\\VarFileInfo\\Translation"), &p, &len));
    for (const char* key : {"CompanyName", "ProductName", "FileDescription", "ProductVersion", "FileVersion", "LegalCopyright",
                            "Comments", "InternalName", "OriginalFilename", "LegalTrademarks"})
        benchmark::DoNotOptimize(
            plat::VerQueryValueA(buffer.data(), QStringLiteral("\\StringFileInfo\\040C04E4\\") + QLatin1String(key), &p, &len));
    return size;
}

// Peak resident kilobytes of a child that describes `path` once.
long ChildPeakKb(const QString& path)
{
    const pid_t pid = fork();
    if (pid == 0) {
        Describe(path);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return -1;
    return usage.ru_maxrss;
}

void Run(benchmark::State& state, const Bytes& file)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "described.exe", file);
    const QString empty = WriteFile(dir, "empty.exe", Bytes{});
    std::uint32_t size = 0;
    for (auto _ : state)
        size = Describe(path);
    state.counters["file_bytes"] = double(file.size());
    state.counters["version_data_bytes"] = double(size);
    state.counters["peak_rss_added_kB"] = double(ChildPeakKb(path) - ChildPeakKb(empty));
}

void BM_DescribeProgramLikeFile(benchmark::State& state)
{
    Run(state,
        BuildPe(false,
                {{kVersion, std::uint16_t(1),
                  Serialise(VersionRoot({StringFileInfo({StringTable(u"040C04E4", ProgramStrings())}),
                                         VarFileInfo(Translation({0x040C, 0x04E4}))}))}})
            .bytes);
}

void BM_DescribeAmplifyingFile(benchmark::State& state)
{
    Run(state, BuildPe(false, {{kVersion, std::uint16_t(1), AmplifyingVersion()}}).bytes);
}

BENCHMARK(BM_DescribeProgramLikeFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DescribeAmplifyingFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
