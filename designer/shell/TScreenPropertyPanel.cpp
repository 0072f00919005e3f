/*
 * Shows the current screen's number, description and up and down links, and turns each user edit
 * into one undo step. LoadScreen fills the fields under loading_ and remembers the screen number.
 * Each edit finds that screen again and lets a small edit function change it. write then pushes a
 * TPropertyEditStep that holds the screen's record from before and after the edit. visit_ counts
 * loads and focus entries into the editable fields, and goes into the number each step is given.
 */
#include "TScreenPropertyPanel.h"

#include "GbkCodec.h"
#include "ScreenCommandsTexts.h"
#include "TFormScreenNumbers.h"
#include "TFormmatinLCDNEW.h"
#include "THEXSpinEdit.h"
#include "TProgramObj.h"
#include "TProjectRecords.h"
#include "TPropertyEditStep.h"
#include "TScreenPropertyTextLimit.h"
#include "Tpageobj.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QUndoStack>
#include <QVBoxLayout>

TScreenPropertyPanel::TScreenPropertyPanel(TFormmatinLCDNEW& window, QWidget* parent)
    : QWidget(parent), window_(window)
{
    setObjectName(QStringLiteral("Ptypageeditor"));
    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("GroupBoxPage"));
    number_ = new QLineEdit(group_);
    number_->setObjectName(QStringLiteral("pty_pageno"));
    number_->setReadOnly(true);
    // Only "Change" renumbers a screen: the number does not take the focus
    // and has the grey ground of a field that cannot be typed into.
    number_->setFocusPolicy(Qt::NoFocus);
    number_->setBackgroundRole(QPalette::Window);
    QPalette grey = number_->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    number_->setPalette(grey);
    description_ = new QLineEdit(group_);
    description_->setObjectName(QStringLiteral("pty_pagedescription"));
    new TScreenPropertyTextLimit(*description_);
    up_ = new THEXSpinEdit(group_);
    up_->setObjectName(QStringLiteral("pty_upno"));
    down_ = new THEXSpinEdit(group_);
    down_->setObjectName(QStringLiteral("pty_downno"));
    change_ = new QPushButton(group_);
    change_->setObjectName(QStringLiteral("pty_changeno"));

    numberLabel_ = new QLabel(group_);
    descriptionLabel_ = new QLabel(group_);
    upLabel_ = new QLabel(group_);
    downLabel_ = new QLabel(group_);
    auto* form = new QFormLayout(group_);
    // Narrow numbers, and a description wide enough for 16 Chinese characters.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    description_->setMinimumWidth(description_->fontMetrics().horizontalAdvance(QString(17, QChar(0x753B))));
    // The number with the button that changes it, on one row.
    auto* numberRow = new QWidget(group_);
    numberRow->setObjectName(QStringLiteral("PageNoRow"));
    auto* numberLine = new QHBoxLayout(numberRow);
    numberLine->setContentsMargins(0, 0, 0, 0);
    // Room for six digits plus a small margin for the frame.
    number_->setMaximumWidth(number_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    numberLine->addWidget(number_);
    numberLine->addWidget(change_);
    numberLine->addStretch(1);
    form->addRow(numberLabel_, numberRow);
    form->addRow(descriptionLabel_, description_);
    form->addRow(upLabel_, up_);
    form->addRow(downLabel_, down_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(group_);
    layout->addStretch();

    // Ranges and texts are set before the signals are connected, so this setup reaches no edit
    // handler.
    Prepare();
    applyTexts();
    connect(description_, &QLineEdit::textEdited, this, &TScreenPropertyPanel::descriptionEdited);
    connect(up_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) { linkChanged(UpField, v); });
    connect(down_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) { linkChanged(DownField, v); });
    // Renumbering is left to the window's own command.
    connect(change_, &QPushButton::clicked, this, [this] { window_.setScreenNo(); });
    // The filter counts focus entries into the three editable fields.
    for (QWidget* field :
         {static_cast<QWidget*>(description_), static_cast<QWidget*>(up_), static_cast<QWidget*>(down_)})
        field->installEventFilter(this);
}

void TScreenPropertyPanel::Prepare()
{
    // Both links share one range, from FirstLink to LastLink.
    for (THEXSpinEdit* link : {up_, down_})
        link->SetRange(TFormScreenNumbers::FirstLink, TFormScreenNumbers::LastLink);
}

void TScreenPropertyPanel::applyTexts()
{
    using T = ScreenCommandsTexts;
    group_->setTitle(T::text(170, QStringLiteral("Screen Property")));
    numberLabel_->setText(T::text(171, QStringLiteral("Screen NO.")));
    descriptionLabel_->setText(T::text(172, QStringLiteral("Screen description")));
    upLabel_->setText(T::text(173, QStringLiteral("When Up Arrow key pressed, jump to screen NO.")));
    downLabel_->setText(T::text(174, QStringLiteral("When Down Arrow key pressed, jump to screen  NO.")));
    change_->setText(T::text(175, QStringLiteral("Change")));
    number_->setToolTip(
        T::text(1262, QStringLiteral("The screen number changes only through the Change button.")));
}

void TScreenPropertyPanel::LoadScreen(const Tpageobj* screen)
{
    // A null screen leaves the previous contents and number in place.
    if (!screen)
        return;
    loading_ = true;
    // The language may have changed since the panel was made.
    applyTexts();
    screenNo_ = screen->ScreenNo;
    number_->setText(QString::number(screen->ScreenNo));
    const QString description = GbkCodec::toUnicode(screen->Description);
    // The text is set only when it differs, so reloading the same screen does not replace what is
    // in the field and move its cursor.
    if (description_->text() != description)
        description_->setText(description);
    up_->SetValue(screen->UpScreen);
    down_->SetValue(screen->DownScreen);
    // Each load starts a new visit, so a step made after it gets a new number.
    ++visit_;
    loading_ = false;
}

bool TScreenPropertyPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only counts; the event still goes on to the base class filter.
    if (event->type() == QEvent::FocusIn)
        ++visit_;
    return QWidget::eventFilter(watched, event);
}

void TScreenPropertyPanel::descriptionEdited(const QString& text)
{
    if (loading_)
        return;
    // The text is stored as GBK bytes, and a step is made only when those bytes differ from the
    // screen's.
    const QByteArray bytes = GbkCodec::fromUnicode(text);
    write(DescriptionField, descriptionLabel_->text(), [&bytes](Tpageobj& screen) {
        if (screen.Description == bytes)
            return false;
        screen.Description = bytes;
        return true;
    });
}

void TScreenPropertyPanel::linkChanged(Field field, qint64 value)
{
    if (loading_)
        return;
    THEXSpinEdit* edit = field == UpField ? up_ : down_;
    const auto link = std::int32_t(value);
    // A typed "-5" reads as 0, "no link": the field shows what is stored.
    if (edit->model().ReadText(edit->model().Text()) != value)
        edit->SetValue(value);
    // The edit function answers false when the link already holds the value, so retyping it makes
    // no step.
    write(field, (field == UpField ? upLabel_ : downLabel_)->text(), [field, link](Tpageobj& screen) {
        std::int32_t& stored = field == UpField ? screen.UpScreen : screen.DownScreen;
        if (stored == link)
            return false;
        stored = link;
        return true;
    });
}

void TScreenPropertyPanel::write(Field field, const QString& what, const std::function<bool(Tpageobj&)>& edit)
{
    TProgramObj* project = window_.project();
    // The screen is found again by the remembered number on each edit; without a project or that
    // screen, nothing is written.
    Tpageobj* screen = project ? project->FindScreen(screenNo_) : nullptr;
    if (!screen)
        return;
    QByteArray before = TProjectRecords::ScreenRecord(*screen);
    // An edit that changes nothing leaves no step and no notice.
    if (!edit(*screen))
        return;
    QByteArray after = TProjectRecords::ScreenRecord(*screen);
    TFormmatinLCDNEW* window = &window_;
    // QUndoStack::push calls the step's redo at once, with the screen already holding the after
    // record. visit_ * 4 + field gives each pair of visit and field its own number while field
    // values stay below 4; visit 3 with a field of 1 gives 13.
    window_.undoStack()->push(new TPropertyEditStep(
        *project, ScreenCommandsTexts::plain(what), std::move(before), std::move(after), screenNo_, -1,
        visit_ * 4 + field, [window](int screenNo, int) { window->projectRestored(screenNo); }));
    // The window is told afterwards that the screen editor changed something.
    window_.propertyChanged(TFormmatinLCDNEW::ScreenEditor, 1);
}
