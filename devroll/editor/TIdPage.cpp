/*
 * Shows and edits the identity fields of one catalogue record: its ID, its index, whether it is
 * based on another device and that device's ID, beside a list of IDs in use. Load copies the
 * record into the controls and Store copies them back; both ignore the item argument, since these
 * fields belong to the whole record. The used-ID list is not touched by Load and is filled
 * separately through ShowUsedIds.
 */
#include "TIdPage.h"

#include "EditorWidgets.h"
#include "THEXSpinEdit.h"
#include "TZd740drive.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TIdPage::TIdPage(QWidget* parent)
    : TEditorPage(QStringLiteral("GroupBoxpty1"), QStringLiteral("设备ID号"), parent)
{
    auto* column = new QVBoxLayout(this);
    auto* form = EditorWidgets::Form(nullptr);
    column->addLayout(form);
    id_ = EditorWidgets::Spin(this, QStringLiteral("SpinEditplcID"), 21, 255);
    form->addRow(QStringLiteral("设备唯一标识ID号"), id_);
    index_ = EditorWidgets::Spin(this, QStringLiteral("SpinEditPlcIndex"), -1, 1196);
    form->addRow(QStringLiteral("在PLC选项时的序号"), index_);
    basedOnOther_ =
        EditorWidgets::Check(this, QStringLiteral("CkBoxBinother"), QStringLiteral("系统文件是基于已有设备"));
    // Starts disabled and follows the check box through the toggled connection, so a base ID can
    // only be typed while the record is marked as based on another device.
    baseId_ = EditorWidgets::Spin(this, QStringLiteral("CkBoxBinotherID"), 0, 255);
    baseId_->setEnabled(false);
    connect(basedOnOther_, &QCheckBox::toggled, baseId_, &QWidget::setEnabled);
    form->addRow(basedOnOther_, baseId_);
    used_ = new QListWidget(this);
    used_->setObjectName(QStringLiteral("ListBoxUsedID"));
    used_->setMinimumSize(300, 260);
    used_->setMaximumWidth(420);
    form->addRow(QStringLiteral("已经使用的ID号"), used_);
    AddChangeButton(column);
}

QStringList TIdPage::BuiltinLines()
{
    return {QStringLiteral(" 2 三菱FX "),
            QStringLiteral(" 3 西门子S7200"),
            QStringLiteral(" 4 松下FP1"),
            QStringLiteral(" 5 欧姆龙CMP   "),
            QStringLiteral(" 6 台达_DVP"),
            QStringLiteral(" 7 丰炜（VIGOR)"),
            QStringLiteral(" 8 光洋(S系列)Koyo_SG"),
            QStringLiteral(" 9 ADC(DL05)"),
            QStringLiteral("10 modbus_RTU"),
            QStringLiteral("11 modbus_ASCII "),
            QStringLiteral("12 modbus_RTU_EXTEND  "),
            QStringLiteral("13 modbus_ASCII_EXTEND"),
            QStringLiteral("14 永宏(MU/MA)"),
            QStringLiteral("15 施耐德"),
            QStringLiteral("16 罗克韦尔_AB_DF1"),
            QStringLiteral("17 信捷(FC) "),
            QStringLiteral("18 日立"),
            QStringLiteral("19 自由机型。"),
            QStringLiteral("20 艾默森_EMERSON_EC20")};
}

void TIdPage::ShowUsedIds(const QStringList& recordLines)
{
    // Clearing first lets the list be refilled after each change without piling up duplicates; the
    // built-in lines always come before the record lines.
    used_->clear();
    used_->addItems(BuiltinLines());
    used_->addItems(recordLines);
}

void TIdPage::Load(const TZd740drive& record, int /*item*/)
{
    id_->SetValue(record.PlcID);
    index_->SetValue(record.PlcIndex);
    basedOnOther_->setChecked(record.BasedOnOther != 0);
    // Set directly as well as through toggled, because setChecked emits toggled only when the
    // check state actually changes.
    baseId_->setEnabled(record.BasedOnOther != 0);
    baseId_->SetValue(record.BaseID);
}

QString TIdPage::Store(TZd740drive& record, int /*item*/)
{
    record.PlcID = std::int32_t(id_->GetValue());
    record.PlcIndex = std::int32_t(index_->GetValue());
    record.BasedOnOther = basedOnOther_->isChecked() ? 1 : 0;
    // The base ID is written even when the box is unchecked, and the empty return means this page
    // never refuses a value.
    record.BaseID = std::int32_t(baseId_->GetValue());
    return {};
}
