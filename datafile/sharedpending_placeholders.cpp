// Stand-in until the shared backup (data/backup.h) is merged; once that header
// is in the tree this file compiles to nothing. The stand-in makes no copy.
#if !__has_include("data/backup.h")
#include "datafile/sharedpending.h"

bool doBackup(const QString&, bool, QString*)
{
    return true;
}
#endif
