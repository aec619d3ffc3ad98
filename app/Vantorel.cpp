// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program block: start the application, create the main window, run the loop.
#include "Unit1.h"
#include "application.h"

int main(int argc, char** argv)
{
    plat::TApplication application(argc, argv);
    application.Title = QStringLiteral("Vantorel");
    application.CreateForm(Form1);
    return application.Run();
}
