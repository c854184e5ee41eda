/*
 * Passes opening an address and starting a program to the platform backend.
 */
#include "platform/shell.h"
#include "platform/backend.h"

bool shellOpen(const QString& url)
{
    return platform().shellOpen(url);
}

bool startProgram(const QString& program, const QStringList& args)
{
    return platform().startProgram(program, args);
}
