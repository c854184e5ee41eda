/*
 * Holds the one message-box watcher in a file-level pointer, null until set.
 */
#include "platform/msgboxwatcher.h"

namespace {
MsgBoxWatcher g_watcher = nullptr;
} // namespace

void setMsgBoxWatcher(MsgBoxWatcher watcher)
{
    g_watcher = watcher;
}

MsgBoxWatcher msgBoxWatcher()
{
    return g_watcher;
}
