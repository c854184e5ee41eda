#pragma once
// The export file's pieces shared by the exporter and the importer: elements,
// escaping, value texts and the digest over the file's length.

#include <QString>
#include <QVariant>

// One element: "<name>content</name>" and CR LF.
QString wrapTag(const QString& name, const QString& content);
// Replaces "&", then "<", then ">" by their entities.
QString escapeText(const QString& text);
// Appends to `out` the bytes of wrapTag(name, escapeText(content)) in the
// file's code page, without the copies: a large export is written element
// by element straight into its file's bytes.
void appendElement(QByteArray& out, QStringView name, QStringView content);
// Appends the start or the end tag (with its CR LF) of an element.
void appendStartTag(QByteArray& out, QStringView name);
void appendEndTag(QByteArray& out, QStringView name);

// A column's value as the file holds it: text as it is, numbers with "." as
// the decimal point and no digit grouping whatever the user's locale, Yes/No
// as "True"/"False", Null empty.
QString exportValueText(const QVariant& value, const QString& column);
// Columns of the exchanged tables that hold Yes/No values.
bool isYesNoColumn(const QString& column);

// The digest an export file carries: MD5 of two fixed texts and the decimal
// text of n (the body's length + 78 when writing, the file's length - 2 when
// reading; a file is 80 characters longer than its body).
QString exportCodeFor(qint64 n);
