#include "hyperlink/zlhyper.h"
#include "hyperlink/ZLHyperLink.h"
#include "platform/controlregistry.h"

void ZLHyperRegister(ControlRegistry& registry)
{
    registry.add(ZLHyperLink::staticMetaObject, [](QWidget* parent, const ControlHost& host) {
        // Created by name or class identifier, a control is a new instance.
        auto* control = new ZLHyperLink(host, parent);
        control->initProperties();
        return static_cast<QWidget*>(control);
    });
}

void ZLHyperUnregister(ControlRegistry& registry)
{
    registry.remove(ZLHyperLink::staticMetaObject);
}
