/*
 * Builds the tab set that edits one type's three address parts and its decode store positions, and
 * moves values between those controls and a Tdriveitem. Each part tab keeps its radix combo and
 * its minimum, maximum and default spins in parallel arrays indexed by part, so Load, Store and
 * ShowRadix reach them by the same index. Only parts 1 and 2 get visible and editable check boxes;
 * index 0 of those arrays stays null, and each use is guarded by part > 0.
 */
#include "TPartTabs.h"

#include "DriveTypes.h"
#include "EditorWidgets.h"
#include "THEXSpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace {

constexpr std::int64_t PartMax = 0xFFFFFFFFll; // a part is stored as uint32

QStringList StoreChoices()
{
    // The combo index is the stored value: index 0 is the type value's position and 1 to 3 the
    // address positions, as Store writes currentIndex back unchanged.
    return {QStringLiteral("0:原类型值位置"), QStringLiteral("1:原地址一位置"),
            QStringLiteral("2:原地址二位置"), QStringLiteral("3:原地址三位置")};
}

} // namespace

TPartTabs::TPartTabs(QWidget* parent, const QStringList& captions) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControlParts"));
    for (int part = 0; part < 3; ++part)
        addTab(PartTab(part), captions.value(part));
    addTab(DecodeTab(), QStringLiteral("解码方式"));
}

QStringList TPartTabs::RadixChoices()
{
    return {QStringLiteral("0:十  进制"), QStringLiteral("1:十六进制"), QStringLiteral("2:八  进制")};
}

QWidget* TPartTabs::PartTab(int part)
{
    auto* tab = new QWidget(this);
    auto* form = EditorWidgets::Form(tab);
    const QString n = QString::number(part + 1);
    radix_[part] = EditorWidgets::Choice(tab, QStringLiteral("CBoxRadix") + n, RadixChoices());
    form->addRow(QStringLiteral("显示格式"), radix_[part]);
    min_[part] = EditorWidgets::Spin(tab, QStringLiteral("SpinEditMin") + n, 0, PartMax);
    form->addRow(QStringLiteral("最小值"), min_[part]);
    max_[part] = EditorWidgets::Spin(tab, QStringLiteral("SpinEditMax") + n, 0, PartMax);
    form->addRow(QStringLiteral("最大值"), max_[part]);
    def_[part] = EditorWidgets::Spin(tab, QStringLiteral("SpinEditDef") + n, 0, PartMax);
    form->addRow(QStringLiteral("默认值"), def_[part]);
    if (part > 0) {
        visible_[part] =
            EditorWidgets::Check(tab, QStringLiteral("CkBoxVisible") + n, QStringLiteral("是否显示"));
        editable_[part] =
            EditorWidgets::Check(tab, QStringLiteral("CkBoxEditable") + n, QStringLiteral("可编辑性"));
        form->addRow(QString(), visible_[part]);
        form->addRow(QString(), editable_[part]);
    }
    // Each radix change redraws that part's three spins in the new radix; part is captured by
    // value so each tab's lambda keeps its own index.
    connect(radix_[part], &QComboBox::currentIndexChanged, this,
            [this, part](int radix) { ShowRadix(part, radix); });
    return tab;
}

QWidget* TPartTabs::DecodeTab()
{
    auto* tab = new QWidget(this);
    auto* form = EditorWidgets::Form(tab);
    const QString labels[4] = {QStringLiteral("类型值"), QStringLiteral("地址一"), QStringLiteral("地址二"),
                               QStringLiteral("地址三")};
    for (int i = 0; i < 4; ++i) {
        store_[i] =
            EditorWidgets::Choice(tab, QStringLiteral("CBoxStorePos") + QString::number(i), StoreChoices());
        form->addRow(labels[i] + QStringLiteral(" 存储位置"), store_[i]);
    }
    return tab;
}

void TPartTabs::ShowRadix(int part, int radix)
{
    for (THEXSpinEdit* spin : {min_[part], max_[part], def_[part]})
        EditorWidgets::ShowInRadix(spin, radix);
}

void TPartTabs::Load(const Tdriveitem& item)
{
    for (int part = 0; part < 3; ++part) {
        const Tdrivepart& p = item.Parts[size_t(part)];
        // A stored radix of 3 or more shows as decimal (index 0), and a later Store then writes 0
        // back.
        radix_[part]->setCurrentIndex(p.Radix < 3 ? p.Radix : 0);
        // Called explicitly since setCurrentIndex emits no signal when the index is unchanged,
        // which keeps the spins' radix in step with the combo in every case.
        ShowRadix(part, radix_[part]->currentIndex());
        min_[part]->SetValue(p.MinValue);
        max_[part]->SetValue(p.MaxValue);
        def_[part]->SetValue(p.DefValue);
        if (part > 0) {
            visible_[part]->setChecked(p.Visible != 0);
            editable_[part]->setChecked(p.Editable != 0);
        }
    }
    for (int i = 0; i < 4; ++i)
        store_[i]->setCurrentIndex(item.StorePos[size_t(i)] < 4 ? item.StorePos[size_t(i)] : 0);
}

void TPartTabs::Store(Tdriveitem& item) const
{
    for (int part = 0; part < 3; ++part) {
        Tdrivepart& p = item.Parts[size_t(part)];
        p.Radix = std::uint8_t(radix_[part]->currentIndex());
        p.MinValue = std::uint32_t(min_[part]->GetValue());
        p.MaxValue = std::uint32_t(max_[part]->GetValue());
        p.DefValue = std::uint32_t(def_[part]->GetValue());
        if (part > 0) {
            p.Visible = visible_[part]->isChecked() ? 1 : 0;
            p.Editable = editable_[part]->isChecked() ? 1 : 0;
        }
    }
    for (int i = 0; i < 4; ++i)
        item.StorePos[size_t(i)] = std::uint8_t(store_[i]->currentIndex());
}
