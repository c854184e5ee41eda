// Test main: a QApplication on the offscreen platform, with settings and
// standard paths in test mode so no user file is touched.

#include "platform/clickguard.h"
#include "platform/longtext.h"
#include "platform/waitcursor.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZestrelTests"));
    QApplication::setApplicationName(QStringLiteral("ZestrelTests"));
    // What the program installs for every window, so that tests see it too.
    showBoxesFromTheStart();
    showCutCellsWhole();
    showWaitCursorOnBusyWaits();
    guardDoubleClicks();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
