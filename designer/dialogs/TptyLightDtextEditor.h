#pragma once

#include "TLcdLightDtext.h"
#include "TPresenterPanel.h"
#include "TptyLightDtextPresenter.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TBindingFields;

// The message display's property panel (420): position, the bit it shows
// (as the lamp's), the ON and OFF captions, the font and reverse.
class TptyLightDtextEditor : public TPresenterPanel<TLcdLightDtext, TptyLightDtextPresenter>
{
    Q_OBJECT

public:
    explicit TptyLightDtextEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void applyTexts() override;

protected:
    void showPrepared() override;
    void showFields() override;

private:
    enum Field
    {
        OnField,
        OffField,
        FontField,
    };

    void chooseFont();
    static void showText(QLineEdit* field, const QString& text);

    TBindingFields* binding_ = nullptr;
    QGroupBox* captions_ = nullptr;
    QLabel* onLabel_ = nullptr;
    QLabel* offLabel_ = nullptr;
    QLineEdit* on_ = nullptr;
    QLineEdit* off_ = nullptr;
    QPushButton* font_ = nullptr;
};
