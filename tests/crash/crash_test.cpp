// Every write that changes several rows or replaces a file, killed at random
// moments: afterwards the data file passes SQLite's integrity check, holds
// either all of a write or none of it, no file under a backup's name is
// partial, and the program starts on the folder again.
//
// ZL_CRASH_KILLS sets the kills per write (default 4), ZL_CRASH_SEED the seed.

#include "crashfixtures.h"
#include "crashworker.h"

#include "testenv.h"

#include "data/backup.h"
#include "data/globals.h"
#include "datafile/datafilecheck.h"
#include "platform/backend.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

void PrintTo(const CrashPath& path, std::ostream* os)
{
    *os << path.name;
}

namespace {

int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

struct RunResult {
    int writes = 0;      // writes the worker reported done before the kill
    bool killed = false; // false: the worker ended on its own
    QString failure;     // the worker's own complaint
};

class CrashTest : public ::testing::TestWithParam<CrashPath> {
protected:
    void SetUp() override
    {
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        makeProgramFolder(dir->path());
        gsAppPath = dir->path();
        QDir::setCurrent(gsAppPath);
        resetPreferenceVariables();
        resetVederID();
        ui = std::make_unique<ScriptedBackend>();
        prepareCrashFolder(GetParam().name, *ui);
    }
    void TearDown() override
    {
        resetVederID();
        ui.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    RunResult runAndKill(int delayMs)
    {
        RunResult result;
        QProcess worker;
        worker.setProgram(QCoreApplication::applicationFilePath());
        worker.setArguments({"--crash-worker", GetParam().name, gsAppPath});
        worker.start();
        if (!worker.waitForStarted(10000)) {
            result.failure = "the worker did not start";
            return result;
        }
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (!out.contains("ready\n") && worker.state() == QProcess::Running && clock.elapsed() < 30000) {
            worker.waitForReadyRead(100);
            out += worker.readAllStandardOutput();
        }
        if (out.contains("ready\n")) {
            QThread::msleep(delayMs);
            result.killed = worker.state() == QProcess::Running;
            worker.kill();   // SIGKILL: nothing of the worker runs after it
        }
        worker.waitForFinished(30000);
        out += worker.readAllStandardOutput();
        result.writes = int(out.count("w\n"));
        if (!result.killed && (worker.exitStatus() != QProcess::NormalExit || worker.exitCode() != 0))
            result.failure = QString::fromLocal8Bit(worker.readAllStandardError()).trimmed()
                           + QStringLiteral(" (exit %1)").arg(worker.exitCode());
        return result;
    }

    // What a kill must never leave behind; empty when all is well.
    QString checkFolder()
    {
        QStringList problems;
        const QString data = gsAppPath + "/VIDUR.mdb";
        {
            // Opening rolls back a journal the kill left, as the program's own opening does.
            Connection c;
            c.open(data);
            const QString integrity = c.scalar("PRAGMA integrity_check").toString();
            if (integrity != "ok")
                problems << "integrity: " + integrity;
            else if (const QString torn = crashInvariant(GetParam().name, c); !torn.isEmpty())
                problems << "torn write: " + torn;
            c.close();
        }
        for (const QString& name : QDir(gsAppPath).entryList({"ZLBACKUP*.mdb"}, QDir::Files)) {
            QString stamp, why;
            if (!checkDataFileCopy(gsAppPath + "/" + name, &stamp, &why))
                problems << name + ": " + why;
        }

        // The program's start: leftovers cleared, then the data-file check.
        removeBackupLeftovers();
        resetVederID();
        ui->messages.clear();
        QuietWindow window;
        if (!checkDataFile(window))
            problems << "start-up refused the data file";
        for (const ShownMessage& m : ui->messages)
            problems << "start-up said: " + m.prompt;
        const QString stamp = VederID().deVidur().scalar("SELECT theValue FROM ZLInfo WHERE theName='version'").toString();
        if (stamp != versionStamp())
            problems << "stamp after start-up: " + stamp;
        resetVederID();
        // A journal the kill cut short before it held anything is not hot:
        // SQLite passes over it and the next write replaces it.
        const QStringList left = QDir(gsAppPath).entryList({"*.part", "*.part-journal", "*.restoring"});
        if (!left.isEmpty())
            problems << "left after start-up: " + left.join(", ");

        // Keeps the folder small over hundreds of runs; restores use B1 and B2.
        for (const QString& name : QDir(gsAppPath).entryList({"ZLBACKUP*.mdb"}, QDir::Files))
            if (!name.endsWith("-B1.MDB") && !name.endsWith("-B2.MDB") || GetParam().name == QLatin1String("backup"))
                QFile::remove(gsAppPath + "/" + name);
        return problems.join("; ");
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedBackend> ui;
};

} // namespace

TEST_P(CrashTest, KilledWritesLeaveAWholeFileThatStarts)
{
    const QString path = GetParam().name;
    const int kills = envNumber("ZL_CRASH_KILLS", 4);
    QRandomGenerator random(quint32(envNumber("ZL_CRASH_SEED", 16)) ^ qHash(path));
    int writes = 0, mid = 0;
    for (int run = 0; run < kills; ++run) {
        beforeCrashRun(path, run);
        const int delay = int(random.bounded(GetParam().maxDelayMs + 1));
        const RunResult r = runAndKill(delay);
        SCOPED_TRACE(QStringLiteral("%1, run %2, killed after %3 ms").arg(path).arg(run).arg(delay).toStdString());
        ASSERT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
        if (crashPathRepeats(path))
            EXPECT_TRUE(r.killed) << "the worker ended on its own";
        writes += r.writes;
        mid += r.killed ? 1 : 0;
        const QString problems = checkFolder();
        ASSERT_TRUE(problems.isEmpty()) << problems.toStdString();
    }
    // The figures the crash script collects.
    std::printf("crash figures: %s kills=%d killed-while-running=%d writes=%d\n", qPrintable(path), kills, mid, writes);
    if (crashPathRepeats(path))
        EXPECT_GT(writes, 0) << "no write ever finished: the kills proved nothing";
}

INSTANTIATE_TEST_SUITE_P(Writes, CrashTest, ::testing::ValuesIn(crashPaths()),
                         [](const ::testing::TestParamInfo<CrashPath>& info) {
                             return std::string(info.param.name);
                         });

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ZestrelTests"));
    QApplication::setApplicationName(QStringLiteral("ZestrelTests"));
    if (argc == 4 && QByteArray(argv[1]) == "--crash-worker")
        return runCrashWorker(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
