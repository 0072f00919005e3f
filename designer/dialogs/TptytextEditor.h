#pragma once

#include "TLcdText.h"
#include "TPresenterPanel.h"
#include "TptytextPresenter.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The static text's property panel (413): position, the text, and its
// style: double size, reverse, and the Windows font chosen in the host's
// font dialog.
class TptytextEditor : public TPresenterPanel<TLcdText, TptytextPresenter>
{
    Q_OBJECT

public:
    explicit TptytextEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void applyTexts() override;

protected:
    void showFields() override;

private:
    enum Field
    {
        TextField,
        WinFontField,
        FontField,
    };

    void chooseFont();

    QGroupBox* textGroup_ = nullptr;
    QLineEdit* text_ = nullptr;
    QCheckBox* winFont_ = nullptr;
    QPushButton* font_ = nullptr;
};
