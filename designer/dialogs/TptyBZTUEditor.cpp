/*
 * Bar graph panel on top of TGraphPanel: the shared graph groups plus a fill direction combo,
 * whose index reaches the presenter through change() and SetDirection. The overridden hooks cast
 * the edited block to TLcdBZTU so the presenter can load, position and apply it. showFields copies
 * the presenter's state back into the controls.
 */
#include "TptyBZTUEditor.h"

#include "TBindingFields.h"
#include "TDataFormatFields.h"
#include "TLcdBZTU.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

TptyBZTUEditor::TptyBZTUEditor(IPropertyHost& host, QWidget* parent)
    : TGraphPanel(host, TObjectKind::BarGraph, "TptyBZTUEditor", parent)
{
    makeGraphGroups();
    directionGroup_ = makeGroup("GroupBoxDirection");
    direction_ = makeCombo("pty_direction");
    auto* column = new QVBoxLayout(directionGroup_);
    column->addWidget(direction_);
    layOutGroups({makeColumn({positionGroup_, sizeGroup_}), binding_, makeColumn({format_, directionGroup_}),
                  makeColumn({scaleGroup_})});
    applyTexts();

    connect(direction_, &QComboBox::currentIndexChanged, this, [this](int i) {
        change(DirectionField, directionGroup_->title(), [this, i] { presenter_.SetDirection(i); });
    });
}

void TptyBZTUEditor::applyTexts()
{
    whileLoading([this] {
        setTitleKey(1003, "Bar graph properties");
        applyGraphTexts();
        directionGroup_->setTitle(caption(1048, "Fill direction"));
        const int direction = direction_->currentIndex();
        direction_->clear();
        direction_->addItems(
            {caption(1049, "Up"), caption(1050, "Down"), caption(1051, "Left"), caption(1052, "Right")});
        // The combo is refilled with translated items and its index restored. On the first call
        // the empty combo reports -1, which max turns into Up.
        direction_->setCurrentIndex(std::max(0, direction));
    });
}

void TptyBZTUEditor::PrepareForPlc(int plcCode)
{
    whileLoading([this, plcCode] {
        applyTexts();
        presenter_.PrepareForPlc(plcCode);
        showPrepared();
    });
}

void TptyBZTUEditor::loadFields(const TLCDBlockObj& object)
{
    // The cast is unchecked: only a TLcdBZTU may reach this panel.
    presenter_.LoadObject(static_cast<const TLcdBZTU&>(object));
}

void TptyBZTUEditor::loadPosition(const TLCDBlockObj& object)
{
    presenter_.ShowPosition(static_cast<const TLcdBZTU&>(object));
}

void TptyBZTUEditor::showFields()
{
    showGraphFields();
    // A direction no panel writes shows none.
    const int direction = presenter_.direction();
    // Four items give indexes 0 to 3; a stored 7 gives -1, which clears the combo.
    direction_->setCurrentIndex(direction >= 0 && direction < direction_->count() ? direction : -1);
}

void TptyBZTUEditor::applyTo(TLCDBlockObj& object)
{
    presenter_.Apply(static_cast<TLcdBZTU&>(object));
}
