#pragma once

#include "TEditorPage.h"

class QCheckBox;
class QComboBox;
class THEXSpinEdit;
class TTypeHead;

// "[4]数字量参数显示": one word address type: the shared head, the objects
// it serves, the register count, the special count at one address and the
// value range.
class TWordTypePage : public TEditorPage
{
    Q_OBJECT

public:
    explicit TWordTypePage(QWidget* parent);
    // item: the type's 1-based number.
    void Load(const TZd740drive& record, int item) override;
    QString Store(TZd740drive& record, int item) override;

private:
    QWidget* UsageBox();
    QWidget* CountBox();
    QWidget* LimitBox();
    QWidget* ValueBox();

    TTypeHead* head_ = nullptr;
    QCheckBox* forKey_ = nullptr;
    QCheckBox* forDText_ = nullptr;
    QCheckBox* forRegister_ = nullptr;
    QCheckBox* forGraph_ = nullptr;
    QCheckBox* countVisible_ = nullptr;
    QCheckBox* countEditable_ = nullptr;
    THEXSpinEdit* countMax_ = nullptr;
    THEXSpinEdit* countMin_ = nullptr;
    THEXSpinEdit* countDefault_ = nullptr;
    QComboBox* dataSize_ = nullptr;
    QCheckBox* limit_ = nullptr;
    THEXSpinEdit* limitAddress_ = nullptr;
    THEXSpinEdit* limitCount_ = nullptr;
    QCheckBox* valueEditable_ = nullptr;
    THEXSpinEdit* valueMax_ = nullptr;
    THEXSpinEdit* valueMin_ = nullptr;
    THEXSpinEdit* valueDefault_ = nullptr;
};
