// Takes the help pages' pictures: starts the windows offscreen on a fresh data
// file with the standard catalogue and a sample customer, and saves each
// window, tab by tab, as a PNG into the help folder.

#include "tools/helptour.h"

#include "data/globals.h"
#include "data/schema.h"
#include "data/standardcatalogue.h"
#include "data/vederid.h"
#include "platform/backend.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <exception>

namespace {

// Creates the data file, then fills it inside one transaction: the catalogue goes in first, then
// its nutrition is updated. The commit is reached only if both steps return, since an exception
// skips it.
void makeDataFile(const QString& path)
{
    createFreshDataFile(path);
    Connection& db = VederID().deVidur();
    Transaction tx(db);
    insertStandardCatalogue(db.handle());
    updateStandardCatalogueNutrition();
    tx.commit();
}

// Fills the chef-information globals with sample details and turns on two display flags, so the
// pictured windows show filled fields.
void setChefInformation()
{
    gsChefName = QStringLiteral("Anna Whitfield");
    gsChefCompany = QStringLiteral("Whitfield Kitchen");
    gsChefAddress1 = QStringLiteral("210 Market Street");
    gsChefAddress2 = QStringLiteral("Portland, OR 97201");
    gsChefPhone = QStringLiteral("(503) 555-0120");
    gsChefEmail = QStringLiteral("anna@whitfieldkitchen.example");
    gsChefWebAddress = QStringLiteral("www.whitfieldkitchen.example");
    gsChefInfoStyle = QStringLiteral("Top and Bottom");
    gsChefInfoFont = QStringLiteral("Liberation Serif");
    gsChefInfoSize = QStringLiteral("Medium");
    gbMenuNutritionSummary = true;
    gbShoppingShowRecipe = true;
}

} // namespace

// Exits with 2 on wrong usage, with 1 when a folder is missing, an exception is thrown or no
// picture was saved, and with 0 once at least one picture was saved.
int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <resources folder> <help folder>\n", argv[0]);
        return 2;
    }
    // Test mode keeps settings and standard paths away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zestrel"));
    QApplication::setApplicationName(QStringLiteral("Zestrel"));
    // Absolute, as the program folder becomes the current folder below.
    const QDir resources(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const QDir out(QDir(QString::fromLocal8Bit(argv[2])).absolutePath());

    QTemporaryDir folder;
    if (!folder.isValid() || !out.exists()) {
        std::fprintf(stderr, "no help folder or no temporary folder\n");
        return 1;
    }
    // The program folder must hold these files; they come from the resources folder's "program"
    // subfolder.
    for (const char* f : {"EULA.dat", "default.jpg", "logo.jpg"})
        QFile::copy(resources.filePath(QStringLiteral("program/") + QLatin1String(f)), folder.filePath(QLatin1String(f)));
    gsAppPath = folder.path();
    // The temporary folder becomes both the program path and the current folder, so relative file
    // names resolve inside it.
    QDir::setCurrent(gsAppPath);
    // tourHelpWindows visits nothing unless the platform backend is a ScriptedBackend; this one
    // lives until main returns.
    ScriptedBackend ui;   // nothing may wait for an answer offscreen

    // Counts saved pictures; it decides the exit code.
    int saved = 0;
    try {
        makeDataFile(folder.filePath(QStringLiteral("VIDUR.mdb")));
        setChefInformation();
        const HelpSample sample = addHelpSample();
        tourHelpWindows(sample, [&](QWidget* window, const QString& name) {
            // One size for the module windows; dialogs keep their own.
            if (window->isWindow() && !window->inherits("QDialog"))
                window->resize(name == QLatin1String("main") ? QSize(640, 440) : QSize(860, 600));
            QApplication::processEvents();
            // The picture is converted to RGB32 and saved at PNG quality 0, which Qt takes as the
            // strongest compression.
            const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QString file = out.filePath(name + QStringLiteral(".png"));
            // A failed save is reported and skips only this picture; the tour goes on.
            if (!picture.save(file, "PNG", 0)) {
                std::fprintf(stderr, "could not save %s\n", qPrintable(file));
                return;
            }
            std::printf("%s\n", qPrintable(file));
            ++saved;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // Resets the data environment before returning, because returning destroys the locals, the
        // temporary folder holding the data file among them.
        resetVederID();
        return 1;
    }
    resetVederID();
    return saved > 0 ? 0 : 1;
}
