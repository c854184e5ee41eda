#pragma once
// The rebuild of the standard measuring units in a units table of the old
// form (without UnitType).

// Backs the data file up (tag "A"), adds UnitType and writes the 62 standard
// units, adding missing ones and overwriting existing ones. Does nothing more
// when the backup cannot be made.
void doUnitsRebuild();
