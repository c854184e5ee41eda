#pragma once
// The watcher of message boxes, apart from the boxes themselves so that code
// without windows (the data layer) can set it.

#include <QString>

// A function told of every message box before it shows (the data layer logs
// the ones that tell of a damaged data file). One at a time; nullptr for none.
using MsgBoxWatcher = void (*)(const QString& prompt, const QString& title);
void setMsgBoxWatcher(MsgBoxWatcher watcher);
MsgBoxWatcher msgBoxWatcher();
