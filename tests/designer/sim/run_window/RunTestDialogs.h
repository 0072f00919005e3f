#pragma once

#include "IShellDialogs.h"
#include "TFormRunFextInput.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <memory>

// Message boxes that are remembered instead of shown, and modal windows
// that are played through instead of waited on: the value dialog gets the
// scripted texts typed in, one OK each; any other window goes to onWindow.
class RunTestDialogs : public IShellDialogs
{
public:
    struct Script
    {
        QStringList messages;   // every message box text, in order
        QStringList typedTexts; // what the value dialog gets typed, one per OK
        QStringList windowsShown;
        // A modal window other than the value dialog; the result is exec's.
        std::function<int(QDialog&)> onWindow = [](QDialog&) {
            return int(QDialog::Rejected);
        };
    };

    explicit RunTestDialogs(std::shared_ptr<Script> script) : script_(std::move(script)) {}

    void message(QWidget*, Icon, const QString&, const QString& text) override { script_->messages << text; }
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    Answer askYesNoCancel(QWidget*, const QString&, const QString&) override { return Answer::Cancel; }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }

    int execDialog(QDialog& dialog) override
    {
        script_->windowsShown << dialog.objectName();
        auto* input = qobject_cast<TFormRunFextInput*>(&dialog);
        if (!input)
            return script_->onWindow(dialog);
        // The dialog stays open after a refused text; it is typed again.
        dialog.setResult(QDialog::Rejected);
        while (!script_->typedTexts.isEmpty() && dialog.result() != QDialog::Accepted) {
            input->edit()->setText(script_->typedTexts.takeFirst());
            input->okButton()->click();
        }
        return dialog.result();
    }

private:
    std::shared_ptr<Script> script_;
};
