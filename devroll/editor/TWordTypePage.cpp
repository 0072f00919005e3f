/*
 * Edits one word type of a record: the shared head plus the usage flags, the register count, the
 * fixed-address register count and the value range. Load fetches the type by its 1-based number
 * into a copy and fills the controls from it. Store fetches the same copy and lets the head check
 * and write its fields. It then refuses a name that another word type already has, writes the rest
 * and puts the copy back with replaceWordType. The constructor builds the four group boxes through
 * helper methods.
 */
#include "TWordTypePage.h"

#include "EditorWidgets.h"
#include "THEXSpinEdit.h"
#include "TTypeHead.h"
#include "TZd740drive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Indexed by the data size combo: 0 is 8 bits, 1 is 16 bits and 2 is 32 bits.
constexpr int DataSizes[3] = {8, 16, 32};

// Turns a check box into the 0 or 1 that the record stores.
std::uint8_t flag(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

THEXSpinEdit* SignedSpin(QWidget* parent, const QString& name)
{
    // SetUnlimited replaces the 0..0 range, and the signed style makes the box show negative
    // values.
    THEXSpinEdit* spin = EditorWidgets::Spin(parent, name, 0, 0);
    spin->SetUnlimited(); // any 64-bit value
    spin->Setmvalstrtype(THexSpinModel::SignedStyle);
    spin->setMinimumWidth(170);
    return spin;
}

} // namespace

TWordTypePage::TWordTypePage(QWidget* parent)
    : TEditorPage(QStringLiteral("GroupBoxpty5"), QStringLiteral("[4]数字量参数显示"), parent)
{
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    head_ = new TTypeHead(this, QStringLiteral("D"),
                          {QStringLiteral("地址一"), QStringLiteral("地址二"), QStringLiteral("地址三")});
    row->addWidget(head_);
    auto* side = new QVBoxLayout;
    row->addLayout(side);
    side->addWidget(UsageBox());
    side->addWidget(CountBox());
    side->addStretch();
    auto* third = new QVBoxLayout;
    row->addLayout(third);
    third->addWidget(LimitBox());
    third->addWidget(ValueBox());
    third->addStretch();
    row->addStretch();
    AddChangeButton(column);
}

QWidget* TWordTypePage::UsageBox()
{
    auto* box = new QGroupBox(QStringLiteral("用于"), this);
    auto* layout = new QVBoxLayout(box);
    forKey_ = EditorWidgets::Check(box, QStringLiteral("CkBoxForKey"), QStringLiteral("功能键"));
    forDText_ = EditorWidgets::Check(box, QStringLiteral("CkBoxForDText"), QStringLiteral("动态文本"));
    forRegister_ = EditorWidgets::Check(box, QStringLiteral("CkBoxForRegister"), QStringLiteral("寄存器"));
    forGraph_ = EditorWidgets::Check(box, QStringLiteral("CkBoxForGraph"), QStringLiteral("棒状图和趋势图"));
    for (QCheckBox* check : {forKey_, forDText_, forRegister_, forGraph_})
        layout->addWidget(check);
    return box;
}

QWidget* TWordTypePage::CountBox()
{
    auto* box = new QGroupBox(QStringLiteral("寄存器个数  "), this);
    auto* form = EditorWidgets::Form(box);
    countVisible_ =
        EditorWidgets::Check(box, QStringLiteral("CkBoxCountVisible"), QStringLiteral("是否显示"));
    countEditable_ =
        EditorWidgets::Check(box, QStringLiteral("CkBoxCountEditable"), QStringLiteral("可编辑性"));
    form->addRow(countVisible_);
    form->addRow(countEditable_);
    // The register count can only be 1 or 2.
    countMax_ = EditorWidgets::Spin(box, QStringLiteral("SpinEditCountMax"), 1, 2);
    form->addRow(QStringLiteral("最大值"), countMax_);
    countMin_ = EditorWidgets::Spin(box, QStringLiteral("SpinEditCountMin"), 1, 2);
    form->addRow(QStringLiteral("最小值"), countMin_);
    countDefault_ = EditorWidgets::Spin(box, QStringLiteral("SpinEditCountDefault"), 1, 2);
    form->addRow(QStringLiteral("默认值"), countDefault_);
    // Load maps DataBits 8 to index 0, 32 to index 2 and any other value to index 1, which is 16
    // bits.
    dataSize_ =
        EditorWidgets::Choice(box, QStringLiteral("ComboBoxDATASIZE"),
                              {QStringLiteral("8位"), QStringLiteral("16位"), QStringLiteral("32位")});
    form->addRow(QStringLiteral("数据位数"), dataSize_);
    // A fixed width only applies while the count cannot be changed.
    connect(countEditable_, &QCheckBox::toggled, dataSize_, [this](bool on) { dataSize_->setEnabled(!on); });
    return box;
}

QWidget* TWordTypePage::LimitBox()
{
    auto* box = new QGroupBox(QStringLiteral("特定地址"), this);
    auto* form = EditorWidgets::Form(box);
    limit_ = EditorWidgets::Check(box, QStringLiteral("CkBoxLimit"), QStringLiteral("数据特定地址时"));
    form->addRow(limit_);
    // The address covers the full unsigned 32-bit range, matching the uint32_t it is stored in.
    limitAddress_ = EditorWidgets::Spin(box, QStringLiteral("SpinEditLimitAddress"), 0, 0xFFFFFFFFll);
    form->addRow(QStringLiteral("地址"), limitAddress_);
    limitCount_ = EditorWidgets::Spin(box, QStringLiteral("SpinEditLimitCount"), 0, 255);
    form->addRow(QStringLiteral("寄存器个数"), limitCount_);
    return box;
}

QWidget* TWordTypePage::ValueBox()
{
    auto* box = new QGroupBox(QStringLiteral("数值"), this);
    auto* form = EditorWidgets::Form(box);
    valueEditable_ =
        EditorWidgets::Check(box, QStringLiteral("CkBoxValueEditable"), QStringLiteral("可编辑性"));
    form->addRow(valueEditable_);
    valueMax_ = SignedSpin(box, QStringLiteral("SpinEditValueMax"));
    form->addRow(QStringLiteral("最大值"), valueMax_);
    valueMin_ = SignedSpin(box, QStringLiteral("SpinEditValueMin"));
    form->addRow(QStringLiteral("最小值"), valueMin_);
    valueDefault_ = SignedSpin(box, QStringLiteral("SpinEditValueDefault"));
    form->addRow(QStringLiteral("默认值"), valueDefault_);
    return box;
}

void TWordTypePage::Load(const TZd740drive& record, int item)
{
    TdrivevalueD type;
    // An item number with no matching word type leaves the controls as they were.
    if (!record.getWordType(item - 1, type))
        return;
    head_->Load(type);
    forKey_->setChecked(type.ForKey != 0);
    forDText_->setChecked(type.ForDText != 0);
    forRegister_->setChecked(type.ForRegister != 0);
    forGraph_->setChecked(type.ForGraph != 0);
    countVisible_->setChecked(type.CountVisible != 0);
    countEditable_->setChecked(type.CountEditable != 0);
    // The enabled state is set here as well as through the toggled connection, because setChecked
    // emits toggled only when the state actually changes.
    dataSize_->setEnabled(type.CountEditable == 0);
    countMax_->SetValue(type.CountMax);
    countMin_->SetValue(type.CountMin);
    countDefault_->SetValue(type.CountDefault);
    // For example, DataBits 24 shows as "16位" and is stored back as 16.
    dataSize_->setCurrentIndex(type.DataBits == 8 ? 0 : type.DataBits == 32 ? 2 : 1);
    limit_->setChecked(type.LimitEnabled != 0);
    limitAddress_->SetValue(type.LimitAddress);
    limitCount_->SetValue(type.LimitCount);
    valueEditable_->setChecked(type.ValueEditable != 0);
    valueMax_->SetValue(type.ValueMax);
    valueMin_->SetValue(type.ValueMin);
    valueDefault_->SetValue(type.ValueDefault);
}

QString TWordTypePage::Store(TZd740drive& record, int item)
{
    TdrivevalueD type;
    // When no such type exists, nothing is stored and nothing is refused.
    if (!record.getWordType(item - 1, type))
        return {};
    // The head writes only into the copy, so a refusal leaves the record untouched.
    if (const QString why = head_->Store(type); !why.isEmpty())
        return why;
    // Names are compared as GBK bytes, skipping the type's own position; for example, renaming
    // type 2 to the name of type 5 is refused.
    for (int i = 0; i < int(record.WordTypes.size()); ++i)
        if (i != item - 1 && record.WordTypes[size_t(i)].Name == type.Name)
            return QStringLiteral("变量名%1已经存在,不能更改!").arg(head_->Name());
    type.ForKey = flag(forKey_);
    type.ForDText = flag(forDText_);
    type.ForRegister = flag(forRegister_);
    type.ForGraph = flag(forGraph_);
    type.CountVisible = flag(countVisible_);
    type.CountEditable = flag(countEditable_);
    type.CountMax = std::uint8_t(countMax_->GetValue());
    type.CountMin = std::uint8_t(countMin_->GetValue());
    type.CountDefault = std::uint8_t(countDefault_->GetValue());
    // The max guards against index -1, which an empty selection would give.
    type.DataBits = DataSizes[std::max(0, dataSize_->currentIndex())];
    type.LimitEnabled = flag(limit_);
    type.LimitAddress = std::uint32_t(limitAddress_->GetValue());
    // limitCount_ runs from 0 to 255, which fits in the int32_t field.
    type.LimitCount = std::int32_t(limitCount_->GetValue());
    type.ValueEditable = flag(valueEditable_);
    // The value fields receive the 64-bit signed values the spin boxes give.
    type.ValueMax = valueMax_->GetValue();
    type.ValueMin = valueMin_->GetValue();
    type.ValueDefault = valueDefault_->GetValue();
    // Only at this point does the record itself change.
    record.replaceWordType(item - 1, type);
    return {};
}
