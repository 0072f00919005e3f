#pragma once

#include "TEditorPage.h"

class QComboBox;

// "[3]默认的通信参数": the serial defaults a new project takes for the model.
class TCommPage : public TEditorPage
{
    Q_OBJECT

public:
    explicit TCommPage(QWidget* parent);
    void Load(const TZd740drive& record, int item) override;
    QString Store(TZd740drive& record, int item) override;

private:
    QComboBox* baud_ = nullptr;
    QComboBox* dataBits_ = nullptr;
    QComboBox* stopBits_ = nullptr;
    QComboBox* parity_ = nullptr;
};
