#pragma once

#include "TLcdBitmap.h"
#include "TPresenterPanel.h"
#include "TptybmpPresenter.h"

class QGroupBox;
class QLabel;
class QPushButton;

// The bitmap's property panel (418): position, the size of the object, a
// button that inverts the picture and one that saves it as a BMP file.
class TptybmpEditor : public TPresenterPanel<TLcdBitmap, TptybmpPresenter>
{
    Q_OBJECT

public:
    explicit TptybmpEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void applyTexts() override;
    // Asks for a file name and writes the picture there; false when nothing was written.
    bool savePicture();

protected:
    void showFields() override;

private:
    enum Field
    {
        WidthField,
        HeightField,
        InvertField,
    };

    QGroupBox* size_ = nullptr;
    QLabel* widthLabel_ = nullptr;
    QLabel* heightLabel_ = nullptr;
    THEXSpinEdit* width_ = nullptr;
    THEXSpinEdit* height_ = nullptr;
    QGroupBox* picture_ = nullptr;
    QPushButton* invert_ = nullptr;
    QPushButton* save_ = nullptr;
};
