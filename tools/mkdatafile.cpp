// Lays a fresh data file into the program folder unless it already holds one
// (any letter case of vidur.mdb): a rebuild never replaces the user's data.

#include "data/schema.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <exception>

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
        createFreshDataFile(dir.filePath(QStringLiteral("VIDUR.mdb")));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
