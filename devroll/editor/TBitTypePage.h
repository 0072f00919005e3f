#pragma once

#include "TEditorPage.h"

class QButtonGroup;
class QCheckBox;
class QRadioButton;
class THEXSpinEdit;
class TTypeHead;

// "[4]开关量参数显示": one bit address type: the shared head, the objects it
// serves (lamp, key, alarm list), how the alarm list limits its rows, and
// the address text format.
class TBitTypePage : public TEditorPage
{
    Q_OBJECT

public:
    explicit TBitTypePage(QWidget* parent);
    // item: the type's 1-based number.
    void Load(const TZd740drive& record, int item) override;
    QString Store(TZd740drive& record, int item) override;

    static QStringList AddrFormatChoices();

private:
    QWidget* UsageBox();
    QWidget* AlarmBox();
    QWidget* FormatBox();
    // The maximum-address fields follow the address format's radixes.
    void FollowFormat(int choice);

    TTypeHead* head_ = nullptr;
    QCheckBox* forLamp_ = nullptr;
    QCheckBox* forKey_ = nullptr;
    QCheckBox* forAlarm_ = nullptr;
    QRadioButton* byRows_ = nullptr;
    QRadioButton* byAddress_ = nullptr;
    THEXSpinEdit* rows_ = nullptr;
    THEXSpinEdit* maxAdd_[3] = {};
    QButtonGroup* format_ = nullptr;
};
