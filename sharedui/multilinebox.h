#pragma once
// What the user types or pastes into a multi-line box (notes, directions):
// line breaks and tabs stay, and each run of other control characters (BEL,
// \x01...) becomes one blank, so that what is stored prints as text. A
// stored text the program gives the box (setPlainText, setHtml) is kept as
// it is.

#include <QString>

// `text` with each run of control characters other than line breaks and
// tabs as one blank.
QString multiLineText(const QString& text);

// From now on, every editable QPlainTextEdit and QTextEdit of the program
// cleans what the user puts in, as above. Safe to call more than once.
void keepMultiLineBoxesText();
