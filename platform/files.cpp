#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

QString resolveFile(const QString& dir, const QString& name)
{
    const QString prefix = dir.isEmpty() || dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    const QString given = prefix + name;
    if (name.isEmpty() || QFileInfo::exists(given))
        return given;
    // Sorted by name so that the same file wins every time when several differ only in case.
    const QStringList entries = QDir(dir.isEmpty() ? QStringLiteral(".") : dir)
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot,
                                               QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return prefix + entry;
    return given;
}

bool fileExistsNoCase(const QString& dir, const QString& name)
{
    return !name.isEmpty() && QFileInfo::exists(resolveFile(dir, name));
}
