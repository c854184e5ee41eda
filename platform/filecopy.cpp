#include "platform/filecopy.h"

#include "platform/backend.h"

bool copyFile(const QString& source, const QString& target, int* osError, QString* error)
{
    return platform().copyFile(source, target, osError, error);
}
