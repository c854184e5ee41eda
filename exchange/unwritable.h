#pragma once
// Characters an export file cannot hold: outside its code page, or control
// characters stored by an earlier import. The export names them and asks
// before it writes "?" in their place.

#include <QList>
#include <QString>
#include <QStringView>

// A recipe (with its lines) or an ingredient holding such characters.
struct UnwritableItem {
    QString name;                  // its title or name
    QList<char32_t> characters;    // each once, in the order met
};

// Adds the characters of `text` the file cannot hold to `chars`, each once.
void collectUnwritable(QStringView text, QList<char32_t>& chars);

// The question that names them.
QString unwritableQuestion(const QList<UnwritableItem>& items);

// Asks when any of the items (exportcheck.h finds them) holds such
// characters; true when the export goes on (nothing to ask, or Yes).
bool askUnwritable(const QList<UnwritableItem>& items);
