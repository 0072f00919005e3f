#pragma once

#include "TEditorPage.h"

class QCheckBox;
class QListWidget;
class THEXSpinEdit;

// "设备ID号": the model's PLC code, its place in Designer's PLC list, the
// device whose system file it uses, and the IDs already taken.
class TIdPage : public TEditorPage
{
    Q_OBJECT

public:
    explicit TIdPage(QWidget* parent);
    void Load(const TZd740drive& record, int item) override;
    QString Store(TZd740drive& record, int item) override;

    // The list of IDs in use: the built-in models, then the given lines.
    void ShowUsedIds(const QStringList& recordLines);
    // The built-in models' lines, in code order.
    static QStringList BuiltinLines();

private:
    THEXSpinEdit* id_ = nullptr;
    THEXSpinEdit* index_ = nullptr;
    QCheckBox* basedOnOther_ = nullptr;
    THEXSpinEdit* baseId_ = nullptr;
    QListWidget* used_ = nullptr;
};
