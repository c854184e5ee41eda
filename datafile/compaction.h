#pragma once
// Compaction of the data file at start-up.

// Closes deVidur, copies VIDUR.mdb compacted into VIDUR-TEMP.mdb in the program
// folder (a stale copy is removed first) and puts the copy in place with one
// rename. A file without free pages is left as it is. Any failure leaves the
// data file as it was and is passed over silently. Returns whether the data
// file was replaced.
bool compactDataFile();
