// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows window in the test's own process, with the shell and the error box replaced
// by recorders: the About link's address, the settings read again when Windows announces
// a change, the keyboard's round, the layout at 200 %, and the About box for files that
// are missing or have no version resource. Needs a display (window_check.sh runs it).
#include "APropos.h"
#include "AboutDlg.h"
#include "Unit1.h"
#include "regional.h"
#include "shell.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// SetUp empties both lists before each test, so a test can compare a whole list with what it alone
// caused.
std::vector<std::wstring> g_opened;
std::vector<std::wstring> g_boxes;

void RecordOpen(const std::wstring& address) { g_opened.push_back(address); }
void RecordBox(HWND, const std::wstring& text) { g_boxes.push_back(text); }

// Each test gets its own TForm1, created and shown in SetUp and destroyed in TearDown, while the
// application setup and the two recorders are installed once for the whole suite and stay in place
// between tests.
class Window : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        winapp::InitApplication(GetModuleHandleW(nullptr));
        winapp::OpenAddress = RecordOpen;
        winapp::ShowErrorBox = RecordBox;
    }
    void SetUp() override
    {
        g_opened.clear();
        g_boxes.clear();
        form = std::make_unique<TForm1>(GetModuleHandleW(nullptr));
        ASSERT_NE(form->Handle(), nullptr);
        form->FormCreate();
        // Shown without being activated, so a test run does not take the foreground from another
        // window.
        form->Show(SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        form.reset();
        // Closing the main window ends the program's loop: not the next test's.
        MSG msg;
        // The filter runs from WM_QUIT to WM_QUIT, so only quit messages are taken out and the
        // rest of the queue is left alone. One left behind would end the next modal loop run on
        // this thread.
        while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) { }
    }

    static std::wstring Text(HWND hwnd) { return winapp::TextOf(hwnd); }

    // Runs `inside` once the About box's modal loop runs, then closes the box with Ok.
    void WhileAboutShows(const std::function<void(TAbout&)>& inside)
    {
        s_inside = &inside;
        s_form = form.get();
        s_ran = false;
        // With no window, the timer belongs to the thread, and its callback runs only when a
        // message loop dispatches WM_TIMER. It must therefore be set before the call that opens
        // the box, since that call does not return until the box closes.
        SetTimer(nullptr, 0, 50, InsideTheBox);
    }

    static void CALLBACK InsideTheBox(HWND, UINT, UINT_PTR id, DWORD)
    {
        // A timer repeats until it is killed. One without a window is known only by the id passed
        // here, and killing it first keeps the checks from running twice if they pump messages.
        KillTimer(nullptr, id);
        TAbout& dlg = *s_form->APropos1()->Dialog();
        s_ran = true;
        (*s_inside)(dlg);
        // The same message a real click on the button sends. Without it the modal loop would go on
        // and the test would never get back from opening the box.
        SendMessageW(dlg.Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(dlg.Control(L"Button1")));
    }

    std::unique_ptr<TForm1> form;
    static inline const std::function<void(TAbout&)>* s_inside = nullptr;
    // A timer callback has no parameter for user data, so it reaches the form through a static
    // member.
    static inline TForm1* s_form = nullptr;
    static inline bool s_ran = false;
};

TEST_F(Window, AboutLinkOpensItsAddressThroughTheShellAndTheBoxStays)
{
    WhileAboutShows([](TAbout& dlg) {
        EXPECT_TRUE(dlg.Visible());
        EXPECT_FALSE(IsWindowEnabled(s_form->Handle())) << "the window is disabled while the box runs";
        EXPECT_EQ(Text(dlg.Control(L"Label2")), L"Vantorel");
        HWND link = dlg.Control(L"URLLink1");
        // A static control reports a click to its parent as WM_COMMAND with STN_CLICKED, so the
        // notification is sent directly and no pointer has to move.
        SendMessageW(dlg.Handle(), WM_COMMAND, MAKEWPARAM(301, STN_CLICKED), reinterpret_cast<LPARAM>(link));
        EXPECT_EQ(g_opened, std::vector<std::wstring>{L"http://" + Text(link) + L"/"});
        EXPECT_EQ(Text(link), L"vantorel.example.org");
        EXPECT_TRUE(dlg.Visible()) << "the box stays open after the link";
        // Escape has no button to press: the box stays.
        SendMessageW(dlg.Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        EXPECT_TRUE(dlg.Visible());
    });
    form->Label24Click();
    // The checks above run inside the timer callback. Without this flag, a box that never ran its
    // loop would pass with none of them made.
    EXPECT_TRUE(s_ran);
    EXPECT_FALSE(form->APropos1()->Dialog()->Visible());
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
}

// The About label is blue with the hand pointer; the About box's web line as well, and
// underlined while the pointer is over it only.
TEST_F(Window, LinksAreBlueWithTheHandPointer)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const auto colourOf = [dc](HWND owner, HWND label) {
        // A marker colour that is neither of the expected ones, so a handler that leaves the text
        // colour unset cannot pass by chance.
        SetTextColor(dc, RGB(1, 2, 3));
        SendMessageW(owner, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
        return GetTextColor(dc);
    };
    const auto underlined = [](HWND label) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), sizeof font, &font);
        return font.lfUnderline != 0;
    };
    const auto pointerOver = [](HWND label) {
        // The arrow is set first, so a hand left by an earlier call is not taken for this label's
        // answer. The system cursors are shared, which lets the handles be compared.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        SendMessageW(label, WM_SETCURSOR, reinterpret_cast<WPARAM>(label), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor() == LoadCursorW(nullptr, IDC_HAND);
    };
    HWND about = form->Host().Handle(L"Label24");
    EXPECT_EQ(colourOf(form->Handle(), about), RGB(0, 0, 255));
    EXPECT_TRUE(pointerOver(about));
    EXPECT_EQ(colourOf(form->Handle(), form->Host().Handle(L"Label9")), GetSysColor(COLOR_WINDOWTEXT))
        << "a caption is not a link";
    EXPECT_FALSE(pointerOver(form->Host().Handle(L"Label9")));

    TAbout& dlg = *form->APropos1()->Dialog();
    HWND link = dlg.Control(L"URLLink1");
    EXPECT_EQ(colourOf(dlg.Handle(), link), RGB(0, 0, 255));
    EXPECT_TRUE(pointerOver(link));
    EXPECT_FALSE(underlined(link));
    SendMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(underlined(link)) << "the focus font while the pointer is over it";
    SendMessageW(link, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(underlined(link)) << "its own font again once the pointer has left";
    DeleteDC(dc);
}

TEST_F(Window, SettingsAreReadAgainWhenWindowsAnnouncesAChange)
{
    // This changes the user's own regional setting, not just the process's. The checks that follow
    // are EXPECTs, so a failed one still goes on to the lines that put the comma back.
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"."));
    EXPECT_EQ(winapp::Settings().decimal, L',') << "read at start-up only, until the announcement";
    SendMessageW(form->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(winapp::Settings().decimal, L'.');
    // Texts on screen keep their form; the next conversion writes the full stop, and the
    // comma defaults no longer parse.
    EXPECT_EQ(Text(form->Edit(11)), L"0,306644365258284");
    SetWindowTextW(form->Edit(12), L"2");
    // Twice the earlier 0,306644365258284, now with a full stop. This field is written before the
    // step that fails on '365,25', and it keeps its new value.
    EXPECT_EQ(Text(form->Edit(11)), L"0.613288730516568");
    EXPECT_EQ(g_boxes, std::vector<std::wstring>{L"'365,25' n'est pas une valeur flottante correcte."});
    EXPECT_EQ(Text(form->Edit(13)), L"365,25") << "the step that failed wrote nothing";
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
    // Announced again because the settings outlive this form: the next test would otherwise start
    // with the full stop.
    SendMessageW(form->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(winapp::Settings().decimal, L',');
}

TEST_F(Window, TabGoesRoundThePageInTheFormsOrder)
{
    HWND tab = form->Host().Handle(L"PageControl1");
    const std::vector<std::vector<int>> rounds = {{11, 12, 13, 14, 15, 16, 17, 18}, {1, 2, 3, 4, 5, 6}};
    for (int page = 0; page < 2; ++page) {
        form->Host().ShowPage(page);
        std::vector<HWND> expected;
        for (int n : rounds[std::size_t(page)])
            expected.push_back(form->Edit(n));
        // The walk starts at the tab control and must end on it, which proves that the round
        // closes: eight fields and the tab on the first page, six and the tab on the second.
        expected.push_back(tab);
        std::vector<HWND> seen;
        HWND at = tab;
        for (std::size_t i = 0; i < expected.size(); ++i)
            seen.push_back(at = GetNextDlgTabItem(form->Handle(), at, FALSE));
        EXPECT_EQ(seen, expected) << "page " << page;
    }
}

TEST_F(Window, LayoutScalesWithTheDotsPerInch)
{
    RECT suggested{};
    GetWindowRect(form->Handle(), &suggested);
    // 192 is twice the 96 dots per inch that Windows counts as 100 %.
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    RECT client{};
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 578);
    EXPECT_EQ(client.bottom, 504);
    RECT edit{};
    GetWindowRect(form->Edit(18), &edit);
    // Turns screen coordinates into the parent's, taking the RECT as two points, so the position
    // does not depend on where the window stands.
    MapWindowPoints(nullptr, GetParent(form->Edit(18)), reinterpret_cast<POINT*>(&edit), 2);
    EXPECT_EQ(edit.left, 250);
    EXPECT_EQ(edit.top, 360);
    EXPECT_EQ(edit.right - edit.left, 242);
    EXPECT_EQ(edit.bottom - edit.top, 42);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form->Edit(18), WM_GETFONT, 0, 0)), sizeof font, &font);
    // A negative height asks for the character height without internal leading, here 22 pixels.
    EXPECT_EQ(font.lfHeight, -22);
}

TEST_F(Window, AboutBoxForFilesMissingOrWithoutVersion)
{
    TAPropos& about = *form->APropos1();
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring missing = std::wstring(folder) + L"vantorel-missing.exe";
    // Removes any file left under that name, so that it is really missing.
    DeleteFileW(missing.c_str());
    about.SetFilename(missing);
    // No timer is set for these two calls, so a box that did show would wait for a user.
    about.OpenDlg(); // returns at once: no box for a missing file
    EXPECT_FALSE(about.Dialog()->Visible());
    about.SetFilename(folder);
    about.OpenDlg(); // nor for a folder
    EXPECT_FALSE(about.Dialog()->Visible());

    const std::wstring plain = std::wstring(folder) + L"vantorel-plain.txt";
    HANDLE file = CreateFileW(plain.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, "12345", 5, &written, nullptr);
    CloseHandle(file);
    about.SetFilename(plain);
    WhileAboutShows([](TAbout& dlg) {
        for (const wchar_t* name :
             {L"Label1", L"Label2", L"Label3", L"Label4", L"Label5", L"Label6", L"URLLink1", L"Label8", L"Label9"})
            EXPECT_EQ(Text(dlg.Control(name)), L"") << name;
        const std::wstring path = Text(dlg.Control(L"Label7"));
        const std::wstring name = L"\\vantorel-plain.txt";
        // Guards the unsigned subtraction below, which would wrap on a shorter text. A failure
        // leaves only this lambda, and the box is still closed afterwards.
        ASSERT_GE(path.size(), name.size());
        EXPECT_EQ(path.substr(path.size() - name.size()), name) << "the path line names the file";
        const std::wstring facts = Text(dlg.Control(L"Label10"));
        const std::wstring size = L" (5,00    o)";
        ASSERT_GE(facts.size(), size.size());
        // Only the end is compared, because the date before it changes with each run.
        EXPECT_EQ(facts.substr(facts.size() - size.size()), size) << "five bytes";
    });
    about.OpenDlg();
    EXPECT_TRUE(s_ran) << "the box shows for a file without version data";
    DeleteFileW(plain.c_str());
}

} // namespace
