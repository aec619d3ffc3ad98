// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application object: title, main window, message loop, and the default handler
// that turns an escaped exception into the modal error box.
// Error style of components/: a handler's exception ends in the error box through Dispatch; a form's faults warn.
#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace plat {

class Exception;
class TForm;

// Seam for the error box: tests replace it to capture what the user would see.
// Arguments: caption, text (the final "." already added).
using MessageBoxHook = std::function<void(const QString& caption, const QString& text)>;

class TApplication : public QApplication {
    Q_OBJECT
public:
    // Only the program's name reaches Qt: the arguments change nothing.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    QString Title;
    QString ExeName() const;
    TForm* MainForm() const { return m_mainForm; }

    // Constructs the form, fires its creation event and makes the first one the main form.
    template <class T> void CreateForm(T*& reference)
    {
        reference = new T(nullptr);
        registerForm(reference);
    }

    // Shows the main form and runs the loop until it closes; returns the exit code.
    int Run();

    void HandleException(const std::exception& error);
    void ShowException(const QString& message);

    static MessageBoxHook& MessageBox();

protected:
    bool event(QEvent* e) override;

private:
    void registerForm(TForm* form);
    TForm* m_mainForm = nullptr;
};

extern TApplication* Application;

// Runs a handler at an event boundary: an exception stops here, is reported
// through the application's default handler and never reaches Qt's frames.
// Returns false when the handler failed.
bool Dispatch(const std::function<void()>& handler);

// Maps the classic Windows face names the form definitions use to installed faces.
void InstallFontSubstitutes();

// The application's default font becomes the components' default font; Qt's own
// dialogs, menus and tool tips keep the desktop's.
void UseComponentFontByDefault();

} // namespace plat
