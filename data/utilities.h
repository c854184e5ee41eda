#pragma once
// Helpers every window shares: input checks, title quotes, file tests and the
// required-file check at start-up. Includes the error, amount and money helpers.

#include <QString>

#include "data/amounts.h"
#include "data/errorboxes.h"
#include "data/errors.h"
#include "data/money.h"

class QLineEdit;

// True when the text is empty or a number by readNumber; otherwise beeps
// when asked.
bool isNumericOrEmpty(const QString& text, bool doBeep);
bool isNumericOrEmpty(const QLineEdit* box, bool doBeep);
// True when the text is empty or a figure that cannot be below zero
// (valuerule::readFigure: no sign); otherwise beeps when asked.
bool isFigureOrEmpty(const QString& text, bool doBeep);
bool isFigureOrEmpty(const QLineEdit* box, bool doBeep);

// Each doubled apostrophe or double quote becomes one; blanks at both ends go.
QString undoubleQuotes(const QString& text);

// True when the path names a normal, non-hidden file (a bare name is looked
// up in the current folder; the name is matched without regard to case).
bool fileExists(const QString& path);

// Makes the program folder current and checks the files the program needs;
// tells the user which are missing and returns false when any is.
bool checkRequiredFiles();
