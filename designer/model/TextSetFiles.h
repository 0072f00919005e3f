#pragma once

#include <QString>

// The built-in menu text sets in lib/: one per language number and the
// user's own, each stored exactly as a project file whose screens are the
// panel's own screens (the communication notice, the password menu and its
// prompts, "no alarm").
namespace TextSetFiles {

// The number of the user's own set.
constexpr int UserSet = 1000;

// "Imm_menu<n>.dat" for 0 < n < 100, "defaultimm.dat" for every other n
// (the user's set among them).
QString FileName(int n);

// The file of set n in the lib folder (an existing file's own spelling of
// the name when its case differs).
QString Path(const QString& libFolder, int n);

// The user's own set: lib/defaultimm.dat in the data folder, which is the
// program folder itself unless that cannot be written (an installed
// bundle), so the user's set is always somewhere it can be saved.
QString UserSetPath();

} // namespace TextSetFiles
