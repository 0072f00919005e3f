#pragma once

#include <QObject>

class QDialog;
class TDownloadCommands;
class TFormmatinLCDNEW;
class TProgramObj;

// The main window's Run command: the current screen runs in the run window
// against the PLC on the configured port, with the main window hidden while
// it is up; and Run as PLC, where the PC plays the PLC of a free-protocol
// panel. It lives as long as the main window.
class TRunCommands : public QObject
{
    Q_OBJECT

public:
    // download: asks for a port when none is configured, as Download does.
    TRunCommands(TFormmatinLCDNEW& window, TDownloadCommands& download);

    // Run: shows the run window modally for the current screen; nothing
    // without a project, or when a port is needed and none is chosen.
    void run();
    // Run as PLC: the PC answers the panel in the free-protocol demo window
    // on the configured port; without one the window stays idle.
    void runAsPlc();
    // The command's caption and hints in the current language.
    void applyLanguage();

    // Every object of the project in run state, its run-time display reset
    // (lamps off, state texts, registers, bar graphs and trends cleared), or
    // out of it again.
    static void SetRunState(TProgramObj& project, bool simulating);

private:
    // The device the run opens: the configured one; when none is configured
    // and the project's model has a driver module of its own, the user is
    // asked. Empty when the user chose none.
    bool chooseDevice(const TProgramObj& project, const QString& devicesFolder, QString& device);
    // Hides the main window and puts the project in run state while the
    // window is up, and undoes both afterwards.
    void showRunWindow(TProgramObj& project, QDialog& form);

    TFormmatinLCDNEW& window_;
    TDownloadCommands& download_;
};
