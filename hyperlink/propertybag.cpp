/*
 * Keeps saved properties as values by key, storing only those that differ from their defaults, and
 * turns them into a byte stream and back. The stream starts with a magic number and a format
 * number, and loading refuses any stream whose header or body does not match.
 */
#include "hyperlink/propertybag.h"

#include <QDataStream>
#include <QIODevice>

namespace {
// Marks our own format, so that other bytes are refused rather than misread.
constexpr quint32 kMagic = 0x5A4C5042;   // "ZLPB"
constexpr quint16 kFormat = 1;
}

QVariant PropertyBag::read(const QString& key, const QVariant& def) const
{
    return m_values.value(key, def);
}

void PropertyBag::write(const QString& key, const QVariant& value, const QVariant& def)
{
    // A value equal to its default also drops an earlier stored value, so read then returns the
    // default.
    if (value == def)
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

QByteArray PropertyBag::toByteArray() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Reading sets the same stream version, so the map decodes as it was encoded.
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kFormat << m_values;
    return bytes;
}

bool PropertyBag::fromByteArray(const QByteArray& bytes)
{
    // Cleared first, so every refusal below leaves the bag empty.
    m_values.clear();
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 format = 0;
    in >> magic >> format;
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat)
        return false;
    QVariantMap values;
    in >> values;
    // Bytes left over after the map also refuse the stream.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    m_values = values;
    return true;
}
