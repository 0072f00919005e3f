/*
 * Extends the standard register property panel with the function-block address panel and a group
 * of three unit texts, one per time base. The constructor puts the block panel in place of the
 * address group and wraps each block rule so blockRuleRan follows it. loadFields, showFields and
 * applyTo run the base version first and then handle the block presenter and the units. noticed
 * reacts to the block panel's selection and range notices by updating the unit group, "Set", the
 * limit spins and "Signed".
 */
#include "TLogo_ptyFtextEditor.h"

#include "GbkCodec.h"
#include "THEXSpinEdit.h"
#include "TLcdFText.h"
#include "TLogoPanelLayout.h"
#include "TLogo_ptydlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The byte limit of each unit text once it is stored as GBK.
constexpr int UnitBytes = 8;

} // namespace

TLogo_ptyFtextEditor::TLogo_ptyFtextEditor(IPropertyHost& host, QWidget* parent)
    : TptyFtextEditor(host, parent)
{
    setObjectName(QStringLiteral("TLogo_ptyFtextEditor"));
    blocks_.SetOwner(TObjectKind::Register);
    panel_ = new TLogo_ptydlg(blocks_, this,
                              [this](int field, const QString& what, const std::function<void()>& rule) {
                                  change(field, what, [this, rule] {
                                      rule();
                                      // Runs inside the same change as the block rule, so "Set"
                                      // and the input limits change together with the block
                                      // selection.
                                      blockRuleRan();
                                  });
                              });
    panel_->SetOwnerType(TObjectKind::Register);
    auto* address = findChild<QWidget*>(QStringLiteral("FparGroup"));
    TLogoPanelLayout::Replace(*this, *address, *panel_);
    // The units take the address group's place in its column.
    if (auto* column = qobject_cast<QBoxLayout*>(address->parentWidget()->layout()))
        column->insertWidget(column->indexOf(address), makeUnitGroup());
    // The mode is chosen on the block panel; "Set" only shows it.
    findChild<QCheckBox*>(QStringLiteral("pty_set"))->setEnabled(false);
    connect(panel_, &TLogo_ptydlg::notice, this, &TLogo_ptyFtextEditor::noticed);
    panel_->numberField()->installEventFilter(this);
    applyTexts();
}

QGroupBox* TLogo_ptyFtextEditor::makeUnitGroup()
{
    unitGroup_ = makeGroup("GroupBoxUnits");
    auto* form = new QFormLayout(unitGroup_);
    for (std::size_t i = 0; i < unitFields_.size(); ++i) {
        unitLabels_[i] = new QLabel(unitGroup_);
        // The three fields are named LogoUnit0 to LogoUnit2.
        unitFields_[i] = makeLine(QStringLiteral("LogoUnit%1").arg(i).toLatin1().constData());
        // setMaxLength counts characters, so the rule also cuts the GBK bytes to 8; a character
        // that takes two GBK bytes uses up two of those 8.
        unitFields_[i]->setMaxLength(UnitBytes);
        form->addRow(unitLabels_[i], unitFields_[i]);
        connect(unitFields_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            // Each unit has its own field number, UnitField plus its index, 70 to 72. The caption
            // passed is the label's current text.
            change(
                UnitField + int(i), unitLabels_[i]->text(),
                [this, i, text] { units_[i] = GbkCodec::cutToBytes(GbkCodec::fromUnicode(text), UnitBytes); },
                0, false);
        });
    }
    return unitGroup_;
}

void TLogo_ptyFtextEditor::PrepareForPlc(int plcCode)
{
    TptyFtextEditor::PrepareForPlc(plcCode);
    whileLoading([this, plcCode] {
        blocks_.Prepare(plcCode);
        panel_->showPrepared();
    });
}

void TLogo_ptyFtextEditor::applyTexts()
{
    TptyFtextEditor::applyTexts();
    if (!panel_)
        return;
    whileLoading([this] {
        panel_->applyTexts();
        unitGroup_->setTitle(caption(467, "Time units"));
        for (std::size_t i = 0; i < unitLabels_.size(); ++i)
            unitLabels_[i]->setText(TLogoBlockTable::timeBaseName(int(i)));
    });
}

void TLogo_ptyFtextEditor::loadFields(const TLCDBlockObj& object)
{
    TptyFtextEditor::loadFields(object);
    const auto& reg = static_cast<const TLcdFText&>(object);
    // The register's InputEnabled is passed with the object, so the block presenter gets the
    // register's "Set" as well.
    blocks_.LoadFrom(reg, reg.InputEnabled);
    units_ = reg.UnitTexts;
    // The limits are fitted right after loading, so stored limits outside the item's range are
    // pulled in before they are shown.
    fitLimits();
}

void TLogo_ptyFtextEditor::blockRuleRan()
{
    // "Set" follows the block mode: only Parameter makes the register enterable.
    presenter_.SetInputEnabled(blocks_.mode() == TLogoBlockTable::Parameter);
    fitLimits();
}

void TLogo_ptyFtextEditor::fitLimits()
{
    // For an item with no value below 0, Signed is cleared first, so FitLimits works with the
    // unsigned range. The upper limit is then set before the lower one.
    if (!blocks_.signedOffered() && presenter_.dataFormat().isSigned())
        presenter_.SetSigned(false);
    const auto fit =
        blocks_.FitLimits(presenter_.inputMax(), presenter_.inputMin(), presenter_.dataFormat().isSigned());
    presenter_.SetInputMax(fit.upper);
    presenter_.SetInputMin(fit.lower);
}

void TLogo_ptyFtextEditor::showFields()
{
    TptyFtextEditor::showFields();
    for (std::size_t i = 0; i < unitFields_.size(); ++i) {
        const QString text = GbkCodec::toUnicode(units_[i]);
        // Only a field whose text differs is rewritten, so a field that already shows the text is
        // left as it is.
        if (unitFields_[i]->text() != text)
            unitFields_[i]->setText(text);
    }
    // The preview unit is shown only for a time item and is the unit of the current time base; for
    // example, time base 1 uses units_[1].
    const QString unit =
        blocks_.timeItem() ? GbkCodec::toUnicode(units_[std::size_t(blocks_.timeBase())]) : QString();
    panel_->showFields(presenter_.binding().station(), presenter_.inputMin(), presenter_.inputMax(), unit);
}

void TLogo_ptyFtextEditor::noticed(int what)
{
    if (what == TLogo_ptydlg::SelectionNotice) {
        // The unit group is enabled only for a time item; its texts are kept and applied either
        // way.
        unitGroup_->setEnabled(blocks_.timeItem());
        findChild<QCheckBox*>(QStringLiteral("pty_set"))
            ->setChecked(blocks_.mode() == TLogoBlockTable::Parameter);
        return;
    }
    // Any notice other than the selection notice is handled as a range notice.
    const auto range = blocks_.limitRange(presenter_.dataFormat().isSigned());
    const std::pair<const char*, qint64> limits[] = {{"pty_inputmax", presenter_.inputMax()},
                                                     {"pty_inputmin", presenter_.inputMin()}};
    for (const auto& [name, value] : limits) {
        auto* spin = findChild<THEXSpinEdit*>(QString::fromLatin1(name));
        // Each input limit spin gets the item's limit range for the current sign, and then shows
        // the presenter's value again.
        setSpinRange(spin, range.min, range.max);
        showValue(spin, value);
    }
    auto* signedBox = findChild<QCheckBox*>(QStringLiteral("pty_signed"));
    signedBox->setEnabled(signedBox->isEnabled() && blocks_.signedOffered());
}

void TLogo_ptyFtextEditor::applyTo(TLCDBlockObj& object)
{
    TptyFtextEditor::applyTo(object);
    auto& reg = static_cast<TLcdFText&>(object);
    blocks_.ApplyTo(reg);
    // The stored "Set" is taken from the block mode rather than from the checkbox, which the user
    // cannot change here.
    reg.InputEnabled = blocks_.mode() == TLogoBlockTable::Parameter;
    // A password on input is kept only while the register is enterable.
    reg.InputPassword = reg.InputPassword && reg.InputEnabled;
    // HasUnits follows the item, while the unit texts are stored whatever the item.
    reg.HasUnits = blocks_.timeItem();
    reg.UnitTexts = units_;
}
