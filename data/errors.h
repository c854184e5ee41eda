#pragma once
// Numbered error boxes and the program's log file.

#include <QString>

// Shows the box for a numbered error (exclamation icon, OK button) and
// returns the button pressed. Unknown numbers show the bare header.
int showError(int number);

// "Zestrel Error: <number>", two line breaks, then the description: the text
// every numbered error box shows.
QString errorText(int number, const QString& description = QString());

// Appends one line "yyyy-MM-dd hh:mm:ss <text>" + CR LF to ZLLog.txt in the
// program folder for each non-empty text, in order, all with one stamp.
// Throws std::runtime_error when the file cannot be opened or written.
void writeLog(const QString& text1, const QString& text2 = QString(),
              const QString& text3 = QString(), const QString& text4 = QString());

// The sentence added to the text of a database error that means the data
// file is damaged, so that the box showing it tells what to do.
QString damageSentence();
// Whether a database error means a damaged data file: SQLite's corrupt and
// not-a-database codes, or a table or column the program needs is gone. A
// full disk, a read-only or a busy file never does.
bool meansDamage(int code, const QString& message);
// The error's text, with the damage sentence added when it means damage
// (and is not there yet).
QString withDamageSentence(const QString& message, int code);
// Has every message box that tells of damage written to the log.
void logDamageMessages();
