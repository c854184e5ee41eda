// Recipe export of a large search through the real recipe list (offscreen):
// the time from the Export command to the file dialog, and the whole export
// to its report, each as a ratio to VACUUM INTO of the same data file in the
// same run. Goals: at most 1.5 to the dialog, at most 6 for the whole export.
//
//   build/bench/bench_export [recipes] [--data=FILE] [--search=TEXT] [--runs=N]
//   (default 100,000 recipes and the title search "Chicken", about 9,000 of
//   them; --data keeps the generated file there and copies it on later runs)

#include "largedatafile.h"
#include "windowdriver.h"

#include "app/frmMain.h"
#include "app/zlmain.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "platform/backend.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The scripted answers, with the moment the save dialog was asked for.
class TimedBackend : public ScriptedBackend {
public:
    // Started again just before each Export trigger, so dialogAt and the whole-export time are
    // both measured from the same moment.
    QElapsedTimer clock;
    // Stays at -1 until saveFile is called in the current run; main resets it before each export.
    double dialogAt = -1;

    QString saveFile(QWidget* owner, const QString& title, const QString& fileName, const QString& filter,
                     int* filterIndex) override
    {
        // The time is taken before the scripted answer is returned, so the time to the dialog
        // leaves out all the writing that follows.
        dialogAt = double(clock.nsecsElapsed()) / 1e6;
        return ScriptedBackend::saveFile(owner, title, fileName, filter, filterIndex);
    }
};

// Takes its own copy, so sorting leaves the caller's vector in run order. With an even count it
// picks the upper middle: for four values it returns index 2. An empty vector gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The yardstick for each run is a VACUUM INTO copy of the same data file. Only the statement
// itself is timed; the open and close of the connection fall outside it.
double vacuumInto(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const QString target = path + QStringLiteral(".vacuum");
    // VACUUM INTO fails if the target file already exists and is not empty, so any copy left from
    // an earlier run is removed first.
    QFile::remove(target);
    QElapsedTimer t;
    t.start();
    const QByteArray sql = "VACUUM INTO '" + target.toUtf8() + "'";
    // On failure the error is printed but the time is still returned and counted.
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "VACUUM INTO: %s\n", sqlite3_errmsg(db));
    const double ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    QFile::remove(target);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    const QString kept = takeOption(argc, argv, "data");
    QString search = takeOption(argc, argv, "search");
    if (search.isEmpty())
        search = QStringLiteral("Chicken");
    const int runsWanted = takeOption(argc, argv, "runs").toInt();
    // toInt gives 0 for a missing or unreadable value, so that case falls back to three runs, as
    // does any count below 1.
    const int runs = runsWanted > 0 ? runsWanted : 3;
    const int recipes = recipesArgument(argc, argv, 100000);
    // A platform already set in the environment is kept; offscreen is only the default.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Test mode sends Qt's standard locations to test folders, away from the user's own settings.
    QStandardPaths::setTestModeEnabled(true);

    QTemporaryDir dir;
    // The temporary folder becomes the program folder, so these resource files are copied into it
    // before start.
    for (const char* f : {"EULA.dat", "default.jpg", "logo.jpg"})
        QFile::copy(QStringLiteral(ZL_RESOURCES_DIR "/program/%1").arg(QLatin1String(f)), dir.filePath(QLatin1String(f)));
    const QString path = dir.filePath(QStringLiteral("VIDUR.mdb"));
    const LargeDataSize size = LargeDataSize::forRecipes(recipes);
    prepareLargeDataFile(path, size, kept);

    TimedBackend ui;
    // Installed before startProgram, so every dialog and message from start onward goes to the
    // script.
    setPlatformBackend(&ui);
    gsAppPath = dir.path();
    QDir::setCurrent(gsAppPath);
    if (!startProgram()) {
        for (const ShownMessage& m : ui.messages)
            std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.prompt));
        return 1;
    }
    frmMain* main = mainWindow();
    paint(main);

    std::vector<double> vacuum, toDialog, whole;
    int selected = 0;
    const QString target = dir.filePath(QStringLiteral("export.zle"));
    for (int run = 0; run < runs; ++run) {
        vacuum.push_back(vacuumInto(path));

        main->mnuViewRecipes_Click();
        settle();
        QWidget* list = openWindow("frmReciList");
        child<QLineEdit>(list, "txtTitle")->setText(search);
        click(list, "cmdSearch");
        settle();
        trigger(list, "mnuSelectAll");
        settle();
        // Only the count from the last run is kept, for the summary.
        selected = rowCount(child<QAbstractItemView>(list, "lvResults"));

        // Removing the file first means the exists check below proves that this run wrote it.
        QFile::remove(target);
        // The save dialog takes this queued path as its answer.
        ui.fileAnswers.push_back(target);
        ui.messages.clear();
        ui.dialogAt = -1;
        ui.clock.start();
        trigger(list, "mnuExport");
        // trigger returns only after the export has run, so this time covers everything up to the
        // report message.
        whole.push_back(double(ui.clock.nsecsElapsed()) / 1e6);
        toDialog.push_back(ui.dialogAt);
        // A run counts as good only if the file exists and the last message shown is the success
        // report. Otherwise every message is printed, cut to 300 characters, and the benchmark
        // stops.
        if (!QFile::exists(target) || ui.messages.isEmpty()
            || ui.messages.last().title != QLatin1String("Export Successful")) {
            std::fprintf(stderr, "the export did not succeed\n");
            for (const ShownMessage& m : ui.messages)
                std::fprintf(stderr, "  %s: %s\n", qPrintable(m.title), qPrintable(m.prompt.left(300)));
            return 1;
        }
        std::printf("run %d: VACUUM INTO %.0f ms, to the dialog %.0f ms, whole export %.0f ms\n", run + 1,
                    vacuum.back(), toDialog.back(), whole.back());
        std::fflush(stdout);
        // Closing the list makes the next run open, search and select from a fresh window.
        closeWindows({"frmReciList"});
    }

    // Each ratio divides a median by the VACUUM INTO median, not run by run.
    const double v = median(vacuum);
    std::printf("\n%s; search \"%s\": %d recipes selected, file of %.1f MB\n", qPrintable(size.describe()),
                qPrintable(search), selected, double(QFile(target).size()) / (1024.0 * 1024.0));
    std::printf("| measure | median (ms) | ratio to VACUUM INTO | goal |\n|---|---:|---:|---:|\n");
    std::printf("| VACUUM INTO | %.0f | 1.00 | |\n", v);
    std::printf("| Export to the file dialog | %.0f | %.2f | 1.5 |\n", median(toDialog), median(toDialog) / v);
    std::printf("| whole export | %.0f | %.2f | 6 |\n", median(whole), median(whole) / v);

    // The main window is deleted while the scripted backend is still installed.
    if (QWidget* w = mainWindow())
        delete w;
    setPlatformBackend(nullptr);
    resetVederID();
    return 0;
}
