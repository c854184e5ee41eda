#pragma once
// First, Previous, Next and Last of the detail windows over their list's
// rows: Next from the last row goes to the first, Previous from the first to
// the last.

#include <QString>

class RecordSet;

enum class NavMove { First, Previous, Next, Last };

void navigate(RecordSet& nav, NavMove where);

// The detail windows' question before leaving unsaved changes: "Save changes
// first?" with Yes, No and Cancel under the record kind's title. The answer
// is also left in glMsgAnswer.
int askSaveChangesFirst(const QString& title);
