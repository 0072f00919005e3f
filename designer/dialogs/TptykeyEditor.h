#pragma once

#include "TLcdKey.h"
#include "TPresenterPanel.h"
#include "TptykeyPresenter.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class TBindingFields;

// The function key's property panel (412): position, the panel key (each
// entry with the key's picture), hand, invisible, password, double and
// reverse, and the action with the fields of the chosen one: the coil and
// its operation, the jump target, or the register and its value.
class TptykeyEditor : public TPresenterPanel<TLcdKey, TptykeyPresenter>
{
    Q_OBJECT

public:
    explicit TptykeyEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void applyTexts() override;

protected:
    void showPrepared() override;
    void loadFields(const TLCDBlockObj& object) override;
    void showFields() override;

private:
    enum Field
    {
        KeyField,
        HandField,
        InvisibleField,
        PasswordField,
        ActionField,
        CoilOpField,
        JumpScreenField,
        AlarmListField,
        FormatField,
        ValueField,
        // The register binding's fields follow the coil's.
        RegisterBindingOffset = 20,
    };

    QGroupBox* makeKeyGroup();
    QGroupBox* makeActionGroup();
    QWidget* makeCoilPage();
    QWidget* makeJumpPage();
    QWidget* makeRegisterPage();
    void fillKeyList(const TLCDBlockObj& key);
    void connectFields();

    QGroupBox* keyGroup_ = nullptr;
    QLabel* keyLabel_ = nullptr;
    QComboBox* key_ = nullptr;
    QCheckBox* hand_ = nullptr;
    QCheckBox* invisible_ = nullptr;
    QCheckBox* password_ = nullptr;
    QGroupBox* actionGroup_ = nullptr;
    QButtonGroup* actions_ = nullptr;
    QRadioButton* actionCoil_ = nullptr;
    QRadioButton* actionJump_ = nullptr;
    QRadioButton* actionRegister_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    TBindingFields* coil_ = nullptr;
    QLabel* coilOpLabel_ = nullptr;
    QComboBox* coilOp_ = nullptr;
    QGroupBox* jumpGroup_ = nullptr;
    QLabel* jumpScreenLabel_ = nullptr;
    THEXSpinEdit* jumpScreen_ = nullptr;
    QCheckBox* alarmList_ = nullptr;
    TBindingFields* register_ = nullptr;
    QLabel* formatLabel_ = nullptr;
    QComboBox* format_ = nullptr;
    QLabel* valueLabel_ = nullptr;
    THEXSpinEdit* value_ = nullptr;
};
