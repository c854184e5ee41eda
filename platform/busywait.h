#pragma once
// Waits for a data file another program holds, apart from any window so that
// the data layer can tell of them: the window layer sets the sign (the wait
// cursor, platform/waitcursor.h) that shows while the program waits.

// Shown from the first moment of a wait; it is taken away once the program
// handles events again (the message that follows a wait in vain, or the work
// done once the file is free). One at a time; nullptr for none.
using BusyWaitSign = void (*)();

void setBusyWaitSign(BusyWaitSign sign);
BusyWaitSign busyWaitSign();

// Tells the sign that a wait begins; nothing when none is set.
void signBusyWait();

// How long the program waits for a held file before it gives up, in
// milliseconds: 15 seconds, as SQLite's own busy timeout. Tests shorten it.
void setBusyWaitLimit(int ms);
int busyWaitLimit();
