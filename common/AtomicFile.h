#pragma once

#include <QByteArray>
#include <QString>

// Writes a user file so that a failure never leaves it cut or half written:
// the bytes go to a temporary file in the same folder, are flushed and synced,
// and only then replace the old file. The folder must exist.
// Returns false, with the reason in *error when given, and the old file as it
// was, when anything fails.
//
// The temporary file is named ".<name>.zd740-save-XXXXXX" (hidden, with a
// mark no user file carries). A save that is killed half way leaves one
// behind; the next save into the same folder removes it.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The name of a temporary file of ours for the file name, without the six
// random characters; for the tests and for the clean-up.
QString AtomicSaveTempPrefix(const QString& fileName);
// True when a file name in a folder has the form of our temporary files.
bool IsAtomicSaveTempName(const QString& fileName);
