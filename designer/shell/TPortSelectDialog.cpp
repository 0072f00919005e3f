#include "TPortSelectDialog.h"

#include "ScaleDialog.h"
#include "TLanguage.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

TPortSelectDialog::TPortSelectDialog(const QStringList& ports, QWidget* parent)
    : QDialog(parent), ports_(ports)
{
    setObjectName(QStringLiteral("Formcomselect"));
    setWindowTitle(TLanguage::text(346, QStringLiteral("选择通信口")));

    auto* layout = new QVBoxLayout(this);
    explanation_ =
        new QLabel(TLanguage::text(347, QStringLiteral("选择计算机的通信口，用于下载画面数据...")), this);
    explanation_->setObjectName(QStringLiteral("Explanation"));
    explanation_->setWordWrap(true);
    explanation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(explanation_);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("PortList"));
    for (int i = 0; i < ports_.size(); ++i)
        list_->addItem(QStringLiteral("%1   %2").arg(i + 1).arg(ports_[i]));
    layout->addWidget(list_);

    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("DeviceEdit"));
    field_->setPlaceholderText(QStringLiteral("/dev/ttyS0"));
    auto* form = new QFormLayout;
    form->addRow(TLanguage::text(348, QStringLiteral("通信口：")), field_);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(TLanguage::text(165, QStringLiteral("确定")));
    buttons->button(QDialogButtonBox::Cancel)->setText(TLanguage::text(166, QStringLiteral("取消")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(list_, &QListWidget::itemSelectionChanged, this, &TPortSelectDialog::entrySelected);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(field_, &QLineEdit::textEdited, this, &TPortSelectDialog::deviceEdited);
    // Until told otherwise the first port is the choice.
    if (!ports_.isEmpty())
        list_->setCurrentRow(0);
    ScaleDialog(this);
    fitExplanation();
}

void TPortSelectDialog::fitExplanation()
{
    // A wrapped label knows its height only for a given width, and the
    // dialog's size hint never asks it: without a width of its own the
    // explanation got one line's height for three lines of text. So it gets
    // its text's width on one line, kept between some 36 and 60 average
    // characters (and no narrower than a long device path in the list), and
    // the height its text needs at that width, in the dialog's font.
    const QFontMetrics metrics(explanation_->font());
    const int oneLine = metrics.horizontalAdvance(explanation_->text()) + 2 * explanation_->margin() + 2;
    const int width =
        std::max(std::clamp(oneLine, metrics.averageCharWidth() * 36, metrics.averageCharWidth() * 60),
                 list_->sizeHintForColumn(0) + 8);
    explanation_->setMinimumSize(width, explanation_->heightForWidth(width));
    adjustSize();
}

void TPortSelectDialog::setDevice(const QString& device)
{
    field_->setText(device.trimmed());
    deviceEdited(field_->text());
}

QString TPortSelectDialog::device() const
{
    return field_->text().trimmed();
}

int TPortSelectDialog::portNumber() const
{
    const QString chosen = device();
    if (chosen.isEmpty())
        return -1;
    const int index = static_cast<int>(ports_.indexOf(chosen));
    return index >= 0 ? index + 1 : -1;
}

void TPortSelectDialog::entrySelected()
{
    if (syncing_)
        return;
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (!selected.isEmpty())
        field_->setText(ports_.value(list_->row(selected.first())));
}

void TPortSelectDialog::deviceEdited(const QString& text)
{
    // The list follows the typed path without writing back into the field.
    syncing_ = true;
    const int index = static_cast<int>(ports_.indexOf(text.trimmed()));
    if (index >= 0) {
        list_->setCurrentRow(index);
    } else {
        list_->clearSelection();
        list_->setCurrentRow(-1);
    }
    syncing_ = false;
}
