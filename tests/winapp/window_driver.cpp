// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives vantorel.exe from another process in the same Windows session, as an assistive
// tool would: it finds the window and its controls by their IDs (Edit N: 100 + N, Label N:
// 200 + N, URLLink N: 300 + N), reads and sets their texts with window messages and checks
// them against the shared conversion cases, computed by the shared core. Real keys come
// from the test script (xdotool); this program reads what they did.
//
// Usage: window_driver COMMAND [ARG...]; prints what differs and exits 1 when anything does.
//   startup            the start-up texts of both pages
//   cases SEPARATOR    the shared table's cases for the window's decimal separator
//   point ID           the screen point at the middle of control ID, as "x y"
//   typed ID TEXT      the edit shows TEXT and the seven others its conversion
//   errorbox TEXT      an error box shows TEXT, with the stop icon and one OK; closes it
//   about              the About box shows the version resource of the running program
//   closed             the About box has been closed and the window is enabled again
//   names              screen readers name each edit after its caption
//   decimal SEPARATOR  the user's decimal separator, for programs started afterwards
//   quit               closes the window and waits for the program to end
#include "conversion.h"
#include "conversion_cases.h"
#include "numbertext.h"
#include "sizefigure.h"
#include "utf16.h"

#include <oleacc.h>
#include <psapi.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

int g_failures = 0;

void Print(const std::string& line)
{
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), DWORD(text.size()), &written, nullptr);
}

std::string Utf8(const std::wstring& text) { return fixture::Utf8(std::u16string(text.begin(), text.end())); }
std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

void Expect(bool ok, const std::string& what)
{
    if (!ok) {
        ++g_failures;
        Print("FAIL: " + what);
    }
}

void ExpectText(const std::wstring& actual, const std::wstring& expected, const std::string& what)
{
    Expect(actual == expected, what + ": \"" + Utf8(actual) + "\", expected \"" + Utf8(expected) + "\"");
}

// The main window once it shows; with `shown` false, as soon as it exists (an error box of
// the start-up conversion shows before it).
HWND MainWindow(bool shown = true)
{
    for (int i = 0; i < 300; ++i) {
        HWND hwnd = FindWindowW(L"TForm1", L"Vantorel");
        if (hwnd && (!shown || IsWindowVisible(hwnd)))
            return hwnd;
        Sleep(100);
    }
    Print("FAIL: no window of class TForm1 titled Vantorel");
    ExitProcess(1);
}

struct Search {
    int id;
    HWND found;
};

BOOL CALLBACK MatchId(HWND hwnd, LPARAM data)
{
    auto* search = reinterpret_cast<Search*>(data);
    if (GetDlgCtrlID(hwnd) == search->id) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A control anywhere in the window (the edits sit in the pages of the tab control).
HWND ControlById(HWND window, int id)
{
    Search search{id, nullptr};
    EnumChildWindows(window, MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring Text(HWND hwnd)
{
    wchar_t buffer[1024] = L"";
    SendMessageW(hwnd, WM_GETTEXT, WPARAM(std::size(buffer)), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::wstring TextOf(HWND window, int id)
{
    HWND control = ControlById(window, id);
    if (!control) {
        Expect(false, "no control with ID " + std::to_string(id));
        return {};
    }
    return Text(control);
}

int DistanceId(core::Unit unit) { return 111 + static_cast<int>(unit); }
int ConstantId(core::Constant c) { return 101 + static_cast<int>(c); }

// The distances the core writes for a source text with the default constants.
std::vector<std::wstring> Expected(core::Unit source, const std::u16string& typed, const std::vector<std::wstring>& before)
{
    std::vector<std::wstring> texts = before;
    texts[static_cast<std::size_t>(source)] = Wide(typed);
    const core::Conversion conversion = core::Convert(source, typed, core::kDefaultConstants, u',');
    for (int i = 0; i < conversion.writeCount; ++i)
        texts[static_cast<std::size_t>(conversion.writes[std::size_t(i)].target)]
            = Wide(conversion.writes[std::size_t(i)].Text());
    return texts;
}

std::vector<std::wstring> Distances(HWND window)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < core::kUnitCount; ++i)
        texts.push_back(TextOf(window, DistanceId(static_cast<core::Unit>(i))));
    return texts;
}

BOOL CALLBACK CollectChildren(HWND hwnd, LPARAM data)
{
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
    return TRUE;
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[64] = L"";
    GetClassNameW(hwnd, name, int(std::size(name)));
    return name;
}

// How many pixels of the control's place on screen are red, as those of the stop icon
// (the warning's are yellow, the information's and the question's blue). Icons of
// another process cannot be drawn here: their pictures are that process's.
int RedPixels(HWND control)
{
    RECT rc{};
    GetWindowRect(control, &rc);
    HDC screen = GetDC(nullptr);
    int red = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            const COLORREF c = GetPixel(screen, x, y);
            if (c != CLR_INVALID && GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90)
                ++red;
        }
    ReleaseDC(nullptr, screen);
    return red;
}

struct BoxSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchBox(HWND hwnd, LPARAM data)
{
    auto* search = reinterpret_cast<BoxSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    wchar_t title[64] = L"";
    GetWindowTextW(hwnd, title, int(std::size(title)));
    if (process == search->process && IsWindowVisible(hwnd) && ClassOf(hwnd) == L"#32770" && std::wstring(title) == L"Vantorel") {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The program's message box on screen, or null.
HWND ErrorBox(HWND window)
{
    BoxSearch search{0, nullptr};
    GetWindowThreadProcessId(window, &search.process);
    EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Checks the box that shows (text, stop icon, one OK button, the window disabled behind
// it) and closes it with its button.
void CheckAndCloseBox(HWND window, HWND box, const std::wstring& expected, const std::string& what)
{
    std::vector<HWND> children;
    EnumChildWindows(box, CollectChildren, reinterpret_cast<LPARAM>(&children));
    std::wstring text;
    HWND ok = nullptr;
    int buttons = 0;
    bool stop = false;
    for (HWND child : children) {
        const std::wstring cls = ClassOf(child);
        if (cls == L"Button" && IsWindowVisible(child)) {
            ++buttons;
            ok = child;
        } else if (cls == L"Static") {
            if (GetWindowLongW(child, GWL_STYLE) & SS_ICON)
                stop = SendMessageW(child, STM_GETICON, 0, 0) != 0 && RedPixels(child) > 100;
            else if (!Text(child).empty())
                text = Text(child);
        }
    }
    // The icon is on screen once the box has painted.
    for (HWND child : children)
        if (ClassOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_ICON))
            for (int i = 0; i < 40 && !stop; ++i) {
                Sleep(50);
                stop = SendMessageW(child, STM_GETICON, 0, 0) != 0 && RedPixels(child) > 100;
            }
    ExpectText(text, expected, what + ", the error box's text");
    Expect(stop, what + ": the error box shows the stop icon");
    Expect(buttons == 1 && ok && GetDlgCtrlID(ok) == IDOK, what + ": the error box has one button, OK");
    Expect(!IsWindowEnabled(window), what + ": the window is disabled while the error box shows");
    if (ok)
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    for (int i = 0; i < 100 && IsWindow(box) && IsWindowVisible(box); ++i)
        Sleep(50);
    Expect(!IsWindow(box) || !IsWindowVisible(box), what + ": the error box closes with its OK button");
}

// Sets an edit's text from this process, as a paste would (no key event), and returns
// once the window has handled it; an error box that shows meanwhile is checked against
// `box` (nothing: no box may show) and closed.
void SetTextAndAnswer(HWND window, HWND edit, const std::wstring& text, const std::wstring* box, const std::string& what,
                      const std::vector<std::wstring>* whileOpen = nullptr)
{
    std::atomic<bool> done{false};
    std::thread sender([&] {
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        done = true;
    });
    bool sawBox = false;
    for (int i = 0; i < 400 && !done; ++i) {
        if (HWND found = ErrorBox(window)) {
            sawBox = true;
            // The writes before the failing step are on screen before the box shows.
            if (whileOpen)
                for (int u = 0; u < core::kUnitCount; ++u)
                    ExpectText(TextOf(window, DistanceId(static_cast<core::Unit>(u))), (*whileOpen)[std::size_t(u)],
                               what + ", while the box shows, Edit" + std::to_string(11 + u));
            CheckAndCloseBox(window, found, box ? *box : L"", what);
        }
        Sleep(25);
    }
    sender.join();
    Expect(sawBox == (box != nullptr), what + (box ? ": no error box showed" : ": an error box showed"));
}

void Startup()
{
    HWND window = MainWindow();
    const fixture::ConversionCase& startup = fixture::ConversionCases().front();
    std::vector<std::wstring> expected(core::kUnitCount, L"1");
    expected = Expected(startup.source, startup.typed, expected);
    // The table's own words for it, so that the core and the table agree as well.
    for (const std::string& write : startup.writes) {
        const std::string label = write.substr(0, write.find('='));
        core::Unit unit;
        Expect(core::UnitFromLabel(label, unit), "a unit named " + label);
        Expect(Utf8(expected[static_cast<std::size_t>(unit)]) == write.substr(write.find('=') + 1), "the case table's " + write);
    }
    const std::vector<std::wstring> shown = Distances(window);
    for (int u = 0; u < core::kUnitCount; ++u)
        ExpectText(shown[std::size_t(u)], expected[std::size_t(u)], "at start-up, Edit" + std::to_string(11 + u));
    for (int c = 0; c < core::kConstantCount; ++c)
        ExpectText(TextOf(window, ConstantId(static_cast<core::Constant>(c))), Wide(core::kDefaultConstants[std::size_t(c)]),
                   "at start-up, Edit" + std::to_string(1 + c));
    ExpectText(TextOf(window, 224), L"About ", "the About link, Label24");
    Expect(SendMessageW(ControlById(window, 601), 0x130B /* TCM_GETCURSEL */, 0, 0) == 0, "the Distances page in front");
    wchar_t title[64] = L"";
    GetWindowTextW(window, title, 64);
    ExpectText(title, L"Vantorel", "the window's title");
    Expect(!(GetWindowLongW(window, GWL_STYLE) & (WS_MAXIMIZEBOX | WS_THICKFRAME))
               && (GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZEBOX),
           "the window can be minimised, not maximised or resized");
}

std::wstring FromUtf8(const std::string& text)
{
    std::wstring wide(std::size_t(MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), int(wide.size()));
    return wide;
}

void SetConstants(HWND window, const std::map<core::Constant, std::u16string>& over)
{
    for (int k = 0; k < core::kConstantCount; ++k) {
        const auto found = over.find(static_cast<core::Constant>(k));
        const std::wstring text
            = Wide(found != over.end() ? std::u16string_view(found->second) : core::kDefaultConstants[std::size_t(k)]);
        // The constants have no change event: setting them converts nothing.
        SendMessageW(ControlById(window, 101 + k), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// The cases of the table for the window's decimal separator: the constants, then the
// source's text as a paste sets it; the writes the case lists, the other distances as
// they were, and its error box.
void Cases(char16_t separator)
{
    HWND window = MainWindow();
    for (const fixture::ConversionCase& c : fixture::ConversionCases()) {
        if (c.separator != separator)
            continue;
        HWND source = ControlById(window, DistanceId(c.source));
        // A source text of its own first, with the default constants, so that the case's
        // text is a change; texts that do not parse under these settings show their box.
        SetConstants(window, {});
        if (Text(source) == Wide(c.typed)) {
            const std::wstring other = c.typed == u"7" ? L"8" : L"7";
            const std::wstring box
                = L"'" + std::wstring(separator == u',' ? L"" : L"365,25") + L"' n'est pas une valeur flottante correcte.";
            SetTextAndAnswer(window, source, other, separator == u',' ? nullptr : &box, std::string(c.what) + ", its first text");
        }
        SetConstants(window, c.constants);
        std::vector<std::wstring> expected = Distances(window);
        expected[static_cast<std::size_t>(c.source)] = Wide(c.typed);
        for (const std::string& write : c.writes) {
            core::Unit unit;
            Expect(core::UnitFromLabel(write.substr(0, write.find('=')), unit), "a unit named in " + write);
            expected[static_cast<std::size_t>(unit)] = FromUtf8(write.substr(write.find('=') + 1));
        }
        const std::wstring message = FromUtf8(c.message) + L".";
        SetTextAndAnswer(window, source, Wide(c.typed), c.failure != core::Failure::None ? &message : nullptr, c.what, &expected);
        const std::vector<std::wstring> shown = Distances(window);
        for (int u = 0; u < core::kUnitCount; ++u)
            ExpectText(shown[std::size_t(u)], expected[std::size_t(u)], std::string(c.what) + ", Edit" + std::to_string(11 + u));
    }
    SetConstants(window, {});
}

void Point(int id)
{
    HWND window = MainWindow();
    RECT rc{};
    GetWindowRect(ControlById(window, id), &rc);
    Print(std::to_string((rc.left + rc.right) / 2) + " " + std::to_string((rc.top + rc.bottom) / 2));
}

void Typed(int id, const std::wstring& text)
{
    HWND window = MainWindow();
    std::vector<std::wstring> shown;
    // The keys arrive through the X server: wait for the last one.
    for (int i = 0; i < 100; ++i) {
        shown = Distances(window);
        if (shown[std::size_t(id - 111)] == text)
            break;
        Sleep(50);
    }
    const std::vector<std::wstring> expected
        = Expected(static_cast<core::Unit>(id - 111), std::u16string(text.begin(), text.end()), shown);
    for (int u = 0; u < core::kUnitCount; ++u)
        ExpectText(shown[std::size_t(u)], expected[std::size_t(u)], "after typing, Edit" + std::to_string(11 + u));
}

void WaitErrorBox(const std::wstring& expected)
{
    HWND window = MainWindow(false);
    HWND box = nullptr;
    for (int i = 0; i < 200 && !(box = ErrorBox(window)); ++i)
        Sleep(50);
    Expect(box != nullptr, "an error box shows");
    if (box)
        CheckAndCloseBox(window, box, expected, "typed");
}

// A value of the version resource of a file, as the About box reads it.
std::wstring VersionValue(const std::wstring& path, const wchar_t* key)
{
    DWORD ignored = 0;
    std::vector<BYTE> data(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    if (data.empty() || !GetFileVersionInfoW(path.c_str(), 0, DWORD(data.size()), data.data()))
        return {};
    void* value = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040C04E4\\") + key;
    if (!VerQueryValueW(data.data(), query.c_str(), &value, &length))
        return {};
    return static_cast<const wchar_t*>(value);
}

HWND AboutBox(bool visible)
{
    for (int i = 0; i < 200; ++i) {
        HWND about = FindWindowW(L"TAbout", L"A Propos");
        if (about && (IsWindowVisible(about) != FALSE) == visible)
            return about;
        Sleep(50);
    }
    return nullptr;
}

void About()
{
    HWND window = MainWindow();
    HWND about = AboutBox(true);
    Expect(about != nullptr, "the About box shows");
    if (!about)
        return;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    wchar_t exe[MAX_PATH * 4] = L"";
    DWORD length = DWORD(std::size(exe));
    QueryFullProcessImageNameW(handle, 0, exe, &length);
    CloseHandle(handle);
    const std::wstring path = exe;
    Expect(!VersionValue(path, L"ProductName").empty(), "the program's version resource names its product");
    ExpectText(TextOf(about, 202), VersionValue(path, L"ProductName"), "the About box's product, Label2");
    ExpectText(TextOf(about, 202), L"Vantorel", "the About box's product, Label2");
    ExpectText(TextOf(about, 203), VersionValue(path, L"FileDescription"), "Label3");
    ExpectText(TextOf(about, 204),
               L"Version " + VersionValue(path, L"ProductVersion") + L" (Build " + VersionValue(path, L"FileVersion") + L")",
               "the version, Label4");
    ExpectText(TextOf(about, 301), VersionValue(path, L"InternalName"), "the web address, URLLink1");
    const std::wstring shown = TextOf(about, 207);
    const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
    Expect(shown.size() >= name.size() && shown.compare(shown.size() - name.size(), name.size(), name) == 0,
           "the path line ends in the program's name: " + Utf8(shown));
    // The last write, local time, to the two seconds of the packed date-time, in the
    // French pictures; the size as the shared size figure writes it.
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(path.c_str(), &entry);
    FindClose(search);
    FILETIME local;
    WORD date = 0, time = 0;
    FileTimeToLocalFileTime(&entry.ftLastWriteTime, &local);
    FileTimeToDosDateTime(&local, &date, &time);
    wchar_t when[64];
    wsprintfW(when, L"%02d/%02d/%04d %02d:%02d:%02d", date & 31, (date >> 5) & 15, 1980 + (date >> 9), time >> 11,
              (time >> 5) & 63, (time & 31) * 2);
    const plat::SizeFigure figure = plat::SizeFigureOf(static_cast<std::int32_t>(entry.nFileSizeLow));
    const std::u16string size = plat::FormatFixedDecimals(figure.value, figure.decimals, u',', u'\u00A0');
    ExpectText(TextOf(about, 210), when + std::wstring(L" (") + Wide(size) + Wide(figure.unit) + L")",
               "the date and size, Label10");
    Expect(!IsWindowEnabled(window), "the window is disabled while the About box shows");
}

void Closed()
{
    HWND window = MainWindow();
    Expect(AboutBox(false) != nullptr, "the About box has closed");
    for (int i = 0; i < 100 && !IsWindowEnabled(window); ++i)
        Sleep(50);
    Expect(IsWindowEnabled(window), "the window is enabled again");
}

void Names()
{
    HWND window = MainWindow();
    CoInitialize(nullptr);
    const struct {
        int edit, label;
    } rows[] = {{111, 209}, {112, 211}, {113, 213}, {114, 215}, {115, 228}, {116, 217}, {117, 223},
                {118, 226}, {101, 201}, {102, 219}, {103, 221}, {104, 203}, {105, 204}, {106, 206}};
    for (const auto& row : rows) {
        IAccessible* accessible = nullptr;
        std::wstring name;
        if (SUCCEEDED(AccessibleObjectFromWindow(ControlById(window, row.edit), DWORD(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&accessible)))) {
            VARIANT self;
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            BSTR text = nullptr;
            if (accessible->get_accName(self, &text) == S_OK && text) {
                name = text;
                SysFreeString(text);
            }
            accessible->Release();
        }
        // The caption without its colon: "Parsec :" names the parsec edit "Parsec".
        std::wstring caption = TextOf(window, row.label);
        while (!caption.empty() && (caption.back() == L':' || caption.back() == L' '))
            caption.pop_back();
        const std::string what = "Edit" + std::to_string(row.edit - 100);
        if (!name.empty()) {
            Expect(name.rfind(caption, 0) == 0 && !caption.empty(),
                   what + " is named \"" + Utf8(name) + "\", its caption is \"" + Utf8(caption) + "\"");
        } else {
            // Wine's accessibility layer names no edit; Windows' takes the name of an
            // unnamed edit from the label just before it in the z-order.
            HWND before = GetWindow(ControlById(window, row.edit), GW_HWNDPREV);
            Expect(before == ControlById(window, row.label), what + ": its caption label comes just before it");
        }
    }
    CoUninitialize();
}

void Quit()
{
    HWND window = MainWindow();
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, process);
    PostMessageW(window, WM_CLOSE, 0, 0);
    Expect(WaitForSingleObject(handle, 10000) == WAIT_OBJECT_0, "the program ends when its window is closed");
    CloseHandle(handle);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    const std::wstring command = argv[1];
    if (command == L"startup")
        Startup();
    else if (command == L"cases" && argc == 3)
        Cases(char16_t(argv[2][0]));
    else if (command == L"point" && argc == 3)
        Point(_wtoi(argv[2]));
    else if (command == L"typed" && argc == 4)
        Typed(_wtoi(argv[2]), argv[3]);
    else if (command == L"errorbox" && argc == 3)
        WaitErrorBox(argv[2]);
    else if (command == L"about")
        About();
    else if (command == L"closed")
        Closed();
    else if (command == L"names")
        Names();
    else if (command == L"decimal" && argc == 3)
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, argv[2]);
    else if (command == L"quit")
        Quit();
    else
        return 2;
    if (g_failures == 0 && command != L"point")
        Print("ok: " + Utf8(command));
    return g_failures == 0 ? 0 : 1;
}
