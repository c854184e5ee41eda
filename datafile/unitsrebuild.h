#pragma once
// The rebuild of the standard measuring units in a units table of the old
// form (without UnitType).

// Backs the data file up (tag "A"), then adds UnitType and writes the 62
// standard units, adding missing ones and overwriting existing ones, in one
// transaction: the column marks the rebuild done. Throws DataError when the
// backup or the rebuild failed; the units are then as they were.
void doUnitsRebuild();
