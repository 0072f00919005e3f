#pragma once

#include <QByteArray>

class TProgramObj;

// The whole project as its file record, kept in memory: what an undoable
// change restores. Selection flags and other editor state are not part of it.
QByteArray TakeProjectSnapshot(TProgramObj& project);

// Puts the project back into the state of a snapshot taken from it. The
// project stays the same object; its screens and objects are new ones.
void RestoreProjectSnapshot(TProgramObj& project, const QByteArray& snapshot);
