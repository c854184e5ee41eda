#include "platform/busywait.h"

namespace {

BusyWaitSign sign = nullptr;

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
