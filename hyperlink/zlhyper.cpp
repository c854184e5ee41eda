#include "hyperlink/zlhyper.h"
#include "hyperlink/ZLHyperLink.h"
#include "platform/controlregistry.h"

void ZLHyperRegister(ControlRegistry& registry)
{
    registry.add(QString::fromLatin1(ZLHyperLink::kClassName), [](QWidget* parent, const ControlHost& host) {
        // Created by name, a control is a new instance.
        auto* control = new ZLHyperLink(host, parent);
        control->initProperties();
        return static_cast<QWidget*>(control);
    });
}

void ZLHyperUnregister(ControlRegistry& registry)
{
    registry.remove(QString::fromLatin1(ZLHyperLink::kClassName));
}
