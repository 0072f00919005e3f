#pragma once

#include "TPlcChangedModel.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class THEXSpinEdit;

// The PLC-changed dialog ("FormPlctypechanged"): asked once the project has
// moved to another PLC model, before its addresses are converted. It has no
// Cancel: the project is converted whichever way the window is closed.
class TPlcChangedDialog : public QDialog
{
    Q_OBJECT

public:
    // plcCaption names the new model in the caption ("PLC: <caption>").
    TPlcChangedDialog(int plcCode, const QString& plcCaption, QWidget* parent = nullptr);

    TPlcChangedModel& model() { return model_; }
    const TPlcChangedModel& model() const { return model_; }

    // Closing the window is OK: there is nothing to cancel.
    void reject() override { accept(); }

private:
    void buildWidgets();
    void applyLanguage();
    void syncFromModel();
    void RadioButton_changeClick();
    void HEXSpinEditChange();

    TPlcChangedModel model_;
    QRadioButton* change_ = nullptr;
    QRadioButton* automatic_ = nullptr;
    THEXSpinEdit* station_ = nullptr;
    QLabel* range_ = nullptr;
    QLabel* stationLabel_ = nullptr;
    QLabel* always_ = nullptr;
    bool syncing_ = false;
};
