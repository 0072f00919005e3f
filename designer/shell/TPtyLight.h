#pragma once

#include "TPtyLightModel.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class TFormmatinLCDNEW;
class THEXSpinEdit;
class TLcdLight;

// The lamp's property panel (411), docked in the main window's property
// area: position, binding (station, type, address parts), shape, logic and
// double size. Every user change is one undoable step written into the first
// selected lamp of the current screen, found again each time.
class TPtyLight : public QWidget
{
    Q_OBJECT

public:
    explicit TPtyLight(TFormmatinLCDNEW& window, QWidget* parent = nullptr);

    void PrepareForPlc(int plcCode);
    void LoadObject(const TLcdLight& lamp);
    void ShowPosition(const TLcdLight& lamp);
    const TPtyLightModel& model() const { return model_; }

private:
    THEXSpinEdit* makeSpin(const char* name);
    void showFields();
    void showParts();
    // Runs one change rule and, when it changed what the lamp would get,
    // writes the lamp as one step.
    void change(const QString& what, const std::function<void()>& rule);

    TFormmatinLCDNEW& window_;
    TPtyLightModel model_;
    bool loading_ = false;
    THEXSpinEdit* x_ = nullptr;
    THEXSpinEdit* y_ = nullptr;
    THEXSpinEdit* station_ = nullptr;
    QComboBox* type_ = nullptr;
    std::array<THEXSpinEdit*, 3> parts_{};
    std::array<QLabel*, 3> partLabels_{};
    QCheckBox* double_ = nullptr;
    QComboBox* shape_ = nullptr;
    QComboBox* logic_ = nullptr;
};
