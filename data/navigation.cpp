/*
 * Moves a record set or a list of ids to its first, previous, next or last row, wrapping at both
 * ends, and asks the unsaved-changes question, with the answer also kept in glMsgAnswer.
 */
#include "data/navigation.h"

#include "data/globals.h"
#include "data/recordset.h"
#include "platform/msgbox.h"

#include <algorithm>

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
        // When the position is off either end, Next first goes to the first row and then steps, so
        // it lands on the second row; stepping past the last row wraps back to the first.
        if (nav.eof() || nav.bof())
            nav.moveFirst();
        nav.moveNext();
        if (nav.eof())
            nav.moveFirst();
        break;
    case NavMove::Previous:
        // When the position is off either end, Previous goes to the first row, steps before it and
        // so wraps to the last row.
        if (nav.eof() || nav.bof())
            nav.moveFirst();
        nav.movePrevious();
        if (nav.bof())
            nav.moveLast();
        break;
    }
}

IdWalk::IdWalk(std::vector<qint64> ids, qint64 start) : m_ids(std::move(ids))
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), start);
    m_pos = it == m_ids.end() ? 0 : size_t(it - m_ids.begin());
}

qint64 IdWalk::move(NavMove where)
{
    if (m_ids.empty())
        return 0;
    const size_t n = m_ids.size();
    switch (where) {
    case NavMove::First:
        m_pos = 0;
        break;
    case NavMove::Last:
        m_pos = n - 1;
        break;
    case NavMove::Next:
        // With 3 ids at position 2, Next gives (2 + 1) % 3 = 0; Previous from 0 gives (0 + 3 - 1)
        // % 3 = 2, with n added first so the unsigned position never goes below zero.
        m_pos = (m_pos + 1) % n;
        break;
    case NavMove::Previous:
        m_pos = (m_pos + n - 1) % n;
        break;
    }
    return m_ids[m_pos];
}

int askSaveChangesFirst(const QString& title)
{
    glMsgAnswer = msgBox(QStringLiteral("Save changes first?"), vbYesNoCancel | vbQuestion, title);
    return glMsgAnswer;
}
