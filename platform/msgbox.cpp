#include "platform/msgbox.h"
#include "platform/backend.h"

int msgBox(const QString& prompt, int flags, const QString& title)
{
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
