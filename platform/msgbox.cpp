/*
 * Turns a box's flags into its button answers and default answer, and hands message boxes, input
 * boxes and beeps to the current backend, telling any set watcher of each message box first.
 */
#include "platform/msgbox.h"
#include "platform/backend.h"

#include <algorithm>

QList<int> msgButtonAnswers(int flags)
{
    switch (flags & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int msgDefaultAnswer(int flags)
{
    const QList<int> answers = msgButtonAnswers(flags);
    // A default past the last button takes the last: vbYesNo | vbDefaultButton3 gives index 2,
    // clamped to 1, so vbNo.
    return answers.at(std::min<qsizetype>((flags >> 8) & 3, answers.size() - 1));
}

int msgBox(const QString& prompt, int flags, const QString& title)
{
    if (const MsgBoxWatcher watcher = msgBoxWatcher())
        watcher(prompt, title);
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
