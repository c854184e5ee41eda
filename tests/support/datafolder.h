#pragma once
// A temporary program folder with a fresh data file and a fresh data
// environment on it, without windows: the rule tests stand on it, and the
// window tests' program folder (testenv.h) adds scripted message boxes.

#include "data/vederid.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Path of a file in the program folder.
    QString path(const QString& name) const;
    // Runs a statement on the data file through the data environment's connection.
    int exec(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    std::unique_ptr<QTemporaryDir> dir;
};

// Copies the program folder's required files (EULA.dat, default.jpg, logo.jpg)
// and creates a fresh VIDUR.mdb in `folder`.
void makeProgramFolder(const QString& folder, bool withDataFile = true);

// A whole number from the environment (runs of the crash and fuzz tests), or
// `fallback` when it is not set.
int envNumber(const char* name, int fallback);
