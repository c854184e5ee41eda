#pragma once
// The wait cursor while the program waits for a data file another program
// holds (platform/busywait.h): from the first moment of the wait until the
// program handles events again.

// Sets the sign for the whole program; call once at start.
void showWaitCursorOnBusyWaits();
