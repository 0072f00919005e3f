/*
 * Builds and fills the page for one bit address type of a record: the shared head, the usage check
 * boxes, the alarm-list limit and the address format. Load copies the type at the 1-based item
 * into the controls. Store copies it out, checks it, and replaces the record's type only when
 * every check passes. The chosen address format sets the radix and enabling of the maximum-address
 * fields through FollowFormat.
 */
#include "TBitTypePage.h"

#include "EditorWidgets.h"
#include "GbkCodec.h"
#include "THEXSpinEdit.h"
#include "TTypeHead.h"
#include "TZd740drive.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Radix of the word and of the bit part of each address format (1 to 8).
constexpr int WordRadix[8] = {0, 1, 2, 0, 0, 1, 2, 1};
constexpr int BitRadix[8] = {0, 0, 0, 1, 2, 1, 2, 2};

} // namespace

TBitTypePage::TBitTypePage(QWidget* parent)
    : TEditorPage(QStringLiteral("GroupBoxpty4"), QStringLiteral("[4]开关量参数显示"), parent)
{
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    head_ = new TTypeHead(this, QStringLiteral("L"),
                          {QStringLiteral("地址一"), QStringLiteral("通道"), QStringLiteral("偏移")});
    row->addWidget(head_);
    auto* side = new QVBoxLayout;
    row->addLayout(side);
    side->addWidget(UsageBox());
    side->addWidget(AlarmBox());
    side->addStretch();
    row->addWidget(FormatBox(), 0, Qt::AlignTop);
    row->addStretch();
    AddChangeButton(column);
}

QStringList TBitTypePage::AddrFormatChoices()
{
    return {QStringLiteral(" 1:十进制 M123, "),
            QStringLiteral(" 2:十六进制 MABCD, "),
            QStringLiteral(" 3:八进制 M1777, "),
            QStringLiteral(" 4:十进制后面是十六进制 M19.F, "),
            QStringLiteral(" 5:十进制后面是八进制 M19.7, "),
            QStringLiteral(" 6:十六进制后面是十六进制 M1F.F, "),
            QStringLiteral(" 7:八进制后面是八进制 M17.7, "),
            QStringLiteral(" 8:十六进制后面是八进制 M1F.7")};
}

QWidget* TBitTypePage::UsageBox()
{
    auto* box = new QGroupBox(QStringLiteral("用于"), this);
    auto* layout = new QVBoxLayout(box);
    forLamp_ = EditorWidgets::Check(box, QStringLiteral("CkBoxForLamp"), QStringLiteral("指示灯 "));
    forKey_ = EditorWidgets::Check(box, QStringLiteral("CkBoxForKey"), QStringLiteral("功能键(可设置)"));
    forAlarm_ = EditorWidgets::Check(box, QStringLiteral("CkBoxForAlarm"), QStringLiteral("报警列表"));
    for (QCheckBox* check : {forLamp_, forKey_, forAlarm_})
        layout->addWidget(check);
    return box;
}

QWidget* TBitTypePage::AlarmBox()
{
    auto* box = new QGroupBox(QStringLiteral("报警列表最大值"), this);
    auto* form = EditorWidgets::Form(box);
    byRows_ = new QRadioButton(QStringLiteral("列表最大值方式一：基地址后连续行数"), box);
    byRows_->setObjectName(QStringLiteral("RbAlarmMaxRows"));
    form->addRow(byRows_);
    rows_ = EditorWidgets::Spin(box, QStringLiteral("AlrmMaxfsmax"), 1, 255);
    form->addRow(QStringLiteral("行数"), rows_);
    byAddress_ = new QRadioButton(QStringLiteral("列表最大值方式二：参数最大地址"), box);
    byAddress_->setObjectName(QStringLiteral("RbAlarmMaxAddress"));
    form->addRow(byAddress_);
    // The maximum addresses span the whole unsigned 32-bit range, matching the uint32 they are
    // stored in.
    for (int i = 0; i < 3; ++i) {
        maxAdd_[i] = EditorWidgets::Spin(box, QStringLiteral("SpinEditMaxAdd%1").arg(i + 1), 0, 0xFFFFFFFFll);
        form->addRow(QStringLiteral("最大地址%1").arg(i + 1), maxAdd_[i]);
    }
    // The third maximum address is shown but never enabled, here or in FollowFormat.
    maxAdd_[2]->setEnabled(false);
    return box;
}

QWidget* TBitTypePage::FormatBox()
{
    auto* box = new QGroupBox(QStringLiteral("地址格式"), this);
    box->setObjectName(QStringLiteral("RGpAlrmCaptiontype"));
    auto* layout = new QVBoxLayout(box);
    format_ = new QButtonGroup(box);
    const QStringList choices = AddrFormatChoices();
    for (int i = 0; i < choices.size(); ++i) {
        auto* choice = new QRadioButton(choices[i], box);
        choice->setObjectName(QStringLiteral("RbAddrFormat%1").arg(i + 1));
        // Button id i is the format number minus one, so checkedId() + 1 in Store gives the stored
        // format.
        format_->addButton(choice, i);
        layout->addWidget(choice);
    }
    connect(format_, &QButtonGroup::idClicked, this, &TBitTypePage::FollowFormat);
    return box;
}

void TBitTypePage::FollowFormat(int choice)
{
    // Ids outside 0 to 7 would read past the radix tables.
    if (choice < 0 || choice > 7)
        return;
    // choice is the format number minus one. Format 4 (M19.F) is choice 3, so the word field shows
    // decimal (WordRadix 0) and the bit field hexadecimal (BitRadix 1).
    EditorWidgets::ShowInRadix(maxAdd_[0], WordRadix[choice]);
    EditorWidgets::ShowInRadix(maxAdd_[1], BitRadix[choice]);
    // Every format with a point has a second part; format 8 is one of them.
    maxAdd_[1]->setEnabled(choice >= 3);
    maxAdd_[2]->setEnabled(false);
}

void TBitTypePage::Load(const TZd740drive& record, int item)
{
    TdrivevalueL type;
    // item is 1-based. When the record has no such type, the page keeps what it showed before.
    if (!record.getBitType(item - 1, type))
        return;
    head_->Load(type);
    forLamp_->setChecked(type.ForLamp != 0);
    forKey_->setChecked(type.ForKey != 0);
    forAlarm_->setChecked(type.ForAlarm != 0);
    (type.AlarmMaxMode == 0 ? byRows_ : byAddress_)->setChecked(true);
    rows_->SetValue(type.AlarmMaxRows);
    // A stored format outside 1 to 8 is shown as format 1.
    const int choice = type.AddrFormat >= 1 && type.AddrFormat <= 8 ? type.AddrFormat - 1 : 0;
    format_->button(choice)->setChecked(true);
    // setChecked does not emit idClicked, so the radixes are set here directly.
    FollowFormat(choice);
    for (int i = 0; i < 3; ++i)
        maxAdd_[i]->SetValue(type.MaxAdd[size_t(i)]);
}

QString TBitTypePage::Store(TZd740drive& record, int item)
{
    TdrivevalueL type;
    if (!record.getBitType(item - 1, type))
        return {};
    // head_ writes the head fields into the local copy, which reaches the record only through
    // replaceBitType. So any refusal leaves the record untouched.
    if (const QString why = head_->Store(type); !why.isEmpty())
        return why;
    // The new name is compared as stored bytes with every other bit type. The type's own position
    // is skipped, so keeping its name is allowed.
    for (int i = 0; i < int(record.BitTypes.size()); ++i)
        if (i != item - 1 && record.BitTypes[size_t(i)].Name == type.Name)
            return QStringLiteral("变量名%1已经存在,不能更改!").arg(head_->Name());
    type.ForLamp = forLamp_->isChecked() ? 1 : 0;
    type.ForKey = forKey_->isChecked() ? 1 : 0;
    type.ForAlarm = forAlarm_->isChecked() ? 1 : 0;
    type.AlarmMaxMode = byRows_->isChecked() ? 0 : 1;
    type.AlarmMaxRows = std::int32_t(rows_->GetValue());
    for (int i = 0; i < 3; ++i)
        type.MaxAdd[size_t(i)] = std::uint32_t(maxAdd_[i]->GetValue());
    type.AddrFormat = format_->checkedId() + 1;
    record.replaceBitType(item - 1, type);
    return {};
}
