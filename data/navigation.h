#pragma once
// First, Previous, Next and Last of the detail windows over their list's
// rows: Next from the last row goes to the first, Previous from the first to
// the last.

class RecordSet;

enum class NavMove { First, Previous, Next, Last };

void navigate(RecordSet& nav, NavMove where);
