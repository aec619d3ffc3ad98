// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One application object for the whole run, on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include "application.h"

namespace {
// A fault of a loaded form definition (a handler it names but the form lacks, a misspelt
// value) is a failure of the test that loaded it, not only the warning the program prints.
QtMessageHandler g_defaultHandler = nullptr;
void FailOnFormFaults(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && (text.startsWith(QLatin1String("No handler ")) || text.startsWith(QLatin1String("Unknown "))))
        ADD_FAILURE() << text.toStdString();
    g_defaultHandler(type, context, text);
}
} // namespace

int main(int argc, char** argv)
{
    g_defaultHandler = qInstallMessageHandler(FailOnFormFaults);
#ifdef VANTOREL_TEST_FONTCONFIG
    // Only the faces a program's reference pictures were taken with (support/widgets/fonts.conf.in).
    qputenv("FONTCONFIG_FILE", VANTOREL_TEST_FONTCONFIG);
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::TApplication app(argc, argv);
    app.Title = QStringLiteral("Vantorel");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
