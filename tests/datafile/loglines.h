#pragma once
// The program log's lines as the upgrade tests compare them: without the time
// stamp at the start of each line.

#include <QFile>
#include <QStringList>

inline QStringList logLines(const QString& file)
{
    QFile f(file);
    QStringList lines;
    if (f.open(QIODevice::ReadOnly))
        for (QByteArray l : f.readAll().split('\n'))
            if (l.endsWith('\r') && l.size() > 20)
                lines << QString::fromUtf8(l.chopped(1)).mid(20);
    return lines;
}
