/*
 * Builds the lamp's property panel and keeps it in step with its presenter. The constructor makes
 * the position group, a binding block for the presenter's bit address, and a display group. It
 * then sets the captions and connects each control, so that an edit reaches the presenter through
 * change with its field number and label. showPrepared refreshes the binding block, and showFields
 * copies the presenter's values back into the controls.
 */
#include "TptyLightEditor.h"

#include "TBindingFields.h"
#include "THEXSpinEdit.h"
#include "TLcdLight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

TptyLightEditor::TptyLightEditor(IPropertyHost& host, QWidget* parent)
    : TPresenterPanel(host, TObjectKind::Lamp, "TptyLightEditor", parent)
{
    setTitleKey(1000, "Lamp properties");
    QGroupBox* position = makePositionGroup();
    // The binding block reports each edit as a field number, a label and a rule, and the lambda
    // passes all three to change as they are.
    binding_ = new TBindingFields(presenter_.binding(), false, QStringLiteral("Fpar"), this,
                                  [this](int field, const QString& what, const std::function<void()>& rule) {
                                      change(field, what, rule);
                                  });
    display_ = makeGroup("GroupBoxDisplay");
    shape_ = makeCombo("pty_shape");
    logic_ = makeCombo("pty_logic");
    double_ = makeCheck("pty_double");
    shapeLabel_ = makeLabel("LabelShape");
    logicLabel_ = makeLabel("LabelLogic");
    auto* form = new QFormLayout(display_);
    form->addRow(shapeLabel_, shape_);
    form->addRow(logicLabel_, logic_);
    form->addRow(double_);
    layOutGroups({position, binding_, display_});
    applyTexts();

    connectPosition();
    onToggled(double_, DoubleField, [this](bool on) { presenter_.SetDoubleSize(on); });
    onIndex(shape_, ShapeField, shapeLabel_, [this](int i) { presenter_.SetShape(i); });
    onIndex(logic_, LogicField, logicLabel_, [this](int i) { presenter_.SetLogic(i); });
}

void TptyLightEditor::applyTexts()
{
    whileLoading([this] {
        applyPositionTexts();
        binding_->applyTexts(caption(1010, "Bit address"));
        display_->setTitle(caption(1013, "Display"));
        shapeLabel_->setText(caption(1027, "Shape"));
        logicLabel_->setText(caption(1030, "Logic"));
        double_->setText(caption(180, "Double"));
        // clear drops the selection, so each index is saved before the lists are refilled and set
        // back afterwards. max turns the -1 of a list that was still empty into 0, so on the first
        // call the first entry is chosen.
        const int shape = shape_->currentIndex();
        const int logic = logic_->currentIndex();
        shape_->clear();
        shape_->addItems({caption(1028, "Round"), caption(1029, "Square")});
        logic_->clear();
        logic_->addItems({caption(1031, "Positive"), caption(1032, "Negative")});
        shape_->setCurrentIndex(std::max(0, shape));
        logic_->setCurrentIndex(std::max(0, logic));
    });
}

void TptyLightEditor::showPrepared()
{
    binding_->showPrepared();
}

void TptyLightEditor::showFields()
{
    showValue(x_, presenter_.x());
    showValue(y_, presenter_.y());
    binding_->showFields();
    double_->setChecked(presenter_.doubleSize());
    // shape and logic are used as indexes into the two-entry lists that applyTexts builds.
    shape_->setCurrentIndex(presenter_.shape());
    logic_->setCurrentIndex(presenter_.logic());
}
