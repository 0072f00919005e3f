#pragma once

#include "TEditorPage.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// "设备": the model's three names, version, editor, edit time, notes and the
// password that guards it against accidental changes.
class TDevicePage : public TEditorPage
{
    Q_OBJECT

public:
    explicit TDevicePage(QWidget* parent);
    void Load(const TZd740drive& record, int item) override;
    QString Store(TZd740drive& record, int item) override;

private:
    QLineEdit* names_[3] = {};
    QLineEdit* version_ = nullptr;
    QLineEdit* editor_ = nullptr;
    QLineEdit* editTime_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QCheckBox* protect_ = nullptr;
    QLineEdit* passwords_[2] = {};
};
