#pragma once

#include "TObjectPanel.h"
#include "TptybmpPresenter.h"

class QGroupBox;
class QLabel;
class QPushButton;

// The bitmap's property panel (418): position, the size of the object, a
// button that inverts the picture and one that saves it as a BMP file.
class TptybmpEditor : public TObjectPanel
{
    Q_OBJECT

public:
    explicit TptybmpEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void PrepareForPlc(int plcCode) override;
    void applyTexts() override;
    const TptybmpPresenter& presenter() const { return presenter_; }
    // Asks for a file name and writes the picture there; false when nothing was written.
    bool savePicture();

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
        WidthField,
        HeightField,
        InvertField,
    };

    TptybmpPresenter presenter_;
    QGroupBox* size_ = nullptr;
    QLabel* widthLabel_ = nullptr;
    QLabel* heightLabel_ = nullptr;
    THEXSpinEdit* width_ = nullptr;
    THEXSpinEdit* height_ = nullptr;
    QGroupBox* picture_ = nullptr;
    QPushButton* invert_ = nullptr;
    QPushButton* save_ = nullptr;
};
