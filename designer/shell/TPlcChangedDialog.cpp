/*
 * Builds the PLC-changed dialog's widgets, fills in their captions from the language and copies
 * the model's state into them. It then scales the dialog and fixes its size. The radio choice and
 * the station field write back into the model through two slots. syncing_ stops those slots from
 * echoing the values the dialog itself sets. The model is what the caller reads after the dialog
 * closes.
 */
#include "TPlcChangedDialog.h"

#include "ScaleDialog.h"
#include "THEXSpinEdit.h"
#include "TLanguage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TPlcChangedDialog::TPlcChangedDialog(int plcCode, const QString& plcCaption, QWidget* parent)
    : QDialog(parent), model_(plcCode)
{
    // applyLanguage finds the group box and the OK button by object name, so GroupBox1 and Button1
    // must stay as set in buildWidgets.
    setObjectName(QStringLiteral("FormPlctypechanged"));
    setWindowTitle(QStringLiteral("PLC: ") + plcCaption);
    buildWidgets();
    applyLanguage();
    syncFromModel();
    ScaleDialog(this);
    // The fixed size is taken after scaling, so it uses the scaled size hint.
    setFixedSize(sizeHint());
}

void TPlcChangedDialog::buildWidgets()
{
    auto* column = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);

    change_ = new QRadioButton(group);
    change_->setObjectName(QStringLiteral("RadioButton_change"));
    grid->addWidget(change_, 0, 0, 1, 3);

    stationLabel_ = new QLabel(group);
    stationLabel_->setObjectName(QStringLiteral("Labeljh"));
    station_ = new THEXSpinEdit(group);
    station_->setObjectName(QStringLiteral("HEXSpinEdit"));
    range_ = new QLabel(group);
    range_->setObjectName(QStringLiteral("Labelfanwei"));
    grid->addWidget(stationLabel_, 1, 0);
    grid->addWidget(station_, 1, 1);
    grid->addWidget(range_, 1, 2);

    automatic_ = new QRadioButton(group);
    automatic_->setObjectName(QStringLiteral("RadioButton_Autochange"));
    grid->addWidget(automatic_, 2, 0, 1, 3);

    // Types, addresses and values are always fitted: the box only says so.
    auto* always = new QCheckBox(group);
    always->setObjectName(QStringLiteral("CheckBox2"));
    always->setChecked(true);
    // Ticked and disabled: the user cannot switch the fitting of types, addresses and values off.
    always->setEnabled(false);
    always_ = new QLabel(group);
    always_->setObjectName(QStringLiteral("Label2"));
    auto* alwaysRow = new QHBoxLayout;
    alwaysRow->addWidget(always);
    alwaysRow->addWidget(always_, 1);
    grid->addLayout(alwaysRow, 3, 0, 1, 3);
    column->addWidget(group);

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    column->addWidget(ok, 0, Qt::AlignHCenter);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Both radios share the group as parent and are mutually exclusive, so change_'s toggled
    // signal covers choosing either one.
    connect(change_, &QRadioButton::toggled, this, &TPlcChangedDialog::RadioButton_changeClick);
    connect(station_, &THEXSpinEdit::valueChanged, this, &TPlcChangedDialog::HEXSpinEditChange);
}

void TPlcChangedDialog::applyLanguage()
{
    // findChild returns null if the object name no longer matches the one given in buildWidgets.
    findChild<QGroupBox*>(QStringLiteral("GroupBox1"))
        ->setTitle(TLanguage::caption(401, QStringLiteral("修改参数")));
    change_->setText(TLanguage::caption(402, QStringLiteral("所有局号参数更改为默认值")));
    stationLabel_->setText(TLanguage::caption(403, QStringLiteral("默认局号    ")));
    automatic_->setText(TLanguage::caption(404, QStringLiteral("所有局号参数值按范围自动修正")));
    always_->setText(TLanguage::caption(405, QStringLiteral("所有类型、地址、参数值按默认范围自动修正")));
    findChild<QPushButton*>(QStringLiteral("Button1"))
        ->setText(TLanguage::caption(165, QStringLiteral("OK")));
}

void TPlcChangedDialog::syncFromModel()
{
    // Setting range, value and checked states emits change signals. The guard keeps those from
    // being written back into the model.
    syncing_ = true;
    change_->setEnabled(model_.changeEnabled());
    station_->setEnabled(model_.changeEnabled());
    station_->SetRange(model_.minimum(), model_.maximum());
    station_->SetValue(model_.station());
    range_->setText(model_.rangeText());
    // When the station cannot be set, the range label is hidden; its text is empty then anyway.
    range_->setVisible(model_.changeEnabled());
    // The model never reports "set all" while the station is not editable, so in that case the
    // automatic choice is checked.
    change_->setChecked(model_.setAllSelected());
    automatic_->setChecked(!model_.setAllSelected());
    syncing_ = false;
}

void TPlcChangedDialog::RadioButton_changeClick()
{
    if (syncing_)
        return;
    // The model refuses "set all" when the new PLC does not allow it.
    model_.selectSetAll(change_->isChecked());
}

void TPlcChangedDialog::HEXSpinEditChange()
{
    if (syncing_)
        return;
    // The model clamps the typed value into its range.
    model_.setStation(int(station_->GetValue()));
}
