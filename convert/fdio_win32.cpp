// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// fdio.h on Windows: the C library's descriptors as their Win32 handles, bytes as they
// are (no CR added or removed, no code page), Win32 errors as errno values. A console is
// the exception: it is written and read in UTF-16, so that the French texts show there
// as they are. Where a read may wait (a pipe, a console), a thread of the source's own
// waits in it, so that Interrupt ends the wait at once: Windows has no poll() on a pipe,
// and wine cannot even peek at one.
#include "fdio.h"

#include "utf8.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace vconvert {

namespace {

// errno's value for a Win32 error of a read or a write.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
        return EPIPE;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_DIRECTORY:
        return EISDIR;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

HANDLE HandleOf(int fd)
{
    const auto h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return h == nullptr || h == INVALID_HANDLE_VALUE || reinterpret_cast<intptr_t>(h) == -2 ? nullptr : h;
}

bool IsConsole(HANDLE handle)
{
    DWORD mode;
    return handle != nullptr && GetConsoleMode(handle, &mode);
}

constexpr DWORD kChunk = 64 * 1024;

// One read of the handle: the count, 0 at the end, or -1 with errno set. A pipe whose
// writer has gone is the end of the input; a console is read in UTF-16, a line that
// starts with Ctrl+Z ending it, as at the command prompt.
long ReadOnce(HANDLE handle, char* data, std::size_t size)
{
    if (handle == nullptr) {
        errno = EBADF;
        return -1;
    }
    if (IsConsole(handle)) {
        // At most 3 bytes of UTF-8 a unit.
        static_assert(kChunk / 3 * sizeof(wchar_t) <= 64 * 1024);
        std::vector<wchar_t> units(std::max<std::size_t>(1, std::min<std::size_t>(size, kChunk) / 3));
        DWORD got = 0;
        if (!ReadConsoleW(handle, units.data(), static_cast<DWORD>(units.size()), &got, nullptr)) {
            errno = ErrnoOf(GetLastError());
            return -1;
        }
        if (got > 0 && units[0] == 0x1a)
            return 0;
        const std::u16string_view text(reinterpret_cast<const char16_t*>(units.data()), got);
        return static_cast<long>(WriteUtf8(text, data) - data);
    }
    DWORD got = 0;
    if (!ReadFile(handle, data, static_cast<DWORD>(std::min<std::size_t>(size, kChunk)), &got, nullptr)) {
        const DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
            return 0;
        // A folder cannot be read: Windows says so as an invalid function.
        FILE_BASIC_INFO info;
        if (GetFileInformationByHandleEx(handle, FileBasicInfo, &info, sizeof info)
            && (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            errno = EISDIR;
        else
            errno = ErrnoOf(error);
        return -1;
    }
    return static_cast<long>(got);
}

// A thread that waits in the reads and hands over what each gives, and the state it
// shares with the source: after Interrupt the source may go while the thread still
// waits in its read, which the end of the process ends.
struct Reading {
    HANDLE handle = nullptr;
    HANDLE ready = nullptr; // set: a chunk, the end or an error is there (auto-reset)
    HANDLE wanted = nullptr; // set: the source wants the next chunk (auto-reset)
    HANDLE wake = nullptr; // set by Interrupt, for good
    std::vector<char> chunk = std::vector<char>(kChunk);
    long count = 0; // of the chunk: bytes, 0 the end, -1 an error
    int error = 0;
    ~Reading()
    {
        for (HANDLE h : {ready, wanted, wake})
            if (h)
                CloseHandle(h);
    }
};

DWORD WINAPI ReadForSource(void* param)
{
    const std::unique_ptr<std::shared_ptr<Reading>> owner(static_cast<std::shared_ptr<Reading>*>(param));
    const std::shared_ptr<Reading> r = *owner;
    for (;;) {
        WaitForSingleObject(r->wanted, INFINITE);
        r->count = ReadOnce(r->handle, r->chunk.data(), r->chunk.size());
        r->error = errno;
        const bool last = r->count <= 0;
        SetEvent(r->ready);
        if (last)
            return 0;
    }
}

} // namespace

struct FdSource::Wake {
    HANDLE handle = nullptr;
    std::shared_ptr<Reading> reading; // null: read in the caller's thread (a file never waits)
    HANDLE thread = nullptr;
    bool interrupted = false; // without a thread
    ~Wake()
    {
        if (thread)
            CloseHandle(thread);
    }
};

FdSource::FdSource(int fd) : m_fd(fd), m_wake(std::make_unique<Wake>())
{
    m_wake->handle = HandleOf(fd);
    if (m_wake->handle == nullptr || GetFileType(m_wake->handle) == FILE_TYPE_DISK)
        return;
    auto reading = std::make_shared<Reading>();
    reading->handle = m_wake->handle;
    reading->ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    reading->wanted = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    reading->wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!reading->ready || !reading->wanted || !reading->wake)
        return; // read in the caller's thread: only Interrupt cannot end a waiting read then
    auto* param = new std::shared_ptr<Reading>(reading);
    m_wake->thread = CreateThread(nullptr, 0, ReadForSource, param, 0, nullptr);
    if (!m_wake->thread) {
        delete param;
        return;
    }
    m_wake->reading = std::move(reading);
}

FdSource::~FdSource() = default;

long FdSource::Read(char* data, std::size_t size)
{
    Wake& w = *m_wake;
    if (!w.reading)
        return w.interrupted ? 0 : ReadOnce(w.handle, data, size);
    Reading& r = *w.reading;
    // Interrupted, the run is over: nothing more is read, whatever is there.
    HANDLE waits[2] = {r.wake, r.ready};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
        return 0;
    if (r.count <= 0) {
        // The end or an error, for every later read too.
        SetEvent(r.ready);
        if (r.count < 0)
            errno = r.error;
        return r.count;
    }
    const auto have = static_cast<std::size_t>(r.count);
    const std::size_t n = std::min(size, have);
    std::memcpy(data, r.chunk.data(), n);
    if (n < have) {
        std::memmove(r.chunk.data(), r.chunk.data() + n, have - n);
        r.count = static_cast<long>(have - n);
        SetEvent(r.ready);
    } else {
        SetEvent(r.wanted);
    }
    return static_cast<long>(n);
}

void FdSource::Interrupt()
{
    if (!m_wake->reading) {
        m_wake->interrupted = true;
        return;
    }
    SetEvent(m_wake->reading->wake);
    // Where the system can, the waiting read itself ends too.
    CancelSynchronousIo(m_wake->thread);
}

FdSink::FdSink(int fd) : m_fd(fd) { }

bool FdSink::Write(const char* data, std::size_t size)
{
    const HANDLE handle = HandleOf(m_fd);
    if (handle == nullptr) {
        errno = EBADF;
        return false;
    }
    if (IsConsole(handle)) {
        // What the stream and the messages write is whole UTF-8 lines.
        const std::u16string text = FromUtf8(std::string_view(data, size));
        const auto* units = reinterpret_cast<const wchar_t*>(text.data());
        std::size_t left = text.size();
        while (left > 0) {
            DWORD written = 0;
            const auto n = static_cast<DWORD>(std::min<std::size_t>(left, 16 * 1024));
            if (!WriteConsoleW(handle, units, n, &written, nullptr) || written == 0) {
                errno = ErrnoOf(GetLastError());
                return false;
            }
            units += written;
            left -= written;
        }
        return true;
    }
    while (size > 0) {
        DWORD written = 0;
        const auto n = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20));
        if (!WriteFile(handle, data, n, &written, nullptr)) {
            errno = ErrnoOf(GetLastError());
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// No signal ends a Windows program on a failed write: nothing to prepare.
void PrepareProcess() { }

std::size_t ProcessorCount()
{
    DWORD_PTR process = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return 1;
    return static_cast<std::size_t>(std::popcount(static_cast<std::uint64_t>(process)));
}

} // namespace vconvert
