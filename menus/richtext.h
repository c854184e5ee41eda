#pragma once
// Shows the small rich-text (RTF) documents the planner builds: groups,
// \par, \pard, \plain, \b, \ul, \fsN, \liN and \tab. Sizes are scaled so
// that \fs12 is the widget's own font size.

#include <QString>

class QTextEdit;

void showRichText(QTextEdit* view, const QString& rtf);
// A field value as rich text: backslashes and braces escaped, line breaks
// as paragraph breaks.
QString rtfText(const QString& value);
