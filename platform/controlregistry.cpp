/*
 * Creates registered controls by name or by class identifier, and reaches a control's properties
 * through the dispatch identifiers its class declares in Q_CLASSINFO. Creation by identifier maps
 * the identifier to its stored name and then goes through the name lookup, so both routes share
 * one factory table. The property helpers find the matching "DispID" entry, then read or write the
 * Qt property that entry names.
 */
#include "platform/controlregistry.h"
#include "platform/shell.h"

#include <QMetaClassInfo>
#include <QObject>

ControlRegistry::ControlRegistry()
    : m_host{[](const QString& url) { return shellOpen(url); }}
{
}

QWidget* ControlRegistry::create(const QString& className, QWidget* parent) const
{
    const auto it = m_classes.constFind(key(className));
    return it == m_classes.cend() ? nullptr : (*it)(parent, m_host);
}

QWidget* ControlRegistry::create(const QUuid& classId, QWidget* parent) const
{
    const auto it = m_classIds.constFind(classId);
    // The stored name is already lower-case, so lowering it again in create leaves it unchanged.
    return it == m_classIds.cend() ? nullptr : create(*it, parent);
}

ControlRegistry& controlRegistry()
{
    static ControlRegistry registry;
    return registry;
}

bool controlImplements(const QObject* control, const QUuid& interfaceId)
{
    if (!control || interfaceId.isNull())
        return false;
    const QMetaObject& cls = *control->metaObject();
    // An empty class info gives a null QUuid, and null identifiers are refused above, so a class
    // that declares neither interface never matches.
    return QUuid(controlClassInfo(cls, "InterfaceID")) == interfaceId
        || QUuid(controlClassInfo(cls, "EventsID")) == interfaceId;
}

QByteArray dispatchPropertyName(const QObject* control, DispId id)
{
    if (!control)
        return {};
    static const QByteArray prefix = QByteArrayLiteral("DispID ");
    const QMetaObject& cls = *control->metaObject();
    for (int i = 0; i < cls.classInfoCount(); ++i) {
        const QMetaClassInfo info = cls.classInfo(i);
        const QByteArray name(info.name());
        bool ok = false;
        // Base 0 lets toUInt read a "0x" prefix as hexadecimal. An entry that fails to parse gives
        // 0, but ok is false, so it never matches even identifier 0; "DispID Caption" yields
        // "Caption".
        if (name.startsWith(prefix) && DispId(QByteArray(info.value()).toUInt(&ok, 0)) == id && ok)
            return name.mid(prefix.size());
    }
    return {};
}

QVariant dispatchGet(const QObject* control, DispId id)
{
    const QByteArray name = dispatchPropertyName(control, id);
    return name.isEmpty() ? QVariant() : control->property(name.constData());
}

bool dispatchPut(QObject* control, DispId id, const QVariant& value)
{
    const QByteArray name = dispatchPropertyName(control, id);
    return !name.isEmpty() && control->setProperty(name.constData(), value);
}
