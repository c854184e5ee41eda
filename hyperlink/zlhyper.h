#pragma once
// The control library ZLHyper: registration of its one control, ZLHyperLink.

#include "hyperlink/zlhyperexport.h"

class ControlRegistry;

extern "C" {
// Adds ZLHyperLink to the registry under "ZLHyper.ZLHyperLink".
ZLHYPER_EXPORT void ZLHyperRegister(ControlRegistry& registry);
// Removes what ZLHyperRegister added.
ZLHYPER_EXPORT void ZLHyperUnregister(ControlRegistry& registry);
}
