#pragma once

#include "TFormALMlist.h"

class QSpinBox;

// The alarm page dialog: the alarm list's grid with a screen number in each
// row (the panel shows that screen while the row's bit is on) and the delay
// the panel waits without a key press before it jumps.
class TFormALMlistMpage : public TFormALMlist
{
    Q_OBJECT

public:
    static constexpr int NotScreenNumberKey = 871;
    static constexpr int GapKey = 951;

    TFormALMlistMpage(TAlarmListPresenter& presenter, IShellDialogs& dialogs, QWidget* parent = nullptr);

    int delay() const;
    void setDelay(int seconds);

protected:
    void applyTexts() override;
    TptALMFormAdd::Texts inputTexts() const override;
    QString inputStart() const override { return QStringLiteral("0"); }
    void inputRefused() override;
    bool okAllowed() override;

private:
    void refuse(const QString& text);

    QGroupBox* delayGroup_ = nullptr;
    QSpinBox* delay_ = nullptr;
};
