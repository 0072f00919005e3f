#pragma once

#include <QGroupBox>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class TBindingPresenter;
class THEXSpinEdit;

// The address binding fields of a property panel, in a group of their own:
// "Station NO.", "Type" (or the block kinds of the function-block models),
// "Address" with its sub-address parts, and for words "Registers". The
// fields show a TBindingPresenter; every user change goes to the panel's
// change handler with the rule to run on the presenter.
class TBindingFields : public QGroupBox
{
    Q_OBJECT

public:
    // Field numbers for joining undo steps; a panel's own fields stay below.
    enum Field
    {
        StationField = 40,
        TypeField,
        PartField, // + part index
        CountField = PartField + 3,
        BlockFlagField,
    };
    using Change = std::function<void(int field, const QString& what, const std::function<void()>& rule)>;

    // prefix names the fields ("Fpar" gives FparStation, FparType, FparAdd1..3,
    // FparCount, chk_SrPty) so that a panel with two bindings tells them apart.
    TBindingFields(TBindingPresenter& presenter, bool withCount, const QString& prefix, QWidget* parent,
                   Change change);

    void applyTexts(const QString& title);
    // After the presenter was prepared for a model: the type list and the rules.
    void showPrepared();
    // The presenter's values and the rules of its type.
    void showFields();

    THEXSpinEdit* stationField() const { return station_; }
    QComboBox* typeField() const { return type_; }
    THEXSpinEdit* partField(int part) const { return parts_.at(std::size_t(part)); }
    THEXSpinEdit* countField() const { return count_; }
    QCheckBox* blockFlagField() const { return blockFlag_; }

private:
    THEXSpinEdit* makeSpin(const QString& name);
    QString blockKindCaption(int kind) const;
    void showBlockLabels();

    TBindingPresenter& presenter_;
    bool withCount_;
    Change change_;
    QFormLayout* form_ = nullptr;
    QLabel* stationLabel_ = nullptr;
    QLabel* typeLabel_ = nullptr;
    QLabel* addressLabel_ = nullptr;
    QLabel* dot_ = nullptr;
    QLabel* part3Label_ = nullptr;
    QLabel* countLabel_ = nullptr;
    THEXSpinEdit* station_ = nullptr;
    QComboBox* type_ = nullptr;
    std::array<THEXSpinEdit*, 3> parts_{};
    THEXSpinEdit* count_ = nullptr;
    QCheckBox* blockFlag_ = nullptr;
};
