/*
 * Derives the alarm page dialog from the alarm list dialog. It adds a delay spin to the address
 * grid, renames the window, group and text column for screen numbers, and starts the input box at
 * "0". Refused input gets a warning. okAllowed keeps the dialog open while any row is no screen
 * number or an empty row lies between two filled ones, and names those rows in the message.
 */
#include "TFormALMlistMpage.h"

#include "IShellDialogs.h"
#include "TAlarmListPresenter.h"
#include "TJumpListPresenter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Joins row numbers with commas, so rows 2 and 5 give "2, 5". An empty list gives an empty string.
QString rowList(const std::vector<int>& rows)
{
    QStringList numbers;
    for (const int r : rows)
        numbers << QString::number(r);
    return numbers.join(QStringLiteral(", "));
}

} // namespace

TFormALMlistMpage::TFormALMlistMpage(TAlarmListPresenter& presenter, IShellDialogs& dialogs, QWidget* parent)
    : TFormALMlist(presenter, dialogs, parent)
{
    setObjectName(QStringLiteral("FormALMlistMpage"));
    // Sits in the base's address grid at column 5 across rows 0 to 3, the column the base leaves
    // free.
    delayGroup_ = new QGroupBox(addressGroup());
    delayGroup_->setObjectName(QStringLiteral("grpdelay"));
    delay_ = new QSpinBox(delayGroup_);
    delay_->setObjectName(QStringLiteral("sedelay"));
    // The delay ranges from 0 to TJumpListPresenter::MaxDelay seconds.
    delay_->setRange(0, TJumpListPresenter::MaxDelay);
    auto* row = new QHBoxLayout(delayGroup_);
    row->addWidget(delay_);
    row->addWidget(new QLabel(QStringLiteral("(0..%1 s)").arg(TJumpListPresenter::MaxDelay), delayGroup_));
    row->addStretch(1);
    addressGrid()->addWidget(delayGroup_, 0, 5, 4, 1, Qt::AlignTop);
    // The base constructor set only the base captions. This call adds this dialog's captions now
    // that delayGroup_ exists.
    TFormALMlistMpage::applyTexts();
}

int TFormALMlistMpage::delay() const
{
    return delay_->value();
}

void TFormALMlistMpage::setDelay(int seconds)
{
    delay_->setValue(seconds);
}

void TFormALMlistMpage::applyTexts()
{
    TFormALMlist::applyTexts();
    setWindowTitle(caption(868, "Auto jump to screen(M)"));
    addressGroup()->setTitle(caption(870, "Address"));
    setHeader(TextColumn, caption(869, "Screen NO."));
    // Skips the title while the group does not exist yet.
    if (delayGroup_)
        delayGroup_->setTitle(caption(862, "No Key Press Delay Time(s)"));
}

TptALMFormAdd::Texts TFormALMlistMpage::inputTexts() const
{
    const QString screenNo = caption(869, "Screen NO.");
    // The box's title and group caption are both the "Screen NO." caption.
    return {screenNo, screenNo, okButton()->text(), cancelButton()->text()};
}

void TFormALMlistMpage::refuse(const QString& text)
{
    // The warning is shown through the shell dialogs, with the window title as its title.
    dialogs().message(this, IShellDialogs::Icon::Warning, windowTitle(), text);
}

void TFormALMlistMpage::inputRefused()
{
    refuse(caption(NotScreenNumberKey, "The screen NO. must be a whole number from 0 to 255"));
}

// The page table holds screen numbers only, one per bit from the first: a
// row that is no number, or an empty row between two, cannot reach the panel.
bool TFormALMlistMpage::okAllowed()
{
    // The number check runs before the gap check, so only the first failing check is reported.
    // Rows 2 and 5 add " (2, 5)" to the message.
    const std::vector<int> notNumbers = presenter().RowsNotNumbers();
    if (!notNumbers.empty()) {
        refuse(caption(NotScreenNumberKey, "The screen NO. must be a whole number from 0 to 255") +
               QStringLiteral(" (") + rowList(notNumbers) + u')');
        return false;
    }
    const std::vector<int> gaps = presenter().GapRows();
    if (!gaps.empty()) {
        refuse(caption(GapKey, "Rows %1 between two screen numbers are empty: fill them in or delete them")
                   .arg(rowList(gaps)));
        return false;
    }
    return true;
}
