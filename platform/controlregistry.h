#pragma once
// Controls supplied by control libraries, created by class identifier or by
// name ("ZLHyper.ZLHyperLink"). A library's registration function adds its
// classes; a window creates a control and talks to it through its properties,
// by dispatch identifier or by name, so it needs none of the library's headers.
//
// A control class states its identity with Q_CLASSINFO entries on its
// meta-object: "ProgID", "ClassID" (a GUID in braces), "InterfaceID" and
// "EventsID" (its default and event interfaces), "TypeLibID", and one
// "DispID <property>" entry (hexadecimal) per property of its interface.
//
// Everything a library calls here is inline: a library links none of the
// program's code, and what it needs of the program (the shell) it receives
// through the ControlHost handed to its factories.

#include <QHash>
#include <QMetaClassInfo>
#include <QMetaObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <functional>
#include <utility>

class QObject;
class QWidget;

// The program's services that controls may use.
struct ControlHost {
    // Opens a web or mail address in the user's browser or mail program.
    std::function<bool(const QString& url)> shellOpen;
};

// Creates a new instance of a control class as a child of `parent`.
using ControlFactory = std::function<QWidget*(QWidget* parent, const ControlHost& host)>;

// A dispatch identifier of a control's interface.
using DispId = qint32;

// A Q_CLASSINFO value of a control class; empty when it has none.
inline QString controlClassInfo(const QMetaObject& cls, const char* key)
{
    const int i = cls.indexOfClassInfo(key);
    return i < 0 ? QString() : QString::fromLatin1(cls.classInfo(i).value());
}

class ControlRegistry {
public:
    // A registry whose controls use the platform's shell.
    ControlRegistry();
    explicit ControlRegistry(ControlHost host) : m_host(std::move(host)) {}

    // Registers a class under its ProgID and its ClassID. Names are matched
    // without regard to case; a second registration replaces the first.
    void add(const QMetaObject& cls, ControlFactory factory)
    {
        const QString name = key(controlClassInfo(cls, "ProgID"));
        const QUuid id(controlClassInfo(cls, "ClassID"));
        m_classes.insert(name, std::move(factory));
        if (!id.isNull())
            m_classIds.insert(id, name);
    }
    void remove(const QMetaObject& cls)
    {
        m_classes.remove(key(controlClassInfo(cls, "ProgID")));
        m_classIds.remove(QUuid(controlClassInfo(cls, "ClassID")));
    }
    bool contains(const QString& className) const { return m_classes.contains(key(className)); }
    bool contains(const QUuid& classId) const { return m_classIds.contains(classId); }

    // A new control of the class, or nullptr when no library registered it.
    QWidget* create(const QString& className, QWidget* parent = nullptr) const;
    QWidget* create(const QUuid& classId, QWidget* parent = nullptr) const;

    const ControlHost& host() const { return m_host; }

private:
    static QString key(const QString& className) { return className.toLower(); }

    ControlHost m_host;
    QHash<QString, ControlFactory> m_classes;
    QHash<QUuid, QString> m_classIds;
};

// The program's one registry, filled at start-up.
ControlRegistry& controlRegistry();

// True when the control's class declares the interface (default or events).
bool controlImplements(const QObject* control, const QUuid& interfaceId);
// The property a dispatch identifier names on the control; empty when none.
QByteArray dispatchPropertyName(const QObject* control, DispId id);
// Reads a property by dispatch identifier; invalid when the id is unknown.
QVariant dispatchGet(const QObject* control, DispId id);
// Sets a property by dispatch identifier; false when the id is unknown or
// the value does not fit.
bool dispatchPut(QObject* control, DispId id, const QVariant& value);
