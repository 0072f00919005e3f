#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSpinBox;
class TFormPanelSettingsModel;
class TFormmatinLCDNEW;

// The panel settings dialog: shows the model's values and hands every edit
// to it; the model decides what is allowed and what OK writes.
class TFormPanelSettings : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPanelSettings(TFormPanelSettingsModel& model, QWidget* parent = nullptr);

private:
    QWidget* buildParameters();
    QWidget* buildSaver();
    void showModel();
    void showEnabling();

    TFormPanelSettingsModel& model_;
    QSpinBox* initialScreen_ = nullptr;
    QSpinBox* password_ = nullptr;
    QSpinBox* waitTime_ = nullptr;
    QComboBox* saverWait_ = nullptr;
    QRadioButton* backlightOff_ = nullptr;
};

// The Set Config command: edits the open project's panel settings; OK is one
// undo step and leaves the project modified.
void RunPanelSettings(TFormmatinLCDNEW& window);
