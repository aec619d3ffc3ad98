// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The harness's first program in every wine run: once it runs, wine itself has started,
// which it says by creating the file that VANTOREL_WINE_MARKER names. It then runs the
// rest of its own command line as the program's, with the same handles and environment
// (the marker's variable taken out), and exits with the program's exit code. Where wine
// fails to create the program's process for a reason of its own (not a missing or
// foreign file), it takes the marker back and leaves the reason in MARKER.failed, so
// that wine-run.sh tries again without a word on the program's standard error.
#include <windows.h>

static void say(const wchar_t* text)
{
    DWORD written;
    char bytes[512];
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    if (n > 1)
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), bytes, (DWORD)(n - 1), &written, NULL);
}

int wmain(void)
{
    wchar_t marker[32768];
    const DWORD length = GetEnvironmentVariableW(L"VANTOREL_WINE_MARKER", marker, 32768);
    if (length == 0 || length >= 32768) {
        say(L"winelaunch: VANTOREL_WINE_MARKER is not set\n");
        return 125;
    }
    const HANDLE file = CreateFileW(marker, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        say(L"winelaunch: cannot create the start marker\n");
        return 125;
    }
    CloseHandle(file);
    SetEnvironmentVariableW(L"VANTOREL_WINE_MARKER", NULL);

    // The program's command line is ours without our own name, quoted as wine quoted it.
    wchar_t* rest = GetCommandLineW();
    if (*rest == L'"') {
        for (++rest; *rest && *rest != L'"'; ++rest) { }
        if (*rest)
            ++rest;
    } else {
        while (*rest && *rest != L' ' && *rest != L'\t')
            ++rest;
    }
    while (*rest == L' ' || *rest == L'\t')
        ++rest;

    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, rest, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process)) {
        const DWORD error = GetLastError();
        wchar_t text[64];
        wsprintfW(text, L"winelaunch: cannot start the program (error %lu)\n", error);
        switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_ACCESS_DENIED:
        case ERROR_BAD_EXE_FORMAT:
        case ERROR_EXE_MACHINE_TYPE_MISMATCH:
        case ERROR_FILENAME_EXCED_RANGE:
            say(text);
            return 127;
        default:
            break;
        }
        DeleteFileW(marker);
        wchar_t failed[32768 + 8];
        wsprintfW(failed, L"%s.failed", marker);
        const HANDLE reason = CreateFileW(failed, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (reason != INVALID_HANDLE_VALUE) {
            char bytes[128];
            DWORD written;
            const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
            if (n > 1)
                WriteFile(reason, bytes, (DWORD)(n - 1), &written, NULL);
            CloseHandle(reason);
        }
        return 125;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    return (int)code;
}
