/*
 * Builds the alarm list dialog in code: an address group for the first coil, a three-column grid
 * of alarm rows, and add, insert and delete buttons. Every edit goes to TAlarmListPresenter first,
 * and the affected parts are then redrawn from it through showAll, showRows or showButtons. The
 * showing_ flag and signal blockers keep those redraws from being read back as user edits. Virtual
 * hooks (applyTexts, inputTexts, inputStart, inputRefused, okAllowed) let a derived dialog change
 * captions, check typed text and keep OK from closing. The text input box is shown through
 * IShellDialogs.
 */
#include "TFormALMlist.h"

#include "IShellDialogs.h"
#include "ScaleDialog.h"
#include "TAlarmListPresenter.h"
#include "THEXSpinEdit.h"
#include "TObjectPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column widths: the widths of these texts in the grid's font.
const char* const ColumnSamples[] = {"ABCDEFZ", "ABCDEFFFZFFFFFF", "ABCEABCEABCEABCEABCEABCEABCEABCERRZZ"};
// Background of the current row's number cell.
const QColor CurrentRowColour(0x00, 0xFF, 0x00); // lime

// Creates a child label with a Latin-1 object name. button and spin below do the same for their
// widgets.
QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

THEXSpinEdit* spin(QWidget* parent, const char* name)
{
    auto* s = new THEXSpinEdit(parent);
    s->setObjectName(QString::fromLatin1(name));
    return s;
}

// A cell's item is created once, so its alignment and flags are fixed by the first call for that
// cell. Later calls change only the text, and only when it differs.
void setCell(QTableWidget* grid, int row, int column, const QString& text, bool editable)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        // Editable cells are left-aligned, and the others are centred with only ItemIsEnabled set,
        // so they can be neither selected nor edited.
        item->setTextAlignment(editable ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter));
        item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                : Qt::ItemIsEnabled);
        grid->setItem(row, column, item);
    }
    if (item->text() != text)
        item->setText(text);
}

} // namespace

// Gives derived dialogs TObjectPanel's captions through one protected static.
QString TFormALMlist::caption(int key, const char* builtIn)
{
    return TObjectPanel::caption(key, builtIn);
}

TFormALMlist::TFormALMlist(TAlarmListPresenter& presenter, IShellDialogs& dialogs, QWidget* parent)
    : QDialog(parent), presenter_(presenter), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("FormALMlist"));
    buildAddress();
    buildGrid();
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    middle->addWidget(buildButtons());

    ok_ = button(this, "BitBtnok");
    ok_->setDefault(true);
    cancel_ = button(this, "BitBtncancel");
    print_ = button(this, "Btnprint");
    print_->hide(); // the form has it, the list is not printed
    // OK accepts only when okAllowed agrees, so a derived dialog can keep the dialog open after
    // warning the user.
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (okAllowed())
            accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok_);
    bottom->addWidget(cancel_);
    bottom->addWidget(print_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(addressGroup_);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    connectFields();
    // During base construction the base version would run anyway. A derived dialog adds its own
    // captions in its own constructor.
    TFormALMlist::applyTexts();
    // Fills every field from the presenter before the dialog is scaled and shown.
    showAll();
    ScaleDialog(this);
}

// Rows: 0 is the station, 1 the type, 2 the first two parts and the range, and 3 the offset with
// the third part. Column 4 stretches, which leaves column 5 free for a derived dialog.
void TFormALMlist::buildAddress()
{
    addressGroup_ = new QGroupBox(this);
    addressGroup_->setObjectName(QStringLiteral("PTY_GROUB"));
    stationLabel_ = label(addressGroup_, "LabelStationNO");
    typeLabel_ = label(addressGroup_, "LabelType");
    addressLabel_ = label(addressGroup_, "LabelAddress");
    offsetLabel_ = label(addressGroup_, "LabelOffset");
    range_ = label(addressGroup_, "LabelRange");
    station_ = spin(addressGroup_, "FparFjh");
    type_ = new QComboBox(addressGroup_);
    type_->setObjectName(QStringLiteral("FparTypecom"));
    parts_ = {spin(addressGroup_, "FparAdd1"), spin(addressGroup_, "FparAdd2"),
              spin(addressGroup_, "FparAdd3")};

    addressGrid_ = new QGridLayout(addressGroup_);
    addressGrid_->addWidget(stationLabel_, 0, 0);
    addressGrid_->addWidget(station_, 0, 1);
    addressGrid_->addWidget(typeLabel_, 1, 0);
    addressGrid_->addWidget(type_, 1, 1);
    addressGrid_->addWidget(addressLabel_, 2, 0);
    addressGrid_->addWidget(parts_[0], 2, 1);
    addressGrid_->addWidget(parts_[1], 2, 2);
    addressGrid_->addWidget(range_, 2, 3);
    addressGrid_->addWidget(offsetLabel_, 3, 0);
    addressGrid_->addWidget(parts_[2], 3, 1);
    addressGrid_->setColumnStretch(4, 1);
}

void TFormALMlist::buildGrid()
{
    // Starts with one row. showRows sets the real count.
    grid_ = new QTableWidget(1, 3, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->verticalHeader()->hide();
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Edit triggers only take effect on items that setCell made editable.
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    const QFontMetrics metrics(grid_->font());
    int width = 0;
    for (int c = 0; c < 3; ++c) {
        // Each column is as wide as its sample text plus 8 pixels of padding.
        const int w = metrics.horizontalAdvance(QString::fromLatin1(ColumnSamples[c])) + 8;
        grid_->setColumnWidth(c, w);
        width += w;
    }
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The minimum width adds 24 pixels to the column sum, and the minimum height fits 16 text
    // lines.
    grid_->setMinimumSize(width + 24, metrics.height() * 16);
}

QWidget* TFormALMlist::buildButtons()
{
    auto* column = new QWidget(this);
    add_ = button(column, "BtnAdd");
    insert_ = button(column, "BtnInsert");
    delete_ = button(column, "Btndel");
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(add_);
    layout->addWidget(insert_);
    layout->addWidget(delete_);
    layout->addStretch(1);
    connect(add_, &QPushButton::clicked, this, &TFormALMlist::addText);
    connect(insert_, &QPushButton::clicked, this, &TFormALMlist::insertText);
    connect(delete_, &QPushButton::clicked, this, &TFormALMlist::deleteText);
    return column;
}

void TFormALMlist::connectFields()
{
    // A station or type change can alter the type list and the part rules, so everything is
    // redrawn. A part change only redraws the rows and buttons.
    connect(station_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) {
        if (showing_)
            return;
        presenter_.SetStation(v);
        showAll();
    });
    connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (showing_)
            return;
        presenter_.SetType(index);
        showAll();
    });
    for (int i = 0; i < 3; ++i)
        connect(parts_[std::size_t(i)], &THEXSpinEdit::valueChanged, this, [this, i](qint64 v) {
            if (showing_)
                return;
            presenter_.SetAddress(i, v);
            showRows();
            showButtons();
        });
    connect(grid_, &QTableWidget::cellChanged, this, &TFormALMlist::cellChanged);
    // A row below 0, meaning no current cell, is ignored.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (showing_ || row < 0)
            return;
        presenter_.SetCurrentRow(row);
        showRows();
        showButtons();
    });
}

void TFormALMlist::applyTexts()
{
    setWindowTitle(caption(261, "Alarm list"));
    addressGroup_->setTitle(caption(262, "Alarm list initial coil"));
    stationLabel_->setText(caption(183, "Station NO."));
    typeLabel_->setText(caption(186, "Type"));
    addressLabel_->setText(caption(184, "Address"));
    offsetLabel_->setText(caption(185, "Offset"));
    add_->setText(caption(267, "Add"));
    insert_->setText(caption(268, "Insert"));
    delete_->setText(caption(269, "Delete"));
    ok_->setText(caption(165, "OK"));
    cancel_->setText(caption(166, "Cancel"));
    print_->setText(caption(270, "Print"));
    grid_->setHorizontalHeaderLabels({caption(263, "No."), caption(264, "Coil"), caption(265, "Alarm text")});
}

// Does nothing when the column has no header item.
void TFormALMlist::setHeader(int column, const QString& text)
{
    QTableWidgetItem* header = grid_->horizontalHeaderItem(column);
    if (header)
        header->setText(text);
}

TptALMFormAdd::Texts TFormALMlist::inputTexts() const
{
    return {caption(265, "Alarm text"), caption(266, "Input the alarm text"), ok_->text(), cancel_->text()};
}

void TFormALMlist::showAll()
{
    showAddress();
    showRows();
    showButtons();
}

// showing_ stays set while the fields are written, so their valueChanged and currentIndexChanged
// handlers return at once.
void TFormALMlist::showAddress()
{
    showing_ = true;
    const auto& station = presenter_.station();
    station_->setEnabled(station.enabled);
    station_->Sethex(station.hex);
    TObjectPanel::setSpinRange(station_, station.min, std::max(station.min, station.max));
    TObjectPanel::showValue(station_, presenter_.stationNo());
    // The list is compared by item count only. When the count matches, the existing items and the
    // selection are kept.
    if (type_->count() != presenter_.types().size()) {
        type_->clear();
        type_->addItems(presenter_.types());
    }
    // An index past the list shows no selection.
    type_->setCurrentIndex(presenter_.typeIndex() < type_->count() ? presenter_.typeIndex() : -1);
    for (int i = 0; i < 3; ++i) {
        const TAlarmListPresenter::Part& p = presenter_.part(i);
        THEXSpinEdit* field = parts_[std::size_t(i)];
        field->setVisible(p.visible);
        field->setEnabled(p.enabled);
        field->Sethex(p.hex);
        field->Setmvalstrtype(p.style);
        TObjectPanel::setSpinRange(field, p.min, p.max);
        field->SetMaxLength(p.maxLength());
        TObjectPanel::showValue(field, presenter_.address(i));
    }
    // The offset label follows the third part's visibility.
    offsetLabel_->setVisible(presenter_.part(2).visible);
    showing_ = false;
}

void TFormALMlist::showRows()
{
    // The blocker stops cellChanged and currentCellChanged, and showing_ also makes both handlers
    // return.
    const QSignalBlocker quiet(grid_);
    showing_ = true;
    const int rows = presenter_.rowCount();
    grid_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        // Rows are numbered from 0.
        setCell(grid_, r, NumberColumn, QString::number(r), false);
        setCell(grid_, r, BitColumn, presenter_.BitName(r), false);
        setCell(grid_, r, TextColumn, presenter_.text(r), true);
        const bool current = r == presenter_.currentRow();
        const QPalette& palette = grid_->palette();
        // In the current row the number cell is lime and the bit cell uses the highlight colours.
        // Other rows use the button colours.
        grid_->item(r, NumberColumn)->setBackground(current ? QBrush(CurrentRowColour) : palette.button());
        grid_->item(r, BitColumn)->setBackground(current ? palette.highlight() : palette.button());
        grid_->item(r, BitColumn)->setForeground(current ? palette.highlightedText() : palette.buttonText());
    }
    // Moves the grid's current cell only when it differs from the text cell of the presenter's
    // current row.
    if (grid_->currentRow() != presenter_.currentRow() || grid_->currentColumn() != TextColumn)
        grid_->setCurrentCell(presenter_.currentRow(), TextColumn);
    showing_ = false;

    // A first address past the type's last one leaves no row: the range says why.
    const std::int64_t last = presenter_.LastStartAddress();
    const TAlarmListPresenter::Part& first = presenter_.part(0);
    const bool hex = first.hex;
    const auto number = [hex](std::int64_t n) {
        return QString::number(n, hex ? 16 : 10).toUpper();
    };
    range_->setText(QStringLiteral("[%1~%2]").arg(number(first.min), number(last >= 0 ? last : first.max)));
    // With a capacity below one row, the range turns red and bold.
    const bool noRoom = presenter_.Capacity() < 1;
    range_->setStyleSheet(noRoom ? QStringLiteral("color: red; font-weight: bold") : QString());
    // The first part's tooltip repeats the range.
    parts_[0]->setToolTip(range_->text());
}

void TFormALMlist::showButtons()
{
    add_->setEnabled(presenter_.CanAdd());
    insert_->setEnabled(presenter_.CanInsert());
    delete_->setEnabled(presenter_.CanDelete());
}

std::optional<QString> TFormALMlist::askText()
{
    // The box opens with inputStart's text, which is empty unless a derived dialog overrides it.
    TptALMFormAdd box(inputTexts(), inputStart(), this);
    if (dialogs_.execDialog(box) != QDialog::Accepted)
        return std::nullopt;
    return box.text();
}

void TFormALMlist::addText()
{
    // Acceptable text is added. Refused non-empty text calls inputRefused, and refused empty text
    // is dropped without a word.
    if (const auto typed = askText()) {
        if (presenter_.Acceptable(*typed))
            presenter_.Add(*typed);
        else if (!typed->isEmpty())
            inputRefused();
    }
    // Redraws even after a cancel, which leaves the rows unchanged.
    showRows();
    showButtons();
    grid_->setFocus();
}

void TFormALMlist::insertText()
{
    if (const auto typed = askText()) {
        // Follows the same rules as addText, but goes through Insert.
        if (presenter_.Acceptable(*typed))
            presenter_.Insert(*typed);
        else if (!typed->isEmpty())
            inputRefused();
    }
    showRows();
    showButtons();
    grid_->setFocus();
}

void TFormALMlist::deleteText()
{
    // No row is given, so the presenter chooses from its own state.
    presenter_.Delete();
    showRows();
    showButtons();
    grid_->setFocus();
}

void TFormALMlist::cellChanged(int row, int column)
{
    // Only the text column is editable, and redraws set showing_.
    if (showing_ || column != TextColumn)
        return;
    const QTableWidgetItem* item = grid_->item(row, column);
    // A missing item counts as empty text.
    presenter_.EditText(row, item ? item->text() : QString());
    // Redraws the rows and buttons after every edit.
    showRows();
    showButtons();
}
