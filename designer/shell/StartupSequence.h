#pragma once

#include <QIcon>
#include <QStringList>
#include <memory>

class SingleInstance;
class SplashWindow;
class TFormmatinLCDNEW;

// Designer from the moment it starts until its main window is ready, and its
// end. main() runs the three stages in order around the main window's
// creation and the message loop.
class StartupSequence
{
public:
    explicit StartupSequence(const QStringList& arguments);
    ~StartupSequence();
    StartupSequence(const StartupSequence&) = delete;
    StartupSequence& operator=(const StartupSequence&) = delete;

    // Everything before the main window exists: a copy already running is
    // asked to bring its window forward, the splash window comes up, the
    // maintenance switches are read, this copy's scratch folder is emptied,
    // the trace number is taken and the application icon is set. The main
    // window loads the language and notes the system language in the options
    // file when it is made, so it must be made after this.
    void beforeMainWindow();

    // Shows the main window: the picture packs are loaded, what is missing of
    // them and of the panel's system program is reported over the window
    // through its dialogs, the project named on the command line is
    // opened once the window is up, and the splash window goes. Closing the
    // window asks the project-close question itself.
    void showMainWindow(TFormmatinLCDNEW& window);

    // After the message loop: the picture packs are unloaded, the other
    // copies are no longer answered and the scratch folder is given up.
    void shutdown();

    SingleInstance& instance() { return *instance_; }
    SplashWindow* splash() const { return splash_.get(); }

    // "icon.ico" from the program folder when it can be read, else the
    // built-in icon.
    static QIcon applicationIcon(const QString& programFolder);

    // The full path of the file named by the first argument after the
    // program's own name, when that names an existing file; else empty.
    static QString projectArgument(const QStringList& arguments);

    // "not found file: " and the full path for each file of lib/ that start-up
    // reads a version from and that is missing (the panel's system program,
    // the picture library tuku.lis, whose version ReadLibraryVersion reads).
    static QStringList missingFileMessages();

private:
    QStringList installRenderer();
    void openProjectArgument(TFormmatinLCDNEW& window);

    QStringList arguments_;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<SplashWindow> splash_;
    bool rendererInstalled_ = false;
};
