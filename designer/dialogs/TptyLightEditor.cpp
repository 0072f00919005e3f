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
    : TObjectPanel(host, TptyLightPresenter::Kind, "TptyLightEditor", parent)
{
    setTitleKey(1000, "Lamp properties");
    QGroupBox* position = makePositionGroup();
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

    connect(x_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) {
        change(
            XField, caption(177, "X"), [this, v] { presenter_.SetX(v); }, 417);
    });
    connect(y_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) {
        change(
            YField, caption(178, "Y"), [this, v] { presenter_.SetY(v); }, 417);
    });
    connect(double_, &QCheckBox::toggled, this, [this](bool on) {
        change(DoubleField, double_->text(), [this, on] { presenter_.SetDoubleSize(on); });
    });
    connect(shape_, &QComboBox::currentIndexChanged, this, [this](int i) {
        change(ShapeField, shapeLabel_->text(), [this, i] { presenter_.SetShape(i); });
    });
    connect(logic_, &QComboBox::currentIndexChanged, this, [this](int i) {
        change(LogicField, logicLabel_->text(), [this, i] { presenter_.SetLogic(i); });
    });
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

void TptyLightEditor::PrepareForPlc(int plcCode)
{
    whileLoading([this, plcCode] {
        applyTexts();
        presenter_.PrepareForPlc(plcCode);
        binding_->showPrepared();
    });
}

void TptyLightEditor::loadFields(const TLCDBlockObj& object)
{
    presenter_.LoadObject(static_cast<const TLcdLight&>(object));
}

void TptyLightEditor::loadPosition(const TLCDBlockObj& object)
{
    presenter_.ShowPosition(static_cast<const TLcdLight&>(object));
}

void TptyLightEditor::showFields()
{
    showValue(x_, presenter_.x());
    showValue(y_, presenter_.y());
    binding_->showFields();
    double_->setChecked(presenter_.doubleSize());
    shape_->setCurrentIndex(presenter_.shape());
    logic_->setCurrentIndex(presenter_.logic());
}

void TptyLightEditor::applyTo(TLCDBlockObj& object)
{
    presenter_.Apply(static_cast<TLcdLight&>(object));
}
