/*
 * Provides the shared groups of graph object panels on top of TObjectPanel: position, size,
 * address binding, data format and scale. makeGraphGroups builds them and then connects them. Each
 * field change goes through change with a field number, a caption and a rule that calls
 * TGraphPresenter. applyGraphTexts sets the captions, showPrepared refreshes the binding's type
 * list for a model, and showGraphFields writes the presenter's values back. The groups must be
 * built before captions are set or fields are shown, because those steps use the widgets.
 */
#include "TGraphPanel.h"

#include "TBindingFields.h"
#include "TDataFormatFields.h"
#include "TGraphPresenter.h"
#include "THEXSpinEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

TGraphPanel::TGraphPanel(IPropertyHost& host, int typeCode, const char* objectName, QWidget* parent)
    : TObjectPanel(host, typeCode, objectName, parent)
{}

void TGraphPanel::makeGraphGroups()
{
    positionGroup_ = makePositionGroup();

    sizeGroup_ = makeGroup("GroupBoxSize");
    width_ = makeSpin("pty_width");
    height_ = makeSpin("pty_height");
    // Width and height range from the presenter's minimum size up to the panel's width and height.
    setSpinRange(width_, TGraphPresenter::MinSize, TLCDBlockObj::PanelWidth);
    setSpinRange(height_, TGraphPresenter::MinSize, TLCDBlockObj::PanelHeight);
    widthLabel_ = makeLabel("LabelWidth");
    heightLabel_ = makeLabel("LabelHeight");
    auto* size = new QFormLayout(sizeGroup_);
    size->addRow(widthLabel_, width_);
    size->addRow(heightLabel_, height_);

    // The binding has a count row and the "Fpar" names. Each of its rules is wrapped so that
    // graph().BindingChanged() runs after it. The last argument is true only for the block flag.
    binding_ = new TBindingFields(graph().binding(), true, QStringLiteral("Fpar"), this,
                                  [this](int field, const QString& what, const std::function<void()>& rule) {
                                      // The block flag is redrawn at once, as the register panel does.
                                      change(
                                          field, what,
                                          [this, rule] {
                                              rule();
                                              graph().BindingChanged();
                                          },
                                          0, field == TBindingFields::BlockFlagField);
                                  });
    format_ = new TDataFormatFields(this);

    scaleGroup_ = makeGroup("GroupBoxScale");
    full_ = makeSpin("pty_high");
    zero_ = makeSpin("pty_low");
    fullLabel_ = makeLabel("LabelHigh");
    zeroLabel_ = makeLabel("LabelLow");
    auto* scale = new QFormLayout(scaleGroup_);
    scale->addRow(fullLabel_, full_);
    scale->addRow(zeroLabel_, zero_);

    // Runs after every group exists, because it connects their widgets.
    connectGraphFields();
}

void TGraphPanel::connectGraphFields()
{
    // X and Y changes pass PositionCode with their rules.
    connect(x_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) {
        change(
            XField, caption(177, "X"), [this, v] { graph().SetX(v); }, PositionCode);
    });
    connect(y_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) {
        change(
            YField, caption(178, "Y"), [this, v] { graph().SetY(v); }, PositionCode);
    });
    onValue(width_, WidthField, widthLabel_, [this](qint64 v) { graph().SetWidth(v); });
    onValue(height_, HeightField, heightLabel_, [this](qint64 v) { graph().SetHeight(v); });
    // Format changes pass 0 and false, as the scale fields do.
    connect(format_, &TDataFormatFields::hexBcdChosen, this, [this](bool on) {
        change(
            TDataFormatFields::HexBcdField, format_->title(), [this, on] { graph().SetHexBcd(on); }, 0,
            false);
    });
    connect(format_, &TDataFormatFields::signedToggled, this, [this](bool on) {
        change(
            TDataFormatFields::SignedField, format_->title(), [this, on] { graph().SetSigned(on); }, 0,
            false);
    });
    onValue(
        full_, FullScaleField, fullLabel_, [this](qint64 v) { graph().SetFullScale(v); }, 0, false);
    onValue(
        zero_, ZeroScaleField, zeroLabel_, [this](qint64 v) { graph().SetZeroScale(v); }, 0, false);
}

void TGraphPanel::applyGraphTexts()
{
    applyPositionTexts();
    sizeGroup_->setTitle(caption(1045, "Size"));
    widthLabel_->setText(caption(1046, "Width"));
    heightLabel_->setText(caption(1047, "Height"));
    binding_->applyTexts(caption(192, "Register"));
    format_->applyTexts();
    scaleGroup_->setTitle(caption(1055, "Scale"));
    fullLabel_->setText(caption(1053, "High"));
    zeroLabel_->setText(caption(1054, "Low"));
}

void TGraphPanel::showPrepared()
{
    // Only the binding has per-model rules to refresh here.
    binding_->showPrepared();
}

void TGraphPanel::showGraphFields()
{
    const TGraphPresenter& g = graph();
    showValue(x_, g.x());
    showValue(y_, g.y());
    showValue(width_, g.width());
    showValue(height_, g.height());
    binding_->showFields();
    format_->showFields(g.dataFormat());
    const TValueRangePresenter& range = g.scaleRange();
    // Both scale spins take the range's hex mode and bounds before their values are shown.
    for (THEXSpinEdit* spin : {full_, zero_}) {
        spin->Sethex(range.hex());
        setSpinRange(spin, range.min(), range.max());
        spin->updateGeometry(); // a wider range needs a wider field
    }
    showValue(full_, g.fullScale());
    showValue(zero_, g.zeroScale());
}
