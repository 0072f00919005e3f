#pragma once

#include "TObjectKind.h"

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class THEXSpinEdit;
class TLogoBlockPresenter;
class TLogo_Formsim;

// The function-block address panel that replaces the address group of the
// register, state text, bar graph and trend chart panels on the function-
// block model: block type, block number, parameter or current value, the
// item and its time base, with the block's parameters shown for reference
// and a live preview. It shows a TLogoBlockPresenter; every user change goes
// to the owner's change handler with the rule to run on the presenter. After
// showing a selection it tells the owner that the item range (RangeNotice)
// and the selection (SelectionNotice) may have changed.
class TLogo_ptydlg : public QWidget
{
    Q_OBJECT

public:
    // Field numbers for joining undo steps, apart from the owners' own.
    enum Field
    {
        TypeField = 60,
        NumberField,
        ModeField,
        ItemField,
        TimeBaseField,
    };
    enum Notice
    {
        SelectionNotice = 1,
        RangeNotice = 2,
    };
    using Change = std::function<void(int field, const QString& what, const std::function<void()>& rule)>;

    TLogo_ptydlg(TLogoBlockPresenter& presenter, QWidget* parent, Change change);

    // The owner's type code (412, 414 to 417): the mode choice is offered to
    // a register only.
    void SetOwnerType(int kind);
    void applyTexts();
    // The station's range and display for the model.
    void showPrepared();
    // The presenter's selection, and the preview restarted when the block,
    // its time base or the limits it runs through changed.
    void showFields(std::int32_t station, std::int64_t lower, std::int64_t upper, const QString& unit);

    QComboBox* typeField() const { return type_; }
    THEXSpinEdit* numberField() const { return number_; }
    THEXSpinEdit* stationField() const { return station_; }
    QRadioButton* modeButton(int mode) const { return modes_.at(std::size_t(mode)); }
    QWidget* parameterArea() const;
    QWidget* valueArea() const;
    QRadioButton* parameterButton(int item) const;
    QRadioButton* valueButton(int index) const { return values_.at(std::size_t(index)); }
    QComboBox* parameterTimeBase(int item) const;
    QComboBox* valueTimeBase() const { return valueTimeBase_; }
    TLogo_Formsim* preview() const { return preview_; }

signals:
    void notice(int what);

private:
    struct GroupFields
    {
        QGroupBox* box = nullptr;
        std::vector<QRadioButton*> items;
        std::vector<QLabel*> ranges;
        std::vector<QComboBox*> timeBases; // null beside an item that is no time
    };

    QGroupBox* makeAddressGroup();
    QWidget* makeParameterArea();
    QGroupBox* makeValueArea();
    void makeParameterGroup(int group);
    QComboBox* makeTimeBaseList(const QString& name);
    void connectFields();
    void run(int field, const QString& what, const std::function<void()>& rule);
    void showSelection();
    void showParameters();
    void showValues();
    void fillTimeBaseTexts(QComboBox* list);

    TLogoBlockPresenter& presenter_;
    Change change_;
    bool showing_ = false;
    int owner_ = TObjectKind::Register;
    QGroupBox* address_ = nullptr;
    QLabel* stationLabel_ = nullptr;
    QLabel* typeLabel_ = nullptr;
    QLabel* numberLabel_ = nullptr;
    QLabel* modeLabel_ = nullptr;
    THEXSpinEdit* station_ = nullptr;
    QComboBox* type_ = nullptr;
    THEXSpinEdit* number_ = nullptr;
    std::array<QRadioButton*, 2> modes_{};
    QWidget* modeRow_ = nullptr;
    QScrollArea* parameterScroll_ = nullptr;
    QStackedWidget* parameterStack_ = nullptr;
    QLabel* parameterNote_ = nullptr;
    QWidget* parameterArea_ = nullptr;
    std::vector<GroupFields> groups_;
    QComboBox* cycles_ = nullptr;
    QGroupBox* valueArea_ = nullptr;
    std::array<QRadioButton*, 3> values_{};
    QLabel* valueTimeBaseLabel_ = nullptr;
    QComboBox* valueTimeBase_ = nullptr;
    QGroupBox* previewGroup_ = nullptr;
    TLogo_Formsim* preview_ = nullptr;
    struct PreviewInput
    {
        int type = -2;
        std::int64_t lower = 0, upper = 0;
        int timeBase = 0;
        QString unit;
        bool operator==(const PreviewInput&) const = default;
    } previewInput_;
};
