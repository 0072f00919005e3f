/*
 * Builds the input box: a line edit seeded with the caller's start text and capped at MaxLength
 * characters, inside the captioned group, with OK wired to accept and Cancel to reject. The caller
 * reads text() once the dialog closes.
 */
#include "TptALMFormAdd.h"

#include "ScaleDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TptALMFormAdd::TptALMFormAdd(const Texts& texts, const QString& start, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ptALMFormAdd"));
    setWindowTitle(texts.title);
    group_ = new QGroupBox(texts.group, this);
    group_->setObjectName(QStringLiteral("GroupBox3"));
    edit_ = new QLineEdit(start, group_);
    edit_->setObjectName(QStringLiteral("Edit1"));
    edit_->setMaxLength(MaxLength);
    // Wide enough for MaxLength (24) capital M's, so a full-length entry fits without scrolling.
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QString(MaxLength, u'M')));
    // Selected so that typing replaces the start text.
    edit_->selectAll();
    auto* inGroup = new QVBoxLayout(group_);
    inGroup->addWidget(edit_);

    auto* ok = new QPushButton(texts.ok, this);
    ok->setObjectName(QStringLiteral("Button1"));
    // Enter in the line edit presses OK.
    ok->setDefault(true);
    auto* cancel = new QPushButton(texts.cancel, this);
    cancel->setObjectName(QStringLiteral("Button2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_);
    layout->addLayout(buttons);
    ScaleDialog(this);
}

QString TptALMFormAdd::text() const
{
    return edit_->text();
}
