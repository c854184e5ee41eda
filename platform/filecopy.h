#pragma once
// The file copy of backups and restores, and who may use the files the
// program rewrites, through the platform backend so that tests can make
// them fail.

#include "platform/files.h"

#include <QString>

// Copies `source` to the new file `target`, which only its owner may read or
// write, and flushes it to the disk. A failed copy leaves no `target`;
// `osError` then receives the system's error number (ENOSPC for a full
// disk) and `error` its text.
bool copyFile(const QString& source, const QString& target, int* osError = nullptr, QString* error = nullptr);

// Changes the owner and group of `path` (-1 keeps one as it is); false with
// the system's error number in `osError` when refused.
bool changeOwner(const QString& path, int owner, int group, int* osError = nullptr);

// Gives the program's new file `path` the owner, group and permissions of
// `access`. False when the system refuses (an ordinary user cannot give a
// file to another owner); `error` then says why.
bool giveFileAccess(const QString& path, const FileAccess& access, QString* error = nullptr);

// Makes the program's new file `path` no more readable than a file of
// `access`: the group and others keep only the rights they have there, and
// the group's rights go too when the file cannot have that group.
bool limitFileAccess(const QString& path, const FileAccess& access, QString* error = nullptr);

