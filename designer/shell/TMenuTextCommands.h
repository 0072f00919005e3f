#pragma once

#include <QObject>
#include <functional>

class QDialog;
class TFormmatinLCDNEW;

// The "Immanent resource" command (MENU_Immanentresource): the built-in menu
// dialog on the user's own text set. It lives beside the main window as its
// child (object name "MenuTextCommands"); the dialog runs through a runner
// that tests may replace.
class TMenuTextCommands : public QObject
{
    Q_OBJECT

public:
    using DialogRunner = std::function<int(QDialog&)>;

    static TMenuTextCommands* install(TFormmatinLCDNEW& window);
    explicit TMenuTextCommands(TFormmatinLCDNEW& window);

    void setDialogRunner(DialogRunner runner) { runner_ = std::move(runner); }

    // The user's set starts as a copy of the language's when there is none
    // yet; then the dialog, its box ticked when [USERMENU] USER is 1.
    void editMenuTexts();
    // Copies the language's set to the user's set file when that is missing.
    // True when the user's set exists afterwards.
    static bool prepareUserSet(const QString& libFolder, int language);

private:
    TFormmatinLCDNEW& window_;
    DialogRunner runner_;
};
