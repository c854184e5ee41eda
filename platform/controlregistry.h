#pragma once
// Controls supplied by control libraries, created by class name
// ("ZLHyper.ZLHyperLink"). A library's registration function adds its classes;
// a window creates a control by name and talks to it through its Qt
// properties, so it needs none of the library's headers.
//
// Everything a library calls here is inline: a library links none of the
// program's code, and what it needs of the program (the shell) it receives
// through the ControlHost handed to its factories.

#include <QHash>
#include <QString>
#include <functional>
#include <utility>

class QWidget;

// The program's services that controls may use.
struct ControlHost {
    // Opens a web or mail address in the user's browser or mail program.
    std::function<bool(const QString& url)> shellOpen;
};

// Creates a new instance of a control class as a child of `parent`.
using ControlFactory = std::function<QWidget*(QWidget* parent, const ControlHost& host)>;

class ControlRegistry {
public:
    // A registry whose controls use the platform's shell.
    ControlRegistry();
    explicit ControlRegistry(ControlHost host) : m_host(std::move(host)) {}

    // Class names are matched without regard to case. A second registration
    // of a name replaces the first.
    void add(const QString& className, ControlFactory factory)
    {
        m_classes.insert(key(className), std::move(factory));
    }
    void remove(const QString& className) { m_classes.remove(key(className)); }
    bool contains(const QString& className) const { return m_classes.contains(key(className)); }

    // A new control of the class, or nullptr when no library registered it.
    QWidget* create(const QString& className, QWidget* parent = nullptr) const;

    const ControlHost& host() const { return m_host; }

private:
    static QString key(const QString& className) { return className.toLower(); }

    ControlHost m_host;
    QHash<QString, ControlFactory> m_classes;
};

// The program's one registry, filled at start-up.
ControlRegistry& controlRegistry();
