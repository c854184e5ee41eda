#pragma once
// Export files are plain text with one byte per character in the Windows
// ANSI code page (windows-1252), so that files move between installations.

#include <QByteArray>
#include <QString>

QByteArray encodeAnsi(const QString& text);
QString decodeAnsi(const QByteArray& bytes);

// Reads a whole file; false (with the reason in *error) when it cannot be read.
bool readAnsiFile(const QString& path, QByteArray* bytes, QString* error);
