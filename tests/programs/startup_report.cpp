// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked with the program block itself: once the program's loop runs, prints what a
// command line could have changed, one line each, and ends the program.
#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "Unit1.h"

namespace {
void Line(const char* what, const QString& value) { std::printf("%s: %s\n", what, qPrintable(value)); }

void Report()
{
    Line("arguments", QCoreApplication::arguments().join(u' ').section(u' ', 1));
    Line("platform", QGuiApplication::platformName());
    Line("application direction", QString::number(int(QGuiApplication::layoutDirection())));
    Line("window direction", QString::number(int(Form1->layoutDirection())));
    Line("style sheet", qApp->styleSheet());
    Line("style", QApplication::style()->name());
    Line("application font", QApplication::font().toString());
    Line("window font", Form1->font().toString());
    Line("window title", Form1->windowHandle() ? Form1->windowHandle()->title() : QStringLiteral("-"));
    Line("window icon", QString::number(QGuiApplication::windowIcon().isNull()));
    const QRect g = Form1->geometry();
    Line("window geometry", QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
    Line("session", qApp->sessionId());
    Line("density", QString::number(Form1->devicePixelRatioF()));
    std::fflush(stdout);
}

void ReportOnceRunning()
{
    QTimer::singleShot(0, [] {
        Report();
        QCoreApplication::exit(0);
    });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(ReportOnceRunning)
