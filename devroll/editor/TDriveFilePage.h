#pragma once

#include "TEditorPage.h"

class QLineEdit;

// "设备驱动文件名": the name of the model's catalogue file, without folder
// and extension.
class TDriveFilePage : public TEditorPage
{
    Q_OBJECT

public:
    explicit TDriveFilePage(QWidget* parent);
    void Load(const TZd740drive& record, int item) override;
    QString Store(TZd740drive& record, int item) override;

private:
    QLineEdit* file_ = nullptr;
};
