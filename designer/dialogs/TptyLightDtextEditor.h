#pragma once

#include "TObjectPanel.h"
#include "TptyLightDtextPresenter.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TBindingFields;

// The message display's property panel (420): position, the bit it shows
// (as the lamp's), the ON and OFF captions, the font and reverse.
class TptyLightDtextEditor : public TObjectPanel
{
    Q_OBJECT

public:
    explicit TptyLightDtextEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void PrepareForPlc(int plcCode) override;
    void applyTexts() override;
    const TptyLightDtextPresenter& presenter() const { return presenter_; }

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
        OnField,
        OffField,
        FontField,
        ReverseField,
    };

    void chooseFont();
    static void showText(QLineEdit* field, const QString& text);

    TptyLightDtextPresenter presenter_;
    TBindingFields* binding_ = nullptr;
    QGroupBox* captions_ = nullptr;
    QLabel* onLabel_ = nullptr;
    QLabel* offLabel_ = nullptr;
    QLineEdit* on_ = nullptr;
    QLineEdit* off_ = nullptr;
    QPushButton* font_ = nullptr;
    QCheckBox* reverse_ = nullptr;
};
