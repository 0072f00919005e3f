/*
 * A find dialog that stays on top of other windows. Find next emits findNext with the edit's text,
 * Cancel rejects, and the owner reports the outcome through showResult, which result() reads back.
 * Captions come from the language file through keys 742 to 746, with the Chinese built-in texts
 * used when there is no language file.
 */
#include "TFormFindtxtdlg.h"

#include "TLanguage.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* sunkenPanel(QWidget* parent)
{
    auto* panel = new QLabel(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setContentsMargins(3, 0, 3, 0);
    return panel;
}

} // namespace

TFormFindtxtdlg::TFormFindtxtdlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formfindtxtdlg"));
    // The stay-on-top flag is added to the current flags rather than replacing them.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowTitle(TLanguage::caption(742, QStringLiteral("查找")));
    setGeometry(300, 200, 360, 160);

    label_ = new QLabel(TLanguage::caption(743, QStringLiteral("查找内容")), this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("Edit1"));
    // The edit is the label's buddy, so a shortcut in the caption moves the focus to it.
    label_->setBuddy(edit_);
    findNext_ = new QPushButton(TLanguage::caption(744, QStringLiteral("查找下一个")), this);
    findNext_->setObjectName(QStringLiteral("BtnFindNext"));
    // Find next is the default button, so Enter in the edit starts a search.
    findNext_->setDefault(true);
    cancel_ = new QPushButton(TLanguage::caption(745, QStringLiteral("取消")), this);
    cancel_->setObjectName(QStringLiteral("BtnCancel"));
    statusTitle_ = sunkenPanel(this);
    statusTitle_->setText(TLanguage::caption(746, QStringLiteral("查找结果")));
    statusResult_ = sunkenPanel(this);
    statusResult_->setObjectName(QStringLiteral("StatusResult"));

    // Row 0 holds the label, the edit and Find next, and row 1 holds Cancel under Find next; only
    // the edit's column stretches.
    auto* grid = new QGridLayout;
    grid->addWidget(label_, 0, 0);
    grid->addWidget(edit_, 0, 1);
    grid->addWidget(findNext_, 0, 2);
    grid->addWidget(cancel_, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* status = new QHBoxLayout;
    status->setSpacing(2);
    status->addWidget(statusTitle_);
    // The stretch of 1 lets the result panel take the width the title leaves.
    status->addWidget(statusResult_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(status);

    // The signal carries the text as it stands at the click, and the dialog stays open.
    connect(findNext_, &QPushButton::clicked, this, [this] { emit findNext(text()); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFormFindtxtdlg::text() const
{
    return edit_->text();
}

void TFormFindtxtdlg::setText(const QString& text)
{
    edit_->setText(text);
}

void TFormFindtxtdlg::showResult(const QString& result)
{
    statusResult_->setText(result);
}

QString TFormFindtxtdlg::result() const
{
    return statusResult_->text();
}
