/*
 * State text panel: position, a TBindingFields for the word read, three radio buttons for the
 * value format, the style group and a StateCount-row grid of value and caption. Each control's
 * edit goes through change() to a presenter setter, and showFields copies the presenter back into
 * every control. Grid cells are read and written only through their items.
 */
#include "TptyDtextEditor.h"

#include "TBindingFields.h"
#include "THEXSpinEdit.h"
#include "TLcdDText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int GridWidth = 200;
constexpr int ValueColumnWidth = 50;
constexpr int GridHeight = 200;

} // namespace

TptyDtextEditor::TptyDtextEditor(IPropertyHost& host, QWidget* parent)
    : TPresenterPanel(host, TObjectKind::StateText, "TptyDtextEditor", parent)
{
    setTitleKey(1002, "State text properties");
    QGroupBox* position = makePositionGroup();
    binding_ = new TBindingFields(presenter_.binding(), false, QStringLiteral("Fpar"), this,
                                  [this](int field, const QString& what, const std::function<void()>& rule) {
                                      change(field, what, rule);
                                  });
    format_ = makeGroup("GroupBoxDataType");
    formats_[TptyDtextPresenter::HexBcd] = makeRadio("pty_hex");
    formats_[TptyDtextPresenter::Decimal] = makeRadio("pty_dec");
    formats_[TptyDtextPresenter::Signed] = makeRadio("pty_signed");
    auto* formatColumn = new QVBoxLayout(format_);
    for (int format : {TptyDtextPresenter::HexBcd, TptyDtextPresenter::Decimal, TptyDtextPresenter::Signed})
        formatColumn->addWidget(formats_[std::size_t(format)]);
    makeStyleGroup();
    makeStateGrid();
    layOutGroups({makeColumn({position, style_}), makeColumn({binding_, format_}), states_});
    applyTexts();

    connectPosition();
    // The array index is passed as the format number, so formats_ must hold each button at the
    // slot of its TptyDtextPresenter constant.
    for (std::size_t format = 0; format < formats_.size(); ++format)
        connect(formats_[format], &QRadioButton::toggled, this, [this, format](bool on) {
            // toggled fires for the button going off as well as the one going on; only the one
            // going on records a change.
            if (on)
                change(FormatField, format_->title(),
                       [this, format] { presenter_.SetValueFormat(int(format)); });
        });
    connectStyle();
    connect(states_, &QTableWidget::cellChanged, this, &TptyDtextEditor::stateEdited);
}

void TptyDtextEditor::makeStateGrid()
{
    states_ = new QTableWidget(TLcdDText::StateCount, 2, this);
    states_->setObjectName(QStringLiteral("pty_states"));
    // Every cell gets an item here, so showStates and stateEdited can dereference item() without a
    // null check.
    for (int row = 0; row < TLcdDText::StateCount; ++row)
        for (int column : {ValueColumn, CaptionColumn})
            states_->setItem(row, column, new QTableWidgetItem);
    states_->horizontalHeader()->setSectionResizeMode(CaptionColumn, QHeaderView::Stretch);
    states_->setColumnWidth(ValueColumn, ValueColumnWidth);
    // The rows are a list: the values, not the row numbers, choose the caption.
    states_->verticalHeader()->hide();
    // Rows a little taller than one text line: the font height plus 6 pixels.
    states_->verticalHeader()->setDefaultSectionSize(states_->fontMetrics().height() + 6);
    // The column titles say what the grid holds: no group around it, the
    // property area is narrow.
    states_->setFixedSize(GridWidth, GridHeight);
}

void TptyDtextEditor::applyTexts()
{
    whileLoading([this] {
        applyPositionTexts();
        binding_->applyTexts(caption(192, "Register"));
        format_->setTitle(caption(191, "Data type"));
        formats_[TptyDtextPresenter::HexBcd]->setText(caption(188, "HEX/BCD"));
        formats_[TptyDtextPresenter::Decimal]->setText(caption(189, "DEC"));
        formats_[TptyDtextPresenter::Signed]->setText(caption(190, "Signed"));
        // stateEdited uses these header texts as the caption of its change.
        states_->setHorizontalHeaderLabels({caption(226, "Value"), caption(1070, "Caption")});
    });
}

void TptyDtextEditor::showPrepared()
{
    binding_->showPrepared();
}

void TptyDtextEditor::showFields()
{
    showValue(x_, presenter_.x());
    showValue(y_, presenter_.y());
    binding_->showFields();
    // A format the panel does not know (a damaged file) checks none.
    for (std::size_t format = 0; format < formats_.size(); ++format) {
        // Auto-exclusive radios cannot all be unchecked, so exclusivity is switched off while each
        // button is set and back on afterwards.
        formats_[format]->setAutoExclusive(false);
        formats_[format]->setChecked(int(format) == presenter_.valueFormat());
        formats_[format]->setAutoExclusive(true);
    }
    showStyle();
    showStates();
}

void TptyDtextEditor::showStates()
{
    for (int row = 0; row < TLcdDText::StateCount; ++row) {
        // Indexed by column, which holds because ValueColumn is 0 and CaptionColumn is 1.
        const QString shown[] = {presenter_.valueText(row), presenter_.caption(row)};
        for (int column : {ValueColumn, CaptionColumn}) {
            QTableWidgetItem* item = states_->item(row, column);
            // setText emits cellChanged, which reaches stateEdited, so only cells whose text
            // differs from the presenter's are rewritten.
            if (item->text() != shown[column])
                item->setText(shown[column]);
        }
    }
}

void TptyDtextEditor::stateEdited(int row, int column)
{
    const QString typed = states_->item(row, column)->text();
    // The header of the edited column names the change, for example Value or its translation.
    const QString header = states_->horizontalHeaderItem(column)->text();
    // Each cell is committed once when its editing ends: a step of its own.
    if (column == ValueColumn)
        change(-1, header, [this, row, typed] { presenter_.SetValueText(row, typed); });
    else
        change(-1, header, [this, row, typed] { presenter_.SetCaption(row, typed); });
}
