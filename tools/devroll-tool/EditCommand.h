#pragma once

#include <QString>

// devroll-tool edit [FOLDER] [--screenshot FILE.png]: the catalogue editor on
// its own, on FOLDER (default: the program's plcdrives folder). The command
// itself is the deliberate step, so no access code is asked. --screenshot
// saves a picture of the window once it is shown and closes it (tests).
class EditCommand
{
public:
    // Runs the window; needs a QApplication. The exit code.
    static int Run(const QString& folder, const QString& screenshot);
};
