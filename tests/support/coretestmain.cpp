// Test main of the rule tests: a QCoreApplication, no windows, with standard
// paths in test mode so no user file is touched.

#include <QCoreApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZestrelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("ZestrelTests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
