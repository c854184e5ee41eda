#pragma once
// Compaction of the data file at start-up.

#include <QString>

// What a compaction learnt of the data file's pages. Its copy reads every
// page of every table and index, so a copy that completed read them all,
// and one that failed on a page SQLite could not read names it.
struct CompactionReport {
    bool pagesRead = false;
    // SQLite's result code and text when the copy failed; 0 and empty else.
    int engineCode = 0;
    QString engineText;
};

// Closes deVidur, copies VIDUR.mdb compacted into VIDUR-TEMP.mdb in the program
// folder (a stale copy is removed first) and puts the copy in place with one
// rename. When VIDUR.mdb is a link, the file it names is compacted beside
// itself and the link stays. The copy keeps the file's owner, group and
// rights; when it cannot (another user's file), the file is left as it is
// and the log says why. A file without free pages, or one the program may
// not write, is left as it is. Any failure leaves the data file as it was;
// `report`, when given, tells what the copy read.
// Returns whether the data file was replaced.
bool compactDataFile(CompactionReport* report = nullptr);
