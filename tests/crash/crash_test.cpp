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
#include <QThread>

#include <cstdio>
#include <cstdlib>

void PrintTo(const CrashPath& path, std::ostream* os)
{
    *os << path.name;
}

namespace {

struct RunResult {
    int writes = 0;      // writes the worker reported done before the kill
    bool killed = false; // false: the worker ended on its own
    QString failure;     // the worker's own complaint
};

class CrashTest : public ProgramFolderTest, public ::testing::WithParamInterface<CrashPath> {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        prepareCrashFolder(GetParam().name, *ui);
    }

    // Kills the worker `delayMs` after it is ready, or with `afterAWrite`
    // after its first write (so that every run of a few kills proves writes).
    RunResult runAndKill(int delayMs, bool afterAWrite)
    {
        RunResult result;
        QProcess worker;
        worker.setProgram(QCoreApplication::applicationFilePath());
        worker.setArguments({"--gtest_filter=CrashWorker.Run"});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZL_CRASH_WORKER", GetParam().name);
        env.insert("ZL_CRASH_FOLDER", gsAppPath);
        worker.setProcessEnvironment(env);
        worker.start();
        if (!worker.waitForStarted(10000)) {
            result.failure = "the worker did not start";
            return result;
        }
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        const QByteArray awaited = afterAWrite ? "\nwrite\n" : "\nready\n";
        while (!out.contains(awaited) && worker.state() == QProcess::Running && clock.elapsed() < 30000) {
            worker.waitForReadyRead(100);
            out += worker.readAllStandardOutput();
        }
        if (out.contains(awaited)) {
            QThread::msleep(delayMs);
            result.killed = worker.state() == QProcess::Running;
            worker.kill();   // SIGKILL: nothing of the worker runs after it
        }
        worker.waitForFinished(30000);
        out += worker.readAllStandardOutput();
        result.writes = int(out.split('\n').count("write"));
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
            QString stamp, why, detail;
            // The backup an upgrade makes of a file from before the stamps
            // is whole but, like that file, unstamped.
            const bool olderFile = name.contains("-A") && GetParam().name == QLatin1String("upgrade");
            if (!checkDataFileCopy(gsAppPath + "/" + name, &stamp, &why, &detail)
                && !(olderFile && why.contains("no version stamp")))
                problems << name + ": " + why + " " + detail;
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
        const RunResult r = runAndKill(delay, crashPathRepeats(path) && run % 2 == 1);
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

// The worker side: started by the test above with the path and the folder.
TEST(CrashWorker, Run)
{
    const QString path = qEnvironmentVariable("ZL_CRASH_WORKER");
    if (path.isEmpty())
        GTEST_SKIP() << "run by the crash test in a process of its own";
    std::exit(runCrashWorker(path, qEnvironmentVariable("ZL_CRASH_FOLDER")));
}
