/*
 * Implements IShellDialogs with Qt's own modal boxes and file dialogs. Each call waits for the
 * user and turns the pressed button or the chosen file into the plain result the interface
 * returns.
 */
#include "TWidgetDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

QMessageBox::Icon TWidgetDialogs::boxIcon(Icon icon)
{
    switch (icon) {
    case IShellDialogs::Icon::Information:
        return QMessageBox::Information;
    case IShellDialogs::Icon::Warning:
        return QMessageBox::Warning;
    case IShellDialogs::Icon::Error:
        return QMessageBox::Critical;
    case IShellDialogs::Icon::Question:
        return QMessageBox::Question;
    }
    // Any value not named above gets a box with no icon.
    return QMessageBox::NoIcon;
}

void TWidgetDialogs::message(QWidget* parent, Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, parent);
    box.exec();
}

bool TWidgetDialogs::askYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    // No is the default button, so Enter answers no; every button but Yes gives false.
    return QMessageBox::warning(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

IShellDialogs::Answer TWidgetDialogs::askYesNoCancel(QWidget* parent, const QString& caption,
                                                     const QString& text)
{
    const auto button = QMessageBox::question(
        parent, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (button == QMessageBox::Yes)
        return Answer::Yes;
    if (button == QMessageBox::No)
        return Answer::No;
    // Anything but Yes or No, the Cancel button among them, answers Cancel.
    return Answer::Cancel;
}

QString TWidgetDialogs::openFileName(QWidget* parent, const QString& filter, const QString& folder)
{
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

QString TWidgetDialogs::saveFileName(QWidget* parent, const QString& filter, const QString& folder,
                                     const QString& preset, const QString& defaultSuffix)
{
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // No overwrite question is shown, so an existing file comes back like any other choice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(defaultSuffix);
    // A preset name is put into folder so the dialog opens with it filled in; an empty preset
    // leaves the name field blank.
    if (!preset.isEmpty())
        dialog.selectFile(QDir(folder).filePath(preset));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

int TWidgetDialogs::execDialog(QDialog& dialog)
{
    return dialog.exec();
}

bool TWidgetDialogs::chooseFont(QWidget* parent, QFont& font)
{
    bool ok = false;
    // font changes only when the user accepts; on cancel it keeps the value passed in and false
    // comes back.
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (ok)
        font = chosen;
    return ok;
}
