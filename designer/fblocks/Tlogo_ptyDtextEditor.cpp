/*
 * Puts a TLogo_ptydlg in place of the base panel's FparGroup. blocks_ holds the block address:
 * loadFields fills it, showFields shows it and applyTo writes it back, each after its base step.
 */
#include "Tlogo_ptyDtextEditor.h"

#include "THEXSpinEdit.h"
#include "TLogoPanelLayout.h"

Tlogo_ptyDtextEditor::Tlogo_ptyDtextEditor(IPropertyHost& host, QWidget* parent)
    : TptyDtextEditor(host, parent)
{
    setObjectName(QStringLiteral("Tlogo_ptyDtextEditor"));
    // Set before the panel is built, so the presenter follows the state text's mode rules from the
    // start.
    blocks_.SetOwner(typeCode());
    panel_ = new TLogo_ptydlg(blocks_, this,
                              [this](int field, const QString& what, const std::function<void()>& rule) {
                                  change(field, what, rule);
                              });
    panel_->SetOwnerType(typeCode());
    TLogoPanelLayout::Replace(*this, *findChild<QWidget*>(QStringLiteral("FparGroup")), *panel_);
    panel_->numberField()->installEventFilter(this);
    applyTexts();
}

void Tlogo_ptyDtextEditor::PrepareForPlc(int plcCode)
{
    TptyDtextEditor::PrepareForPlc(plcCode);
    whileLoading([this, plcCode] {
        blocks_.Prepare(plcCode);
        panel_->showPrepared();
    });
}

void Tlogo_ptyDtextEditor::applyTexts()
{
    TptyDtextEditor::applyTexts();
    // panel_ is null until the constructor has built it, so any call before then skips the panel.
    if (panel_)
        whileLoading([this] { panel_->applyTexts(); });
}

void Tlogo_ptyDtextEditor::loadFields(const TLCDBlockObj& object)
{
    TptyDtextEditor::loadFields(object);
    blocks_.LoadFrom(static_cast<const TLcdDText&>(object));
}

void Tlogo_ptyDtextEditor::showFields()
{
    TptyDtextEditor::showFields();
    const auto range = blocks_.itemRange();
    // The item's whole range, with no unit, bounds the preview: a type 10 block runs 0 to 999999.
    panel_->showFields(presenter_.binding().station(), range.min, range.max, QString());
}

void Tlogo_ptyDtextEditor::applyTo(TLCDBlockObj& object)
{
    TptyDtextEditor::applyTo(object);
    blocks_.ApplyTo(static_cast<TLcdDText&>(object));
}
