/*
 * Holds the fields that bit and word type pages share and moves them between the controls and a
 * Tdriveitem. Load fills every control from the item. Store first checks the name and the three
 * factors and writes only after all checks pass, so a refused item is left as it was. The letter
 * passed in becomes part of the control names, and the part captions go to the TPartTabs, which
 * loads and stores its own share of the item.
 */
#include "TTypeHead.h"

#include "DriveTypes.h"
#include "EditorChecks.h"
#include "EditorWidgets.h"
#include "GbkCodec.h"
#include "THEXSpinEdit.h"
#include "TPartTabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TTypeHead::TTypeHead(QWidget* parent, const QString& letter, const QStringList& partCaptions)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = EditorWidgets::Form(nullptr);
    column->addLayout(form);
    // Control names are built per page from the letter; for example, letter "L" gives
    // EditLitemname.
    name_ = EditorWidgets::Line(this, QStringLiteral("Edit%1itemname").arg(letter), 200);
    form->addRow(QStringLiteral("变量名称"), name_);
    code_ = EditorWidgets::Spin(this, QStringLiteral("SpinEdit%1itemcode").arg(letter), 0, 255);
    form->addRow(QStringLiteral("类型解码值"), code_);
    codeIsIndex_ = EditorWidgets::Check(this, QStringLiteral("CBox_%1itemindex").arg(letter),
                                        QStringLiteral("类型值取块中的序号  "));
    form->addRow(QString(), codeIsIndex_);
    parts_ = new TPartTabs(this, partCaptions);
    column->addWidget(parts_);
    auto* decode = EditorWidgets::Form(nullptr);
    column->addLayout(decode);
    pack_ = EditorWidgets::Choice(this, QStringLiteral("PackaddressType_%1").arg(letter), PackChoices());
    decode->addRow(QStringLiteral("地址解码方式"), pack_);
    const QString names[3] = {QStringLiteral("EditFactorA"), QStringLiteral("EditFactorB"),
                              QStringLiteral("EditOffsetC")};
    auto* factors = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        factors_[i] = EditorWidgets::Line(this, names[i], 90);
        // Each factor shows 1.0 until Load replaces it.
        factors_[i]->setText(QStringLiteral("1.0"));
        // The labels read "a =", "b =" and "c =", made by adding the loop index to 'a'.
        factors->addWidget(new QLabel(QString(QChar(u'a' + i)) + QStringLiteral(" ="), this));
        factors->addWidget(factors_[i]);
    }
    factors->addStretch();
    decode->addRow(QString(), factors);
}

QStringList TTypeHead::PackChoices()
{
    return {QStringLiteral("1: 一般三地址方式"), QStringLiteral("2: a*Add1 + b*Add2 + c "),
            QStringLiteral("3: Add1 / A + Add1 % B  + c "), QStringLiteral("4: (Add1-B)* A + c ")};
}

void TTypeHead::Load(const Tdriveitem& item)
{
    name_->setText(GbkCodec::toUnicode(item.Name));
    code_->SetValue(item.Code);
    codeIsIndex_->setChecked(item.CodeIsIndex != 0);
    parts_->Load(item);
    // A PackMode of 4 or above has no entry in PackChoices, so it is shown as the first method.
    pack_->setCurrentIndex(item.PackMode < 4 ? item.PackMode : 0);
    factors_[0]->setText(QString::number(item.FactorA));
    factors_[1]->setText(QString::number(item.FactorB));
    factors_[2]->setText(QString::number(item.OffsetC));
}

QString TTypeHead::Name() const
{
    return name_->text().trimmed();
}

QString TTypeHead::Store(Tdriveitem& item) const
{
    // Name() trims the text, so a name made only of spaces is refused as empty.
    if (Name().isEmpty())
        return QStringLiteral("变量名不能为空,请重新输入");
    if (const QString why = EditorChecks::GbkRefusal(QStringLiteral("变量名称"), Name()); !why.isEmpty())
        return why;
    const std::optional<double> a = EditorChecks::ReadDouble(factors_[0]->text());
    const std::optional<double> b = EditorChecks::ReadDouble(factors_[1]->text());
    // c is read as an integer while a and b are read as doubles, so a value such as "1.5" is
    // refused for c.
    const std::optional<int> c = EditorChecks::ReadInt(factors_[2]->text());
    // Only the first unreadable field, checked in the order a, b, c, is reported, quoting its
    // text.
    for (int i = 0; i < 3; ++i)
        if ((i == 0 && !a) || (i == 1 && !b) || (i == 2 && !c))
            return EditorChecks::NotANumber(factors_[i]->text());
    // The item is written only from this point on, after every check has passed.
    item.Name = GbkCodec::fromUnicode(Name());
    item.Code = std::uint16_t(code_->GetValue());
    item.CodeIsIndex = codeIsIndex_->isChecked() ? 1 : 0;
    parts_->Store(item);
    // The combo index, 0 to 3, is stored as it is, so the first method is stored as PackMode 0.
    item.PackMode = std::uint8_t(pack_->currentIndex());
    item.FactorA = *a;
    item.FactorB = *b;
    item.OffsetC = *c;
    return {};
}
