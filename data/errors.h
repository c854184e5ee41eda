#pragma once
// The program's log file, the text of numbered errors, and failures in words.
// The numbered error boxes are data/errorboxes.h.

#include <QString>
#include <QStringList>

#include <exception>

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

// What a failure of the disk or of the data file means and what to do, in
// words a message shows in place of the engine's own text: for SQLite's
// result code (its text judges a failure that came without one), and for
// an error number of the system (errno).
QString failureWords(int sqliteCode, const QString& engineText);
// Whether `e` is the data file held by another program (SQLite's busy or
// locked, met after the program's own wait): every write says it in words,
// never by the engine's code.
bool meansFileInUse(const std::exception& e);
QString fileFailureWords(int osError);
// The words for a failure caught as `e`; the engine's text goes to the log
// after `context` (what failed), and a log that cannot be written is passed
// over. Words never point to a log that could not be written, and a file's
// failure without words of its own is named in the system's text.
QString failureInWords(const QString& context, const std::exception& e);
QString fileFailureInWords(const QString& context, int osError, const QString& systemText);
// The same for a failure Qt reported with the system's text only.
QString fileFailureInWords(const QString& context, const QString& systemText);
// The words for `file`, which could not be written: those of
// fileFailureInWords, with a folder that is not there or cannot be written
// named as such.
QString writeFailureInWords(const QString& context, const QString& file, const QString& systemText);
// The system's error number whose text `systemText` holds; 0 when none.
int osErrorOfText(const QString& systemText);
// `what` (the program's own sentence), a line break and the words for `e`;
// the engine's text goes to the log after `what`.
QString failureMessage(const QString& what, const std::exception& e);
// Logs `context` and the engine's text on one call, passing over a log that
// cannot be written; false when it could not be written.
bool logFailure(const QString& context, const QString& engineText);
// Names joined as a sentence says them: "a", "a and b", "a, b and c".
QString namesInWords(const QStringList& names);
// The first `shown` names in words, then how many more: "a, b and 3 more".
QString namesInWords(const QStringList& names, qsizetype shown);
// `text` with its first letter upper case, to open a sentence.
QString capitalized(const QString& text);
