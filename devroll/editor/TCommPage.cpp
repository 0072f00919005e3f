/*
 * Shows and stores a record's default serial settings through four drop-down lists. Data bits and
 * stop bits map between list positions and the two values each allows, parity goes by its
 * position, and the baud rate by its text.
 */
#include "TCommPage.h"

#include "EditorChecks.h"
#include "EditorWidgets.h"
#include "TZd740drive.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

TCommPage::TCommPage(QWidget* parent)
    : TEditorPage(QStringLiteral("GroupBoxpty3"), QStringLiteral("[3]默认的通信参数"), parent)
{
    auto* column = new QVBoxLayout(this);
    auto* form = EditorWidgets::Form(nullptr);
    column->addLayout(form);
    baud_ =
        EditorWidgets::Choice(this, QStringLiteral("ComboBoxBaud"),
                              {"1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600", "115200"});
    form->addRow(QStringLiteral("波特率"), baud_);
    dataBits_ = EditorWidgets::Choice(this, QStringLiteral("ComboBoxDataBits"), {"7", "8"});
    form->addRow(QStringLiteral("数据位"), dataBits_);
    stopBits_ = EditorWidgets::Choice(this, QStringLiteral("ComboBoxStopBits"), {"1", "2"});
    form->addRow(QStringLiteral("停止位"), stopBits_);
    parity_ =
        EditorWidgets::Choice(this, QStringLiteral("ComboBoxParity"),
                              {QStringLiteral("无NONE"), QStringLiteral("奇ODD"), QStringLiteral("偶EVEN")});
    form->addRow(QStringLiteral("校验"), parity_);
    AddChangeButton(column);
}

void TCommPage::Load(const TZd740drive& record, int /*item*/)
{
    // A rate not in the list gives -1 and an empty choice, and Store then refuses the empty text
    // as not a number.
    baud_->setCurrentIndex(baud_->findText(QString::number(record.BaudRate)));
    // Any value other than 7 data bits or 1 stop bit is shown as 8 or 2.
    dataBits_->setCurrentIndex(record.DataBits == 7 ? 0 : 1);
    stopBits_->setCurrentIndex(record.StopBits == 1 ? 0 : 1);
    // Parity 0 to 2 selects none, odd or even. Higher values leave no choice.
    parity_->setCurrentIndex(record.Parity < 3 ? record.Parity : -1);
}

QString TCommPage::Store(TZd740drive& record, int /*item*/)
{
    const std::optional<int> baud = EditorChecks::ReadInt(baud_->currentText());
    if (!baud)
        return EditorChecks::NotANumber(baud_->currentText());
    record.BaudRate = *baud;
    record.DataBits = dataBits_->currentIndex() == 0 ? 7 : 8;
    record.StopBits = stopBits_->currentIndex() == 0 ? 1 : 2;
    // With no parity chosen, the stored parity stays as it was.
    if (parity_->currentIndex() >= 0)
        record.Parity = std::uint8_t(parity_->currentIndex());
    return {};
}
