#pragma once
// The control library ZLHyper: registration of its one control, ZLHyperLink.

#include "hyperlink/zlhyperexport.h"

class ControlRegistry;

extern "C" {
// Adds ZLHyperLink to the registry under "ZLHyper.ZLHyperLink" and its class
// identifier {B1E79556-7D1F-11D5-88E3-00105AE14BC4}.
ZLHYPER_EXPORT void ZLHyperRegister(ControlRegistry& registry);
// Removes what ZLHyperRegister added.
ZLHYPER_EXPORT void ZLHyperUnregister(ControlRegistry& registry);
}
