#pragma once

#include "TObjectPanel.h"
#include "TptytextPresenter.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The static text's property panel (413): position, the text, and its
// style: double size, reverse, and the Windows font chosen in the host's
// font dialog.
class TptytextEditor : public TObjectPanel
{
    Q_OBJECT

public:
    explicit TptytextEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void PrepareForPlc(int plcCode) override;
    void applyTexts() override;
    const TptytextPresenter& presenter() const { return presenter_; }

protected:
    void loadFields(const TLCDBlockObj& object) override;
    void loadPosition(const TLCDBlockObj& object) override;
    bool presenterLoaded() const override { return presenter_.loaded(); }
    void showFields() override;
    void applyTo(TLCDBlockObj& object) override;

private:
    enum Field
    {
        XField,
        YField,
        TextField,
        DoubleField,
        ReverseField,
        WinFontField,
        FontField,
    };

    void chooseFont();

    TptytextPresenter presenter_;
    QGroupBox* textGroup_ = nullptr;
    QGroupBox* style_ = nullptr;
    QLineEdit* text_ = nullptr;
    QCheckBox* double_ = nullptr;
    QCheckBox* reverse_ = nullptr;
    QCheckBox* winFont_ = nullptr;
    QPushButton* font_ = nullptr;
};
