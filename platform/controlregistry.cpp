#include "platform/controlregistry.h"
#include "platform/shell.h"

ControlRegistry::ControlRegistry()
    : m_host{[](const QString& url) { return shellOpen(url); }}
{
}

QWidget* ControlRegistry::create(const QString& className, QWidget* parent) const
{
    const auto it = m_classes.constFind(key(className));
    return it == m_classes.cend() ? nullptr : (*it)(parent, m_host);
}

ControlRegistry& controlRegistry()
{
    static ControlRegistry registry;
    return registry;
}
