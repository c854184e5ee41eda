#pragma once
// Waits for a data file another program holds, apart from any window so that
// the data layer can tell of them: the window layer sets the sign (the wait
// cursor) that shows while the program waits. Header only, as is the sign
// itself (platform/waitcursor.h), so that every test main sets it as the
// program does, whatever it links.

// Shown from the first moment of a wait; it is taken away once the program
// handles events again (the message that follows a wait in vain, or the work
// done once the file is free). One at a time; nullptr for none.
using BusyWaitSign = void (*)();

inline BusyWaitSign& busyWaitSignSlot()
{
    static BusyWaitSign sign = nullptr;
    return sign;
}

inline void setBusyWaitSign(BusyWaitSign sign)
{
    busyWaitSignSlot() = sign;
}

inline BusyWaitSign busyWaitSign()
{
    return busyWaitSignSlot();
}

// Tells the sign that a wait begins; nothing when none is set.
inline void signBusyWait()
{
    if (const BusyWaitSign sign = busyWaitSignSlot())
        sign();
}
