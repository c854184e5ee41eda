// Lays a fresh data file into the program folder unless it already holds one
// (any letter case of vidur.mdb): a rebuild never replaces the user's data.
// The program's file also ships with the standard catalogue of ingredients and
// recipes, their nutrition computed by the program's own rules.

#include "data/schema.h"
#include "data/standardcatalogue.h"
#include "data/vederid.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

void removeWithJournal(const QString& file)
{
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-journal"));
}

// Builds the whole file under a working name and renames it only when
// complete, so a failure never leaves a half-filled data file that later
// builds would keep.
void makeDataFile(const QString& target)
{
    const QString work = target + QStringLiteral(".new");
    removeWithJournal(work);
    try {
        createFreshDataFile(work);
        Connection& db = VederID().deVidur();
        db.setPath(work);
        {
            Transaction tx(db);
            insertStandardCatalogue(db.handle());
            updateStandardCatalogueNutrition();
            tx.commit();
        }
        resetVederID();
        if (!QFile::rename(work, target))
            throw std::runtime_error("Could not rename " + work.toStdString() + " to "
                                     + target.toStdString());
    } catch (...) {
        resetVederID();
        removeWithJournal(work);
        throw;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QDir dir(folder);
    if (!dir.exists()) {
        std::fprintf(stderr, "%s: no such folder\n", argv[1]);
        return 1;
    }
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& name : entries)
        if (name.compare(QStringLiteral("vidur.mdb"), Qt::CaseInsensitive) == 0)
            return 0;

    try {
        makeDataFile(dir.filePath(QStringLiteral("VIDUR.mdb")));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
