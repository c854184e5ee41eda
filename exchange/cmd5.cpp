#include "exchange/cmd5.h"

#include <QByteArray>
#include <QCryptographicHash>

QString CMD5::MD5(const QString& sMessage) const
{
    // No code-page conversion: a character above 255 counts as its code modulo 256.
    QByteArray bytes;
    bytes.resize(sMessage.size());
    for (qsizetype i = 0; i < sMessage.size(); ++i)
        bytes[i] = char(sMessage.at(i).unicode() & 0xFF);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
