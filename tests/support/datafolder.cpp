/*
 * Builds a temporary program folder for each test. The EULA and both pictures are copied from the
 * resources, and a fresh data file is created when asked for. gsAppPath and the working directory
 * are pointed at the folder, and the preference globals and VederID are reset. exec and scalar run
 * SQL through VederID().deVidur().
 */
#include "datafolder.h"

#include "data/globals.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>

void makeProgramFolder(const QString& folder, bool withDataFile)
{
    const QString res = QStringLiteral(ZL_RESOURCES_DIR "/program/");
    for (const char* f : {"EULA.dat", "default.jpg", "logo.jpg"})
        QFile::copy(res + QLatin1String(f), folder + QLatin1Char('/') + QLatin1String(f));
    if (withDataFile)
        createFreshDataFile(folder + QStringLiteral("/VIDUR.mdb"));
}

void DataFolderTest::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    makeProgramFolder(dir->path());
    gsAppPath = dir->path();
    QDir::setCurrent(gsAppPath);
    resetPreferenceVariables();
    resetVederID();
}

void DataFolderTest::TearDown()
{
    resetVederID();
    // The working directory leaves the folder before the temporary directory is removed.
    QDir::setCurrent(QDir::tempPath());
    dir.reset();
}

QString DataFolderTest::path(const QString& name) const
{
    return dir->path() + QLatin1Char('/') + name;
}

int DataFolderTest::exec(const QString& sql, const QVariantList& params)
{
    return VederID().deVidur().execute(sql, params);
}

QVariant DataFolderTest::scalar(const QString& sql, const QVariantList& params)
{
    return VederID().deVidur().scalar(sql, params);
}

int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    // The fallback is used when the variable is unset or not an integer.
    return ok ? v : fallback;
}
