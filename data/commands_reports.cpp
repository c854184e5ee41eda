#include "data/vederid.h"

// Commands the report layouts are bound to.
void defineReportCommands(DataEnvironment& env)
{
    Q_UNUSED(env);
}
