#pragma once

#include "IShellDialogs.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QStringList>
#include <memory>

// Dialogs that answer from prepared lists and remember what they were asked,
// so the main window's commands run without a modal window.
class TFakeDialogs : public IShellDialogs
{
public:
    struct Script
    {
        QList<Answer> yesNoCancel; // answers to the save question, in order (default Cancel)
        QList<bool> yesNo;         // answers to yes/no questions (default No)
        QStringList openFiles;     // names the open dialog returns (default: cancelled)
        QStringList saveFiles;     // names the save dialog returns (default: cancelled)
        QStringList messages;      // every message box text shown
        QStringList captions;      // and its caption
        QStringList questions;     // every question asked
        QStringList savePresets;   // the name each save dialog was opened with
        QStringList dialogsShown;  // object names of windows shown modally
        QList<QFont> fonts;        // fonts the font dialog returns (default: cancelled)
        int fontDialogs = 0;       // how often the font dialog was opened
    };

    explicit TFakeDialogs(std::shared_ptr<Script> script) : script_(std::move(script)) {}

    void message(QWidget*, Icon, const QString& caption, const QString& text) override
    {
        script_->captions << caption;
        script_->messages << text;
    }
    bool askYesNo(QWidget*, const QString&, const QString& text) override
    {
        script_->questions << text;
        return !script_->yesNo.isEmpty() && script_->yesNo.takeFirst();
    }
    Answer askYesNoCancel(QWidget*, const QString&, const QString& text) override
    {
        script_->questions << text;
        return script_->yesNoCancel.isEmpty() ? Answer::Cancel : script_->yesNoCancel.takeFirst();
    }
    QString openFileName(QWidget*, const QString&, const QString&) override
    {
        return script_->openFiles.isEmpty() ? QString() : script_->openFiles.takeFirst();
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString& preset,
                         const QString&) override
    {
        script_->savePresets << preset;
        return script_->saveFiles.isEmpty() ? QString() : script_->saveFiles.takeFirst();
    }
    int execDialog(QDialog& dialog) override
    {
        script_->dialogsShown << dialog.objectName();
        return QDialog::Accepted;
    }
    bool chooseFont(QWidget*, QFont& font) override
    {
        ++script_->fontDialogs;
        if (script_->fonts.isEmpty())
            return false;
        font = script_->fonts.takeFirst();
        return true;
    }

private:
    std::shared_ptr<Script> script_;
};
