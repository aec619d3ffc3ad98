// One application object for the whole run, on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include "application.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::TApplication app(argc, argv);
    app.Title = QStringLiteral("Vantorel");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
