#pragma once

#include "EditorPrompts.h"

#include <QDialog>

class QLineEdit;
class THEXSpinEdit;

// Asks for a new model's ID, name and driver file name ("增加").
class TFormplcadd : public QDialog
{
    Q_OBJECT

public:
    TFormplcadd(QWidget* parent, EditorPrompts prompts);

    int Id() const;
    QString Name() const;
    QString DriveFile() const;

    // Ok only with a name GBK can hold and a usable driver file name; a
    // refusal is told and the dialog stays open.
    void accept() override;

private:
    EditorPrompts prompts_;
    THEXSpinEdit* id_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* file_ = nullptr;
};
