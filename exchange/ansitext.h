#pragma once
// Export files are plain text with one byte per character in the Windows
// ANSI code page (windows-1252), so that files move between installations.
// They carry no control character but tab, CR and LF.

#include <QByteArray>
#include <QString>
#include <QStringView>

// Control characters an exchange file never carries: U+0000 to U+001F but
// tab, CR and LF, U+007F and U+0080 to U+009F.
bool isExchangeControl(char32_t c);
// True when the file can hold `c`: the code page has a byte for it and it is
// no exchange control character.
bool ansiHolds(char32_t c);

// One byte per character; each character the file cannot hold becomes one
// "?" (a surrogate pair is one character).
QByteArray encodeAnsi(const QString& text);
// The same, appended to `out`.
void appendAnsi(QByteArray& out, QStringView text);
QString decodeAnsi(const QByteArray& bytes);

// `text` with each exchange control character replaced by "?"; adds the
// number replaced to *replaced.
QString withoutControls(QStringView text, int* replaced);

// Reads a whole file; false (with the reason in *error) when it cannot be read.
bool readAnsiFile(const QString& path, QByteArray* bytes, QString* error);
