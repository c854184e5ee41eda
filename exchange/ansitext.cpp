#include "exchange/ansitext.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
const char* const kCodePage = "windows-1252";
}

QByteArray encodeAnsi(const QString& text)
{
    QStringEncoder enc(kCodePage);
    if (!enc.isValid())
        return text.toLatin1();
    return enc.encode(text);
}

QString decodeAnsi(const QByteArray& bytes)
{
    QStringDecoder dec(kCodePage);
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

bool readAnsiFile(const QString& path, QByteArray* bytes, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    *bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *error = f.errorString();
        return false;
    }
    return true;
}
