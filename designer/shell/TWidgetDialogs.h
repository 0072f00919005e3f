#pragma once

#include "IShellDialogs.h"

#include <QMessageBox>

// The dialogs the user sees: message boxes and the platform's file dialogs.
class TWidgetDialogs : public IShellDialogs
{
public:
    void message(QWidget* parent, Icon icon, const QString& caption, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    Answer askYesNoCancel(QWidget* parent, const QString& caption, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& filter, const QString& folder) override;
    QString saveFileName(QWidget* parent, const QString& filter, const QString& folder, const QString& preset,
                         const QString& defaultSuffix) override;
    int execDialog(QDialog& dialog) override;
    bool chooseFont(QWidget* parent, QFont& font) override;

    // The message box icon for a message of this kind.
    static QMessageBox::Icon boxIcon(Icon icon);
};
