#pragma once

#include <QString>

class QDialog;
class QFont;
class QWidget;

// The message boxes and file dialogs of the main window and its property
// panels, behind one small interface so that tests answer them without a
// modal window.
class IShellDialogs
{
public:
    enum class Answer
    {
        Yes,
        No,
        Cancel,
    };
    enum class Icon
    {
        Information,
        Warning, // the exclamation mark
        Error,
        Question,
    };

    virtual ~IShellDialogs() = default;

    virtual void message(QWidget* parent, Icon icon, const QString& caption, const QString& text) = 0;
    virtual bool askYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual Answer askYesNoCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
    // An existing file, or empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& filter, const QString& folder) = 0;
    // The chosen name, or empty when cancelled. The dialog itself does not
    // ask about an existing file: the caller does.
    virtual QString saveFileName(QWidget* parent, const QString& filter, const QString& folder,
                                 const QString& preset, const QString& defaultSuffix) = 0;
    // Shows a window of the program modally (the About window).
    virtual int execDialog(QDialog& dialog) = 0;
    // The font dialog, opened on font; true with font changed when confirmed.
    // Answerers that never meet a font dialog may leave it cancelled.
    virtual bool chooseFont(QWidget* parent, QFont& font)
    {
        (void)parent;
        (void)font;
        return false;
    }
};
