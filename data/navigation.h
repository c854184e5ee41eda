#pragma once
// First, Previous, Next and Last of the detail windows over their list's
// rows: Next from the last row goes to the first, Previous from the first to
// the last.

#include <QString>

#include <vector>

class RecordSet;

enum class NavMove { First, Previous, Next, Last };

void navigate(RecordSet& nav, NavMove where);

// The same moves over a list's own ids, in the list's walking order.
class IdWalk {
public:
    // Starts on `start` (on the first id when the list does not hold it).
    IdWalk(std::vector<qint64> ids, qint64 start);
    // The id moved to; 0 when there is none.
    qint64 move(NavMove where);

private:
    std::vector<qint64> m_ids;
    size_t m_pos = 0;
};

// The detail windows' question before leaving unsaved changes: "Save changes
// first?" with Yes, No and Cancel under the record kind's title. The answer
// is also left in glMsgAnswer.
int askSaveChangesFirst(const QString& title);
