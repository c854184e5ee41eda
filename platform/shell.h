#pragma once
// Shell services: open a web or mail address, start a program, context help.

#include <QString>
#include <QStringList>

bool shellOpen(const QString& url);
bool startProgram(const QString& program, const QStringList& args = {});
