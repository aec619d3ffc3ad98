// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "accessible.h"
#include "controls.h"
#include "exceptions.h"
#include "formatsettings.h"
#include "messages.h"
#include "qutf16.h"

#include <QEvent>
#include <QFont>
#include <QMessageBox>

#include <iterator>

namespace plat {

TApplication* Application = nullptr;

namespace {
QString ErrorBoxText(const QString& message) { return ToQString(msg::FailureText(std::u16string(Utf16View(message)))); }
} // namespace

bool Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        if (Application)
            Application->HandleException(error);
        else
            TApplication::MessageBox()(QString(), ErrorBoxText(QString::fromUtf8(error.what())));
        return false;
    }
}

void InstallFontSubstitutes()
{
    // Metric-compatible or closest-looking faces shipped by Debian (TFont narrows the
    // stand-in for "MS Sans Serif" to that face's width).
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Trebuchet MS"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    // One stand-in only: Liberation Sans Narrow would come first wherever the older
    // fonts-liberation happens to be installed, and the product name would change face.
    QFont::insertSubstitutions(QStringLiteral("Haettenschweiler"), {QStringLiteral("DejaVu Sans Condensed")});
}

void UseComponentFontByDefault()
{
    // Qt lays a control out in the application's font before its form's font reaches it
    // (a line edit's first layout): with the components' own default there, start-up
    // resolves one face instead of two. Each form still sets its font as its own (TForm),
    // so a later change of the application's font leaves the windows as they are. What Qt
    // builds by itself (the error box, menus, tool tips) keeps the desktop's font.
    static const char* const qtBuilt[] = {"QMessageBox", "QMenu", "QTipLabel"};
    QFont desktop[std::size(qtBuilt)]; // the desktop's font for each, its own where it has one
    for (std::size_t i = 0; i < std::size(qtBuilt); ++i)
        desktop[i] = QApplication::font(qtBuilt[i]);
    QApplication::setFont(TFont().ToQFont()); // first: it clears the fonts set by class
    for (std::size_t i = 0; i < std::size(qtBuilt); ++i)
        QApplication::setFont(desktop[i], qtBuilt[i]);
}

MessageBoxHook& TApplication::MessageBox()
{
    static MessageBoxHook hook = [](const QString& caption, const QString& text) {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText); // the message may quote what the user typed
        box.exec(); // application-modal: every window is disabled while it is open
    };
    return hook;
}

namespace {
// The program takes no command line: Qt sees the program's name alone, so none of its
// own options (-reverse, -stylesheet, -platform, ...) can act.
int g_argc = 1;
char* g_argv[2] = {};

char** programNameOnly(int argc, char** argv)
{
    static char fallback[] = "vantorel";
    g_argc = 1;
    g_argv[0] = argc > 0 && argv && argv[0] ? argv[0] : fallback;
    return g_argv;
}
} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(g_argc, programNameOnly(argc, argv))
{
    Application = this;
    LoadFormatSettings();
    InstallFontSubstitutes();
    UseComponentFontByDefault();
    InstallAccessibleFactory();
}

TApplication::~TApplication()
{
    // The main form and everything it owns go before the application object.
    delete m_mainForm;
    m_mainForm = nullptr;
    if (Application == this)
        Application = nullptr;
}

QString TApplication::ExeName() const { return applicationFilePath(); }

void TApplication::registerForm(TForm* form)
{
    if (!m_mainForm)
        m_mainForm = form;
    form->AfterConstruction();
}

int TApplication::Run()
{
    if (!m_mainForm)
        return 0;
    m_mainForm->show();
    return exec();
}

void TApplication::HandleException(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        ShowException(own->Message());
    else
        ShowException(QString::fromUtf8(error.what()));
}

void TApplication::ShowException(const QString& message) { MessageBox()(Title, ErrorBoxText(message)); }

bool TApplication::event(QEvent* e)
{
    // A change of the regional settings is taken up by later reads and writes.
    if (e->type() == QEvent::LocaleChange)
        LoadFormatSettings();
    return QApplication::event(e);
}

} // namespace plat
