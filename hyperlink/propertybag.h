#pragma once
// The saved properties of a control: values by key, each written with its
// default, which is not stored. Saved and loaded as a byte stream.

#include "hyperlink/zlhyperexport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QDataStream;

class ZLHYPER_EXPORT PropertyBag {
public:
    // The stored value of `key`, or `def` when none is stored.
    QVariant read(const QString& key, const QVariant& def) const;
    // Stores `value` under `key`; a value equal to `def` leaves no key.
    void write(const QString& key, const QVariant& value, const QVariant& def);

    bool contains(const QString& key) const { return m_values.contains(key); }
    QStringList keys() const { return m_values.keys(); }
    bool isEmpty() const { return m_values.isEmpty(); }

    QByteArray toByteArray() const;
    // False, leaving the bag empty, when `bytes` is not a saved bag.
    bool fromByteArray(const QByteArray& bytes);

private:
    QVariantMap m_values;
};
