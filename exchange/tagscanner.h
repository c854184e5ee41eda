#pragma once
// The element scanner of export files. It finds one element at a time by
// searching, from a character position (0-based here); -1 means "no further
// element". The element at p is the first start tag at or after p. Contents
// are handed out as views into the scanned text, so that walking a large
// file copies nothing.

#include <QString>
#include <QStringView>
#include <functional>

// Name of the element at p: the text between the first "<" at or after p and
// the next ">".
QString getTagName(QStringView text, qsizetype p);
// Content of the element at p, as written (entities not replaced); empty when
// the element has no end tag.
QString getTagValue(QStringView text, qsizetype p);
// The same content as a view into `text`.
QStringView tagValueView(QStringView text, qsizetype p);
// Position just after the end tag of the element at p, or -1 when it has no
// end tag or no further "<" follows.
qsizetype nextTagPos(QStringView text, qsizetype p);
// Undoes "&amp;", "&lt;" and "&gt;" in one pass, so an escaped "&amp;lt;"
// reads back as the text "&lt;".
QString unescapeText(QStringView text);

// Walks the elements of `text` from its start with nextTagPos; `visit` gets
// each element's name, content (empty when it has no end tag) and position.
using ElementVisitor = std::function<void(QStringView name, QStringView content, qsizetype pos)>;
void forEachElement(QStringView text, const ElementVisitor& visit);
// True when the element at p has a name and an end tag.
bool elementIsClosed(QStringView text, qsizetype p);
