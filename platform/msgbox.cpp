#include "platform/msgbox.h"
#include "platform/backend.h"

namespace {
MsgBoxWatcher g_watcher = nullptr;
} // namespace

void setMsgBoxWatcher(MsgBoxWatcher watcher)
{
    g_watcher = watcher;
}

int msgBox(const QString& prompt, int flags, const QString& title)
{
    if (g_watcher)
        g_watcher(prompt, title);
    return platform().msgBox(prompt, flags, title);
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok)
{
    return platform().inputBox(prompt, title, defaultText, ok);
}

void beep()
{
    platform().beep();
}
