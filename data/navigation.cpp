#include "data/navigation.h"

#include "data/globals.h"
#include "data/recordset.h"
#include "platform/msgbox.h"

void navigate(RecordSet& nav, NavMove where)
{
    if (nav.recordCount() == 0)
        return;
    switch (where) {
    case NavMove::First:
        nav.moveFirst();
        break;
    case NavMove::Last:
        nav.moveLast();
        break;
    case NavMove::Next:
        if (nav.eof() || nav.bof())
            nav.moveFirst();
        nav.moveNext();
        if (nav.eof())
            nav.moveFirst();
        break;
    case NavMove::Previous:
        if (nav.eof() || nav.bof())
            nav.moveFirst();
        nav.movePrevious();
        if (nav.bof())
            nav.moveLast();
        break;
    }
}

int askSaveChangesFirst(const QString& title)
{
    glMsgAnswer = msgBox(QStringLiteral("Save changes first?"), vbYesNoCancel | vbQuestion, title);
    return glMsgAnswer;
}
