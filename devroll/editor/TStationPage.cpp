/*
 * Edits a record's station-number settings. Load copies the editable flag, minimum, maximum and
 * default into the controls, and Store writes them back. Both ignore the item argument.
 */
#include "TStationPage.h"

#include "EditorWidgets.h"
#include "THEXSpinEdit.h"
#include "TZd740drive.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

TStationPage::TStationPage(QWidget* parent)
    : TEditorPage(QStringLiteral("GroupBoxpty_jh"), QStringLiteral("局号范围  "), parent)
{
    auto* column = new QVBoxLayout(this);
    auto* form = EditorWidgets::Form(nullptr);
    column->addLayout(form);
    editable_ = EditorWidgets::Check(this, QStringLiteral("CBox_jhendabled"), QStringLiteral("可编辑性"));
    form->addRow(QString(), editable_);
    // Each spin box runs from 0 to 255, so the uint8_t casts in Store never truncate.
    min_ = EditorWidgets::Spin(this, QStringLiteral("SpinEditStationMin"), 0, 255);
    form->addRow(QStringLiteral("最小值"), min_);
    max_ = EditorWidgets::Spin(this, QStringLiteral("SpinEditStationMax"), 0, 255);
    form->addRow(QStringLiteral("最大值"), max_);
    default_ = EditorWidgets::Spin(this, QStringLiteral("SpinEditStationDefault"), 0, 255);
    form->addRow(QStringLiteral("默认值"), default_);
    AddChangeButton(column);
}

void TStationPage::Load(const TZd740drive& record, int /*item*/)
{
    editable_->setChecked(record.StationEditable != 0);
    min_->SetValue(record.StationMin);
    max_->SetValue(record.StationMax);
    default_->SetValue(record.StationDefault);
}

QString TStationPage::Store(TZd740drive& record, int /*item*/)
{
    record.StationEditable = editable_->isChecked() ? 1 : 0;
    // Storing always sets StationUsed to 1, whatever it was before, because no control exists for
    // it.
    record.StationUsed = 1;
    record.StationMin = std::uint8_t(min_->GetValue());
    record.StationMax = std::uint8_t(max_->GetValue());
    record.StationDefault = std::uint8_t(default_->GetValue());
    // Always returns an empty refusal, so this page never blocks a store.
    return {};
}
