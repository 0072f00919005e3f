#pragma once

#include <QString>

// Where the program finds its own files and where it writes.
//
// The environment variable ZD740_PROGRAM_FOLDER, when set, replaces the
// executable's folder (tests and tools that run the program, or a host of
// devroll, against a prepared folder).
//
// The program folder is the folder of the executable: the program reads its
// data (lang/, lib/, Devices/, plcdrives/) from there and never from the
// current directory. Files the program writes (config.ini, the logs, the
// scratch folder, the recent-files log, the projects folder) go to the data
// folder: the program folder itself when it is writable (a build or portable
// folder), else the per-user folder $XDG_CONFIG_HOME/zd740-designer/ (an
// installed bundle). Every folder path ends with "/".
//
// Folder names are matched without regard to case, so "temp", "Temp" and
// "TEMP" (or "lang" and "Lang") name one folder.
class AppPaths
{
public:
    static QString programFolder();
    // Makes dir the program folder (tests, tools given --program-folder); an
    // empty dir goes back to the executable's folder. Also resets the data folder.
    static void setProgramFolder(const QString& dir);

    static QString dataFolder();
    // Sets the data folder explicitly (tests); empty goes back to the rule above.
    static void setDataFolder(const QString& dir);

    static QString langFolder();
    static QString libFolder();
    static QString devicesFolder();
    static QString plcDrivesFolder();
    // The scratch folder of this running program, created when missing. The
    // first program started on a data folder works in temp/ itself; one
    // started while that one runs gets temp/instance-<pid>/, so that neither
    // empties away what the other still uses. A program keeps a lock in
    // temp/.instances/ for as long as it runs; that is how the others know.
    static QString scratchFolder();
    // temp/ itself, shared by every running program; created when missing.
    static QString sharedScratchFolder();
    // The object clipboard, in the shared scratch folder, so that copy and
    // paste work between two running programs.
    static QString clipboardFile();
    static QString projectsFolder(); // created when missing

    static QString configFile();
    static QString recentFilesFile();
    static QString exceptionLogFile();
    static QString debugLogFile();
    static QString traceLogFile();

    // parent + the existing entry whose name equals name without regard to
    // case, or parent + name when there is none. parent ends with "/".
    static QString resolveName(const QString& parent, const QString& name);

    // Deletes every file in this program's scratch folder and its subfolders,
    // at any depth; the folders stay. Creates the scratch folder when missing.
    // What other running programs use is left alone: their instance folders,
    // their locks and, while any of them runs, the shared clipboard. The
    // instance folders of programs no longer running are removed.
    static void emptyScratchFolder();
    // Gives up this program's claim on its scratch folder (shutdown); the
    // next use claims one again.
    static void releaseScratchFolder();

private:
    static QString folder(const QString& parent, const QString& name, bool create);
};
