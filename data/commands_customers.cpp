#include "data/vederid.h"

// Commands of the customer file and menu planning.
void defineCustomerMenuCommands(DataEnvironment& env)
{
    Q_UNUSED(env);
}
