#pragma once

#include "TLogoBlockPresenter.h"
#include "TptyFtextEditor.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class TLogo_ptydlg;

// The register's property panel on the function-block model: the standard
// register panel with its address group replaced by the block panel. The
// register shows a parameter (its "Set" is on: the operator may enter it)
// or a current value; its input limits stay inside the item's range, and a
// time item carries units, one per time base.
class TLogo_ptyFtextEditor : public TptyFtextEditor
{
    Q_OBJECT

public:
    explicit TLogo_ptyFtextEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void PrepareForPlc(int plcCode) override;
    void applyTexts() override;
    const TLogoBlockPresenter& blocks() const { return blocks_; }
    TLogo_ptydlg* blockPanel() const { return panel_; }

protected:
    void loadFields(const TLCDBlockObj& object) override;
    void showFields() override;
    void applyTo(TLCDBlockObj& object) override;

private:
    static constexpr int UnitField = 70;

    QGroupBox* makeUnitGroup();
    // After a rule of the block panel: the mode is the register's "Set", the
    // limits follow the item's range and "Signed" goes where none is below 0.
    void blockRuleRan();
    void fitLimits();
    void noticed(int what);

    TLogoBlockPresenter blocks_;
    TLogo_ptydlg* panel_ = nullptr;
    std::array<QByteArray, 3> units_;
    QGroupBox* unitGroup_ = nullptr;
    std::array<QLabel*, 3> unitLabels_{};
    std::array<QLineEdit*, 3> unitFields_{};
};
