/*
 * Builds a group box of address-binding fields and keeps them in step with a TBindingPresenter.
 * The fields are a station spin, a type combo, three address-part spins, a block flag check box
 * and, when asked for, a register count. No user edit reaches the presenter directly. Each edit is
 * wrapped in a rule closure and handed to the change callback with a field number and the field's
 * caption, and the callback decides when to run it. showPrepared refills the type list and station
 * rules for the current model and ends in showFields, which writes the presenter's values and part
 * rules back into the widgets.
 */
#include "TBindingFields.h"

#include "NumberText.h"
#include "TBindingPresenter.h"
#include "THEXSpinEdit.h"
#include "TObjectPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// Built-in captions of the block kinds, passed with key BlockKindFirstKey + kind. blockKindCaption
// indexes this array without a check, so a kind must stay below its eight entries.
const char* const BlockKindBuiltIn[] = {
    "Time<p>On<p>Delay", "Time<p>Off<p>Delay",        "Program<p>ONE<p>SHOT",     "Blinker<p>Block",
    "Delay<p>Keep<p>On", "Up/Down<p>Counter<p>Block", "Analog<p>Compare<p>Block", "Input<p>Analog",
};
// Kind 0 asks for key 841, and kind 7 asks for key 848.
constexpr int BlockKindFirstKey = 841;

} // namespace

TBindingFields::TBindingFields(TBindingPresenter& presenter, bool withCount, const QString& prefix,
                               QWidget* parent, Change change)
    : QGroupBox(parent), presenter_(presenter), withCount_(withCount), change_(std::move(change))
{
    // The prefix "Fpar", for example, names the group "FparGroup".
    setObjectName(prefix + QStringLiteral("Group"));
    stationLabel_ = new QLabel(this);
    typeLabel_ = new QLabel(this);
    addressLabel_ = new QLabel(this);
    dot_ = new QLabel(QStringLiteral("."), this);
    part3Label_ = new QLabel(this);
    station_ = makeSpin(prefix + QStringLiteral("Station"));
    type_ = new QComboBox(this);
    type_->setObjectName(prefix + QStringLiteral("Type"));
    type_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i < 3; ++i)
        parts_[std::size_t(i)] = makeSpin(prefix + QStringLiteral("Add%1").arg(i + 1));
    blockFlag_ = new QCheckBox(this);
    // Any prefix other than "Fpar" gets prefix + "BlockFlag".
    blockFlag_->setObjectName(prefix == QLatin1String("Fpar") ? QStringLiteral("chk_SrPty")
                                                              : prefix + QStringLiteral("BlockFlag"));

    // The first two parts share one form row, joined by the dot label, so that row's field is a
    // container widget. The third part gets a row of its own.
    auto* address = new QWidget(this);
    auto* parts = new QHBoxLayout(address);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->addWidget(parts_[0]);
    parts->addWidget(dot_);
    parts->addWidget(parts_[1]);
    parts->addStretch(1);
    // Rows are later shown and hidden through setRowVisible, which finds a row by either its label
    // or its field widget.
    form_ = new QFormLayout(this);
    form_->addRow(stationLabel_, station_);
    form_->addRow(typeLabel_, type_);
    form_->addRow(addressLabel_, address);
    form_->addRow(part3Label_, parts_[2]);
    form_->addRow(blockFlag_);
    // Without a count row, count_ and countLabel_ stay null, and applyTexts and showFields check
    // for that.
    if (withCount_) {
        countLabel_ = new QLabel(this);
        count_ = makeSpin(prefix + QStringLiteral("Count"));
        form_->addRow(countLabel_, count_);
    }

    // The rule captures the new value, so it sets the same value whenever the callback runs it.
    connect(station_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) {
        change_(StationField, stationLabel_->text(), [this, v] { presenter_.SetStation(v); });
    });
    connect(type_, &QComboBox::currentIndexChanged, this,
            [this](int i) { change_(TypeField, typeLabel_->text(), [this, i] { presenter_.SetType(i); }); });
    for (int i = 0; i < 3; ++i)
        connect(parts_[std::size_t(i)], &THEXSpinEdit::valueChanged, this, [this, i](qint64 v) {
            // Part i reports field number PartField + i, so part 2 reports 44. All three parts
            // report the address label's text, not the sub-address label.
            change_(PartField + i, addressLabel_->text(), [this, i, v] { presenter_.SetAddress(i, v); });
        });
    if (count_)
        connect(count_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) {
            change_(CountField, countLabel_->text(), [this, v] { presenter_.SetRegCount(v); });
        });
    // The check box has no label of its own, so it reports its own text.
    connect(blockFlag_, &QCheckBox::toggled, this, [this](bool on) {
        change_(BlockFlagField, blockFlag_->text(), [this, on] { presenter_.SetBlockFlag(on); });
    });
}

THEXSpinEdit* TBindingFields::makeSpin(const QString& name)
{
    auto* spin = new THEXSpinEdit(this);
    spin->setObjectName(name);
    return spin;
}

void TBindingFields::applyTexts(const QString& title)
{
    setTitle(title);
    stationLabel_->setText(TObjectPanel::caption(183, "Station NO."));
    typeLabel_->setText(TObjectPanel::caption(186, "Type"));
    part3Label_->setText(TObjectPanel::caption(1011, "Sub-address"));
    if (countLabel_)
        countLabel_->setText(TObjectPanel::caption(1012, "Registers"));
    blockFlag_->setText(TObjectPanel::caption(849, "Property"));
    // The address label depends on block mode, so it is refreshed here as well as in showPrepared.
    showBlockLabels();
}

void TBindingFields::showBlockLabels()
{
    // In block mode the label reads "Block Number", and otherwise it reads "Address".
    addressLabel_->setText(presenter_.blockMode() ? TObjectPanel::caption(831, "Block Number")
                                                  : TObjectPanel::caption(184, "Address"));
}

QString TBindingFields::blockKindCaption(int kind) const
{
    // The kinds' captions are written over several lines; a list entry shows them on one.
    const QString text = TObjectPanel::caption(BlockKindFirstKey + kind, BlockKindBuiltIn[kind]);
    // Each line break that MarkupToLines produces becomes a space.
    return MarkupToLines(text).replace(u'\n', u' ');
}

void TBindingFields::showPrepared()
{
    // Blocks the combo so that clear and addItems emit no currentIndexChanged, which would send a
    // SetType rule through the callback.
    const QSignalBlocker quiet(type_);
    const auto& station = presenter_.fields().station();
    station_->setEnabled(station.enabled);
    station_->Sethex(station.hex);
    // The maximum is raised to the minimum when it is lower, so min 1 and max 0 give the range
    // 1..1.
    TObjectPanel::setSpinRange(station_, station.min, std::max(station.min, station.max));
    type_->clear();
    if (presenter_.blockMode()) {
        for (int kind = 0; kind < TBindingPresenter::BlockKindCount; ++kind)
            type_->addItem(blockKindCaption(kind));
    } else {
        type_->addItems(presenter_.fields().types());
    }
    const bool block = presenter_.blockMode();
    // The station row is hidden in block mode.
    form_->setRowVisible(station_, !block);
    showBlockLabels();
    // Runs last because it selects an index in the list that was just filled.
    showFields();
}

void TBindingFields::showFields()
{
    {
        // The scope limits the blocking to the combo. The spins below stay connected.
        const QSignalBlocker quiet(type_);
        type_->setEnabled(presenter_.typeCount() > 0);
        // An index past the list shows no selection. For example, index 5 in a three-item list
        // gives -1.
        type_->setCurrentIndex(presenter_.typeIndex() < type_->count() ? presenter_.typeIndex() : -1);
    }
    TObjectPanel::showValue(station_, presenter_.station());
    const auto& rules = presenter_.fields().parts();
    // parts_ holds three spins, so the presenter's part rules must not number more than three.
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const auto& p = rules[i];
        THEXSpinEdit* spin = parts_[i];
        const bool shown = presenter_.partShown(int(i));
        spin->setVisible(shown);
        spin->setEnabled(p.enabled);
        spin->Sethex(p.hex);
        spin->Setmvalstrtype(p.style);
        TObjectPanel::setSpinRange(spin, p.min, p.max);
        spin->SetMaxLength(p.maxLength());
        TObjectPanel::showValue(spin, presenter_.address(int(i)));
    }
    // The address row follows part 0. The dot follows part 1 because part 1 shares that row, and
    // the sub-address row follows part 2.
    form_->setRowVisible(addressLabel_, presenter_.partShown(0));
    dot_->setVisible(presenter_.partShown(1));
    form_->setRowVisible(parts_[2], presenter_.partShown(2));
    // The block flag row appears only in block mode, and presenter_.blockFlagOffered() decides
    // whether it can be ticked.
    form_->setRowVisible(blockFlag_, presenter_.blockMode());
    blockFlag_->setEnabled(presenter_.blockFlagOffered());
    {
        // Blocked so that showing the stored flag sends no SetBlockFlag rule.
        const QSignalBlocker quiet(blockFlag_);
        blockFlag_->setChecked(presenter_.blockFlag());
    }
    if (count_) {
        const auto& rule = presenter_.registerRule();
        count_->setEnabled(rule.editable);
        TObjectPanel::setSpinRange(count_, rule.min, rule.max);
        TObjectPanel::showValue(count_, presenter_.regCount());
    }
}
