#pragma once

#include "TPlcSelectModel.h"

#include <QDialog>

class IShellDialogs;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TProgramObj;

// The new-project dialog ("Formnewproject"): the PLC model, its serial
// settings and the serial port of a new project; in its change mode the PLC
// model and serial settings of the open project, without the port. The rules
// live in TPlcSelectModel; this window shows the model and hands it the
// user's choices. OK is enabled only while the model can be accepted.
class TFormNewProject : public QDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        New,
        Change,
    };

    // dialogs shows the chart's failure message and runs the chart window;
    // without it the chart runs as an ordinary modal window.
    explicit TFormNewProject(Mode mode, QWidget* parent = nullptr, IShellDialogs* dialogs = nullptr);

    Mode mode() const { return mode_; }
    TPlcSelectModel& model() { return model_; }
    const TPlcSelectModel& model() const { return model_; }

    // New project: the entry remembered from last time and the serial ports,
    // with the configured one chosen.
    void prepareNew(int rememberedIndex, const QStringList& ports, const QString& configuredPort);
    // PLC selection: the open project's model and serial settings.
    void prepareChange(const TProgramObj& project);

    // Picks list entry index of ComboBox_DEVROLL as the user would.
    void choosePlc(int index);
    // Opens the communication chart.
    void JUNCTIONClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWidgets();
    QComboBox* addChoice(QGroupBox* group, const char* name, const char* labelName, int row);
    void applyLanguage();
    void syncFromModel();
    void ComboBox_DEVROLLChange(int index);
    void serialChange();
    void showBaudHint();

    Mode mode_;
    IShellDialogs* dialogs_;
    TPlcSelectModel model_;
    QComboBox* plcList_ = nullptr;
    QComboBox* baud_ = nullptr;
    QComboBox* dataBits_ = nullptr;
    QComboBox* stopBits_ = nullptr;
    QComboBox* parity_ = nullptr;
    QComboBox* interface_ = nullptr;
    QComboBox* ports_ = nullptr;
    QGroupBox* portGroup_ = nullptr;
    QPushButton* junction_ = nullptr;
    QLabel* baudHint_ = nullptr; // which rates the panel supports, while none is chosen
    QPushButton* ok_ = nullptr;
    bool syncing_ = false;
};
