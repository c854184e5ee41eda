/*
 * Keeps the wait sign and the limit in two file-wide values, starting with no sign and 15000 ms.
 */
#include "platform/busywait.h"

namespace {

BusyWaitSign sign = nullptr;
int limitMs = 15000;

} // namespace

void setBusyWaitSign(BusyWaitSign s)
{
    sign = s;
}

BusyWaitSign busyWaitSign()
{
    return sign;
}

void signBusyWait()
{
    if (sign)
        sign();
}

void setBusyWaitLimit(int ms)
{
    limitMs = ms;
}

int busyWaitLimit()
{
    return limitMs;
}
