#pragma once
// The element scanner of export files. It finds one element at a time by
// searching, from a character position (0-based here); -1 means "no further
// element". The element at p is the first start tag at or after p.

#include <QString>
#include <functional>

// Name of the element at p: the text between the first "<" at or after p and
// the next ">".
QString getTagName(const QString& text, qsizetype p);
// Content of the element at p, as written (entities not replaced); empty when
// the element has no end tag.
QString getTagValue(const QString& text, qsizetype p);
// Position just after the end tag of the element at p, or -1 when it has no
// end tag or no further "<" follows.
qsizetype nextTagPos(const QString& text, qsizetype p);
// Replaces "&amp;", then "&lt;", then "&gt;".
QString unescapeText(const QString& text);

// Walks the elements of `text` from its start with nextTagPos; `visit` gets
// each element's name, content and position.
void forEachElement(const QString& text,
                    const std::function<void(const QString& name, const QString& content, qsizetype pos)>& visit);
// True when the element at p has a name and an end tag.
bool elementIsClosed(const QString& text, qsizetype p);
