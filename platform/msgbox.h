#pragma once
// Message and input boxes. Every window asks through these, never through
// QMessageBox directly, so tests can answer them.

#include "platform/msgboxwatcher.h"

#include <QList>
#include <QString>

class QWidget;

// Buttons (low bits), icon and default-button flags, combined with |.
enum MsgFlags : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
    vbApplicationModal = 0, vbSystemModal = 4096,
};
// Answers.
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

int msgBox(const QString& prompt, int flags = vbOKOnly, const QString& title = QString());
// The answers of a box's buttons, in the order shown, and the answer of its
// default button (the one Enter or Space gives as the box appears): the first
// button unless vbDefaultButton2 or vbDefaultButton3 names another.
QList<int> msgButtonAnswers(int flags);
int msgDefaultAnswer(int flags);
// Returns the typed text; `ok` false (and empty text) when cancelled.
QString inputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString(), bool* ok = nullptr);
void beep();
