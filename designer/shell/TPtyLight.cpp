/*
 * Builds the lamp panel's widgets and keeps them in step with a TPtyLightModel. PrepareForPlc sets
 * the station, type and address-part rules for a PLC, LoadObject copies a lamp into the model and
 * shows it, and ShowPosition follows only a canvas move. Each widget signal hands a rule to
 * change, which lets the model clamp the value, shows every field again and writes the model into
 * the first selected lamp as one undo step. The loading_ flag is raised while the code fills the
 * widgets itself, so those fills never reach change.
 */
#include "TPtyLight.h"

#include "TFormmatinLCDNEW.h"
#include "THEXSpinEdit.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "TProjectUndoCommand.h"
#include "Tpageobj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

TPtyLight::TPtyLight(TFormmatinLCDNEW& window, QWidget* parent) : QWidget(parent), window_(window)
{
    setObjectName(QStringLiteral("TptyLightEditor"));
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    x_ = makeSpin("pty_x");
    y_ = makeSpin("pty_y");
    // Only the top left corner is limited here; the model's FitPosition pulls it back further by
    // the lamp's 16 or 32 dot size.
    x_->SetRange(0, TLCDBlockObj::PanelWidth - 1);
    y_->SetRange(0, TLCDBlockObj::PanelHeight - 1);
    station_ = makeSpin("Fpar_station");
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("Fpar_type"));
    const char* partNames[] = {"Fpar_address", "Fpar_offset", "Fpar_part3"};
    const char* partCaptions[] = {"Address", "Offset", ""};
    // Slot i of parts_ and partLabels_ stands for address part i of the model; showParts sets
    // their visibility and limits for each address type.
    for (int i = 0; i < 3; ++i) {
        parts_[std::size_t(i)] = makeSpin(partNames[i]);
        partLabels_[std::size_t(i)] = new QLabel(QString::fromLatin1(partCaptions[i]), this);
    }
    double_ = new QCheckBox(QStringLiteral("Double"), this);
    double_->setObjectName(QStringLiteral("pty_double"));
    shape_ = new QComboBox(this);
    shape_->setObjectName(QStringLiteral("pty_shape"));
    shape_->addItems({QStringLiteral("圆形"), QStringLiteral("方形")});
    logic_ = new QComboBox(this);
    logic_->setObjectName(QStringLiteral("pty_logic"));
    logic_->addItems({QStringLiteral("正逻辑"), QStringLiteral("负逻辑")});

    form->addRow(QStringLiteral("X"), x_);
    form->addRow(QStringLiteral("Y"), y_);
    form->addRow(QStringLiteral("Station NO."), station_);
    form->addRow(QStringLiteral("Type"), type_);
    for (std::size_t i = 0; i < 3; ++i)
        form->addRow(partLabels_[i], parts_[i]);
    form->addRow(QStringLiteral("Shape"), shape_);
    form->addRow(QStringLiteral("Logic"), logic_);
    form->addRow(QString(), double_);

    // The caption passed to change names the undo step; all three address parts share the caption
    // "Address".
    connect(x_, &THEXSpinEdit::valueChanged, this,
            [this](qint64 v) { change(QStringLiteral("X"), [this, v] { model_.SetX(v); }); });
    connect(y_, &THEXSpinEdit::valueChanged, this,
            [this](qint64 v) { change(QStringLiteral("Y"), [this, v] { model_.SetY(v); }); });
    connect(station_, &THEXSpinEdit::valueChanged, this,
            [this](qint64 v) { change(QStringLiteral("Station NO."), [this, v] { model_.SetStation(v); }); });
    connect(type_, &QComboBox::currentIndexChanged, this,
            [this](int i) { change(QStringLiteral("Type"), [this, i] { model_.SetType(i); }); });
    for (int i = 0; i < 3; ++i)
        connect(parts_[std::size_t(i)], &THEXSpinEdit::valueChanged, this, [this, i](qint64 v) {
            change(QStringLiteral("Address"), [this, i, v] { model_.SetAddress(i, v); });
        });
    connect(double_, &QCheckBox::toggled, this,
            [this](bool on) { change(QStringLiteral("Double"), [this, on] { model_.SetDoubleSize(on); }); });
    connect(shape_, &QComboBox::currentIndexChanged, this,
            [this](int i) { change(QStringLiteral("Shape"), [this, i] { model_.SetShape(i); }); });
    connect(logic_, &QComboBox::currentIndexChanged, this,
            [this](int i) { change(QStringLiteral("Logic"), [this, i] { model_.SetLogic(i); }); });
}

THEXSpinEdit* TPtyLight::makeSpin(const char* name)
{
    auto* spin = new THEXSpinEdit(this);
    spin->setObjectName(QString::fromLatin1(name));
    return spin;
}

// Clearing and refilling the type list emits currentIndexChanged; loading_ and the model's cleared
// loaded flag both keep that from becoming a change.
void TPtyLight::PrepareForPlc(int plcCode)
{
    loading_ = true;
    model_.PrepareForPlc(plcCode);
    const auto& s = model_.fields().station();
    station_->setEnabled(s.enabled);
    station_->Sethex(s.hex);
    // An inverted range collapses to its minimum: min 1 and max 0 give the range 1 to 1.
    station_->SetRange(s.min, std::max(s.min, s.max));
    type_->clear();
    type_->addItems(model_.fields().types());
    type_->setEnabled(!model_.fields().types().isEmpty());
    type_->setCurrentIndex(model_.typeIndex());
    showParts();
    loading_ = false;
}

void TPtyLight::LoadObject(const TLcdLight& lamp)
{
    model_.LoadObject(lamp);
    showFields();
}

// Only X and Y are refreshed, under loading_, so a move on the canvas makes no undo step here.
void TPtyLight::ShowPosition(const TLcdLight& lamp)
{
    model_.ShowPosition(lamp);
    loading_ = true;
    x_->SetValue(model_.x());
    y_->SetValue(model_.y());
    loading_ = false;
}

// Writes every model value into its widget; change calls it after each rule, because SetType can
// clamp the address parts and SetDoubleSize can move X and Y.
void TPtyLight::showFields()
{
    loading_ = true;
    x_->SetValue(model_.x());
    y_->SetValue(model_.y());
    station_->SetValue(model_.station());
    type_->setCurrentIndex(model_.typeIndex());
    showParts();
    double_->setChecked(model_.doubleSize());
    shape_->setCurrentIndex(model_.shape());
    logic_->setCurrentIndex(model_.logic());
    loading_ = false;
}

// One pass per part rule of the current address type: a hidden part hides its label too, and
// range, length and style are set before the held value is shown.
void TPtyLight::showParts()
{
    const auto& rules = model_.fields().parts();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const auto& p = rules[i];
        THEXSpinEdit* spin = parts_[i];
        spin->setVisible(p.visible);
        partLabels_[i]->setVisible(p.visible);
        spin->setEnabled(p.enabled);
        spin->Sethex(p.hex);
        spin->Setmvalstrtype(p.style);
        spin->SetRange(p.min, p.max);
        spin->SetMaxLength(p.maxLength());
        spin->SetValue(model_.address(int(i)));
    }
}

// Nothing happens while the widgets are being filled or before a lamp was loaded.
void TPtyLight::change(const QString& what, const std::function<void()>& rule)
{
    if (loading_ || !model_.loaded())
        return;
    rule();
    showFields(); // the rule may have clamped or moved other fields
    // The lamp is looked up again on each change; when the first selected object is not a lamp,
    // the model keeps the new values but nothing is written.
    Tpageobj* screen = window_.currentScreen();
    auto* lamp = screen ? dynamic_cast<TLcdLight*>(screen->FirstSelected()) : nullptr;
    if (!lamp || !window_.project())
        return;
    TFormmatinLCDNEW* window = &window_;
    // The step is made before Apply, so it sees the project as it was; the window hears of the
    // change, with the lamp's kind, only when commit answers true.
    TProjectChange step(window_.undoStack(), *window_.project(), what, window_.currentScreenNo(),
                        [window](int n) { window->projectRestored(n); });
    model_.Apply(*lamp);
    if (step.commit())
        window_.propertyChanged(TPtyLightModel::Kind, 1);
}
