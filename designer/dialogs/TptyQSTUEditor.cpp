/*
 * Builds the trend chart's property panel on top of the shared graph panel and adds a sample group
 * for the dot count and the interval in seconds. Loading, position, field display and applying are
 * each handed to the chart presenter, with the edited object cast to Tlcdqushitu. The interval's
 * limits are fixed in the constructor. The dot spin's upper limit comes from the presenter and is
 * set again each time the fields are shown.
 */
#include "TptyQSTUEditor.h"

#include "TBindingFields.h"
#include "TDataFormatFields.h"
#include "THEXSpinEdit.h"
#include "Tlcdqushitu.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

TptyQSTUEditor::TptyQSTUEditor(IPropertyHost& host, QWidget* parent)
    : TGraphPanel(host, TObjectKind::TrendChart, "TptyQSTUEditor", parent)
{
    makeGraphGroups();
    sampleGroup_ = makeGroup("GroupBoxSample");
    dots_ = makeSpin("pty_dots");
    interval_ = makeSpin("pty_interval");
    setSpinRange(interval_, TptyQSTUPresenter::MinInterval, TptyQSTUPresenter::MaxInterval);
    dotsLabel_ = makeLabel("LabelDots");
    intervalLabel_ = makeLabel("LabelInterval");
    secondsLabel_ = makeLabel("LabelSeconds");
    auto* grid = new QGridLayout(sampleGroup_);
    grid->addWidget(dotsLabel_, 0, 0);
    grid->addWidget(dots_, 0, 1);
    grid->addWidget(intervalLabel_, 1, 0);
    grid->addWidget(interval_, 1, 1);
    grid->addWidget(secondsLabel_, 1, 2);
    // positionGroup_, sizeGroup_, binding_, format_ and scaleGroup_ are members of the graph
    // panel, not of this class.
    layOutGroups({makeColumn({positionGroup_, sizeGroup_}), binding_, makeColumn({format_, scaleGroup_}),
                  makeColumn({sampleGroup_})});
    applyTexts();

    onValue(
        dots_, DotsField, dotsLabel_, [this](qint64 v) { presenter_.SetDotCount(v); }, 0, false);
    onValue(
        interval_, IntervalField, intervalLabel_, [this](qint64 v) { presenter_.SetSampleInterval(v); }, 0,
        false);
}

void TptyQSTUEditor::applyTexts()
{
    whileLoading([this] {
        // The title is set inside applyTexts along with the other captions, so every caption
        // refresh sets it again.
        setTitleKey(1004, "Trend chart properties");
        applyGraphTexts();
        sampleGroup_->setTitle(caption(1056, "Data sample"));
        dotsLabel_->setText(caption(1057, "Dots"));
        intervalLabel_->setText(caption(1058, "Sample interval"));
        secondsLabel_->setText(caption(1059, "Sec."));
    });
}

void TptyQSTUEditor::PrepareForPlc(int plcCode)
{
    // Captions are applied first, then the presenter adapts to the PLC code, and only then are the
    // prepared fields refreshed from it.
    whileLoading([this, plcCode] {
        applyTexts();
        presenter_.PrepareForPlc(plcCode);
        showPrepared();
    });
}

void TptyQSTUEditor::loadFields(const TLCDBlockObj& object)
{
    // The object must be a Tlcdqushitu, because static_cast does no check. The same holds for
    // loadPosition and applyTo.
    presenter_.LoadObject(static_cast<const Tlcdqushitu&>(object));
}

void TptyQSTUEditor::loadPosition(const TLCDBlockObj& object)
{
    presenter_.ShowPosition(static_cast<const Tlcdqushitu&>(object));
}

void TptyQSTUEditor::showFields()
{
    showGraphFields();
    // The upper limit is set before the value is shown, so the value is checked against the
    // presenter's current maximum rather than the previous one.
    setSpinRange(dots_, TptyQSTUPresenter::MinDots, presenter_.maxDotCount());
    showValue(dots_, presenter_.dotCount());
    showValue(interval_, presenter_.sampleInterval());
}

void TptyQSTUEditor::applyTo(TLCDBlockObj& object)
{
    presenter_.Apply(static_cast<Tlcdqushitu&>(object));
}
