#pragma once

#include "TLcdDText.h"
#include "TLogoBlockPresenter.h"
#include "TLogo_ptydlg.h"
#include "TptyDtextEditor.h"

// The state text's property panel on the function-block model: the
// standard panel with its address group replaced by the block panel. A
// state text shows a current value; its preview runs through the item's
// whole range.
class Tlogo_ptyDtextEditor : public TptyDtextEditor
{
    Q_OBJECT

public:
    explicit Tlogo_ptyDtextEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void PrepareForPlc(int plcCode) override;
    void applyTexts() override;
    const TLogoBlockPresenter& blocks() const { return blocks_; }
    TLogo_ptydlg* blockPanel() const { return panel_; }

protected:
    void loadFields(const TLCDBlockObj& object) override;
    void showFields() override;
    void applyTo(TLCDBlockObj& object) override;

private:
    TLogoBlockPresenter blocks_;
    TLogo_ptydlg* panel_ = nullptr;
};
