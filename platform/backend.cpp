/*
 * Returns the installed backend when one is set, else one real backend built on first use.
 */
#include "platform/backend.h"
#include "platform/realbackend.h"

namespace {
PlatformBackend* installed = nullptr;
}

PlatformBackend& platform()
{
    static RealBackend real;
    return installed ? *installed : real;
}

void setPlatformBackend(PlatformBackend* backend)
{
    installed = backend;
}
