#pragma once

#include "TEditorPage.h"

class QCheckBox;
class THEXSpinEdit;

// "局号范围": whether the station number may be edited, and its range and
// default.
class TStationPage : public TEditorPage
{
    Q_OBJECT

public:
    explicit TStationPage(QWidget* parent);
    void Load(const TZd740drive& record, int item) override;
    QString Store(TZd740drive& record, int item) override;

private:
    QCheckBox* editable_ = nullptr;
    THEXSpinEdit* min_ = nullptr;
    THEXSpinEdit* max_ = nullptr;
    THEXSpinEdit* default_ = nullptr;
};
