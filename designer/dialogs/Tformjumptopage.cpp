/*
 * Dialog that edits a screen-jump list held by a TJumpListPresenter: the word binding of the
 * register, a hidden data-format group, a no-key-press delay and a table of RowCount rows, each a
 * value and a screen number. Edits go straight to the presenter through the binding callback and
 * the widget signals, while the showing_ flag makes every signal raised during display write
 * nothing. showAll fills the widgets from the presenter; showAddress and showFormat each set and
 * clear showing_ themselves. OK copies the table into the presenter and accepts only when the
 * presenter refuses no row.
 */
#include "Tformjumptopage.h"

#include "IShellDialogs.h"
#include "ScaleDialog.h"
#include "TBindingFields.h"
#include "THEXSpinEdit.h"
#include "TJumpListPresenter.h"
#include "TObjectPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Widths of the No., Value and Screen NO. columns; their sum also sets the table's minimum width.
constexpr int ColumnWidths[] = {50, 100, 100};

QString caption(int key, const char* builtIn)
{
    return TObjectPanel::caption(key, builtIn);
}

} // namespace

Tformjumptopage::Tformjumptopage(TJumpListPresenter& presenter, IShellDialogs& dialogs, QWidget* parent)
    : QDialog(parent), presenter_(presenter), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("formjumptopage"));
    outer_ = new QGroupBox(this);
    outer_->setObjectName(QStringLiteral("PTY_GROUB"));
    fields_ = new TBindingFields(presenter_.binding(), false, QStringLiteral("Fpar"), outer_,
                                 [this](int field, const QString&, const std::function<void()>& rule) {
                                     // Changes raised while the dialog fills its fields are
                                     // ignored.
                                     if (showing_)
                                         return;
                                     rule();
                                     // After the register type changes, the presenter adjusts its
                                     // block kind before the address is shown again.
                                     if (field == TBindingFields::TypeField)
                                         presenter_.FollowBlockKind();
                                     showAddress();
                                 });
    fields_->setObjectName(QStringLiteral("ZCQGroupBox"));
    auto* outerColumn = new QVBoxLayout(outer_);
    outerColumn->addWidget(fields_);
    outerColumn->addWidget(buildFormat(outer_));
    outerColumn->addWidget(buildDelay(outer_));
    outerColumn->addStretch(1);

    buildTable();
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("btnok"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("btncancel"));
    connect(ok_, &QPushButton::clicked, this, &Tformjumptopage::okClicked);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* columns = new QHBoxLayout;
    columns->addWidget(outer_);
    columns->addWidget(tableGroup_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    applyTexts();
    ScaleDialog(this);
}

void Tformjumptopage::buildTable()
{
    tableGroup_ = new QGroupBox(this);
    tableGroup_->setObjectName(QStringLiteral("XSTEXTGroupBox"));
    // Three columns, matching the three entries of ColumnWidths.
    grid_ = new QTableWidget(TJumpListPresenter::RowCount, 3, tableGroup_);
    grid_->setObjectName(QStringLiteral("grid_DtextStringGrid"));
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    int width = 0;
    for (int c = 0; c < 3; ++c) {
        grid_->setColumnWidth(c, ColumnWidths[c]);
        width += ColumnWidths[c];
    }
    // Example: 50 + 100 + 100 = 250 pixels plus the vertical scroll bar's width plus 4, so the
    // three columns fit beside the scroll bar.
    grid_->setMinimumWidth(width + grid_->verticalScrollBar()->sizeHint().width() + 4);
    grid_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < TJumpListPresenter::RowCount; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        // The number cells are only enabled, so they cannot be selected or edited.
        number->setFlags(Qt::ItemIsEnabled);
        number->setTextAlignment(Qt::AlignCenter);
        number->setBackground(grid_->palette().button());
        grid_->setItem(r, 0, number);
        grid_->setItem(r, 1, new QTableWidgetItem);
        grid_->setItem(r, 2, new QTableWidgetItem);
    }
    // The cursor starts on the Value cell of the first row.
    grid_->setCurrentCell(0, 1);
    auto* column = new QVBoxLayout(tableGroup_);
    column->addWidget(grid_);
}

QGroupBox* Tformjumptopage::buildFormat(QWidget* parent)
{
    format_ = new QGroupBox(parent);
    format_->setObjectName(QStringLiteral("MScaption"));
    hexBcd_ = new QRadioButton(format_);
    hexBcd_->setObjectName(QStringLiteral("FparHexBcd"));
    decimal_ = new QRadioButton(format_);
    decimal_->setObjectName(QStringLiteral("FparInt10"));
    signed_ = new QCheckBox(format_);
    signed_->setObjectName(QStringLiteral("FparInt10FH"));
    auto* row = new QHBoxLayout(format_);
    row->addWidget(hexBcd_);
    row->addWidget(decimal_);
    row->addWidget(signed_);
    // The panel reads the word as the project says; the form keeps the
    // choice hidden, as it always has.
    format_->hide();
    // Only hexBcd_ is connected: decimal_ is an auto-exclusive sibling in the same group, so
    // choosing it emits toggled(false) here.
    connect(hexBcd_, &QRadioButton::toggled, this, [this](bool on) {
        if (showing_)
            return;
        presenter_.SetHexBcd(on);
        // Shown again because the signed box's enabled state depends on the HEX/BCD choice.
        showFormat();
    });
    connect(signed_, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_)
            return;
        presenter_.SetSigned(on);
        showFormat();
    });
    return format_;
}

QGroupBox* Tformjumptopage::buildDelay(QWidget* parent)
{
    delayGroup_ = new QGroupBox(parent);
    delayGroup_->setObjectName(QStringLiteral("grpdelay"));
    delay_ = new QSpinBox(delayGroup_);
    delay_->setObjectName(QStringLiteral("sedelay"));
    delay_->setRange(0, TJumpListPresenter::MaxDelay);
    auto* row = new QHBoxLayout(delayGroup_);
    row->addWidget(delay_);
    // The range label is built from MaxDelay so it matches the spin box's limit.
    row->addWidget(new QLabel(QStringLiteral("(0..%1 s)").arg(TJumpListPresenter::MaxDelay), delayGroup_));
    row->addStretch(1);
    // Each delay change goes straight to the presenter unless the dialog is filling its fields.
    connect(delay_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!showing_)
            presenter_.SetDelay(v);
    });
    return delayGroup_;
}

void Tformjumptopage::applyTexts()
{
    // The same caption key serves as the window title and the table group's title.
    setWindowTitle(caption(212, "Screen jump"));
    tableGroup_->setTitle(caption(212, "Screen jump"));
    outer_->setTitle(caption(228, "Register properties"));
    fields_->applyTexts(caption(192, "Register"));
    format_->setTitle(caption(191, "Data type"));
    hexBcd_->setText(caption(188, "HEX/BCD"));
    decimal_->setText(caption(189, "DEC"));
    signed_->setText(caption(190, "Signed"));
    grid_->setHorizontalHeaderLabels(
        {caption(263, "No."), caption(226, "Value"), caption(219, "Screen NO.")});
    delayGroup_->setTitle(caption(862, "No Key Press Delay Time(s)"));
    ok_->setText(caption(165, "OK"));
    cancel_->setText(caption(166, "Cancel"));
}

void Tformjumptopage::showAll()
{
    // The flag is cleared before showAddress and showFormat because each sets and clears it on its
    // own.
    showing_ = true;
    fields_->showPrepared();
    showing_ = false;
    showAddress();
    showFormat();
    // Set again so the delay and cell texts written below are not taken as user input.
    showing_ = true;
    delay_->setValue(presenter_.delay());
    for (int r = 0; r < TJumpListPresenter::RowCount; ++r) {
        grid_->item(r, 1)->setText(presenter_.row(r).value);
        grid_->item(r, 2)->setText(presenter_.row(r).screen);
    }
    showing_ = false;
}

void Tformjumptopage::showAddress()
{
    showing_ = true;
    fields_->showFields();
    // The block-flag field follows the presenter's rule for the current address type.
    fields_->blockFlagField()->setEnabled(presenter_.blockFlagEnabled());
    // An address an old file holds outside the type's range is shown as it
    // is; only OK puts it back into the range.
    const TBindingPresenter& word = presenter_.address();
    const auto& first = word.fields().parts()[0];
    const std::int64_t stored = word.address(0);
    THEXSpinEdit* field = fields_->partField(0);
    // A first part whose min equals max is never marked; example: range 0..255 with 300 stored
    // makes the spin range 0..300 and shows 300.
    const bool outside = first.min != first.max && (stored < first.min || stored > first.max);
    if (outside) {
        TObjectPanel::setSpinRange(field, std::min(first.min, stored), std::max(first.max, stored));
        TObjectPanel::showValue(field, stored);
    }
    // The tooltip always names the type's own range, whether or not the stored value lies in it.
    field->setToolTip(QStringLiteral("[%1~%2]").arg(first.min).arg(first.max));
    // Red text only while the value lies outside; otherwise the style sheet is cleared.
    field->setStyleSheet(outside ? QStringLiteral("color: red") : QString());
    showing_ = false;
}

void Tformjumptopage::showFormat()
{
    showing_ = true;
    hexBcd_->setChecked(presenter_.hexBcd());
    decimal_->setChecked(!presenter_.hexBcd());
    signed_->setEnabled(presenter_.signedEnabled());
    signed_->setChecked(presenter_.isSigned());
    showing_ = false;
}

void Tformjumptopage::takeRows()
{
    // Every row is handed over, empty ones too, so the presenter decides which rows count.
    for (int r = 0; r < TJumpListPresenter::RowCount; ++r) {
        presenter_.SetValue(r, grid_->item(r, 1)->text());
        presenter_.SetScreen(r, grid_->item(r, 2)->text());
    }
}

// Rows the panel cannot take are named, and the dialog stays open so the
// user can correct or clear them; nothing typed is dropped silently.
void Tformjumptopage::okClicked()
{
    takeRows();
    const std::vector<int> refused = presenter_.RowsRefused();
    if (refused.empty()) {
        accept();
        return;
    }
    QStringList rows;
    for (const int r : refused)
        rows << QString::number(r + 1);
    dialogs_.message(this, IShellDialogs::Icon::Warning, windowTitle(),
                     caption(RowsRefusedKey,
                             "Rows %1 are no jump: the value must be a whole number and the screen NO. one "
                             "from 0 to 255. Correct or clear them.")
                         .arg(rows.join(QStringLiteral(", "))));
    // The cursor goes to the Value cell of the first refused row so the user can correct it at
    // once.
    grid_->setCurrentCell(refused.front(), 1);
}
