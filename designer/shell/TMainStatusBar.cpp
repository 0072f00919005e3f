/*
 * Builds a status bar of five fixed-width sunken label panels, a right-aligned language label and
 * a hidden progress bar drawn inside the first panel. setPanelText and showWarning share the
 * warning_ flag. showWarning turns panel 0 red, and the next setPanelText on panel 0 puts back the
 * plain style. progress() drives the bar by an action code. The start action and every resize
 * place the bar over panel 0 again.
 */
#include "TMainStatusBar.h"

#include <QLabel>
#include <QProgressBar>

namespace {

// One width in pixels per panel, in panels_ order; the array is sized by PanelCount, so listing
// more widths than panels fails to compile.
constexpr int PanelWidths[TMainStatusBar::PanelCount] = {300, 200, 100, 100, 50};

} // namespace

TMainStatusBar::TMainStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("BT_StatusBar"));
    setSizeGripEnabled(false);
    for (int i = 0; i < PanelCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setFixedWidth(PanelWidths[i]);
        // Plain text keeps a panel from reading a hint or result as rich-text markup.
        label->setTextFormat(Qt::PlainText);
        panels_[i] = label;
        addWidget(label);
    }
    panels_[0]->setStyleSheet(QStringLiteral("QLabel { padding-left: 5px; }"));
    // Panel 4 drops the fixed width set in the loop: it keeps 50 pixels as a minimum but may be
    // laid out wider.
    panels_[4]->setMinimumWidth(PanelWidths[4]);
    panels_[4]->setMaximumWidth(QWIDGETSIZE_MAX);

    language_ = new QLabel(this);
    language_->setObjectName(QStringLiteral("LanguagePanel"));
    language_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As a permanent widget it stays at the right end, and a temporary showMessage text does not
    // cover it.
    addPermanentWidget(language_);

    // Parented to panel 0, so its geometry is in that label's coordinates and it draws over the
    // label's text while shown.
    progress_ = new QProgressBar(panels_[0]);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setTextVisible(false);
    progress_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: blue; }"));
    progress_->hide();
}

void TMainStatusBar::setPanelText(int panel, const QString& text)
{
    // Panel 0 goes back to the plain style even when the new text equals the old one.
    if (panel == 0 && warning_) {
        warning_ = false;
        panels_[0]->setStyleSheet(QStringLiteral("QLabel { padding-left: 5px; }"));
    }
    // An index outside 0..4 is ignored, and an unchanged text skips setText.
    if (panel >= 0 && panel < PanelCount && panels_[panel]->text() != text)
        panels_[panel]->setText(text);
}

void TMainStatusBar::showWarning(const QString& text)
{
    // Only warnings are red: a hint or a result in red reads as a fault.
    if (!warning_) {
        // The style sheet is only replaced when the state flips, so repeated warnings do not
        // restyle the label.
        warning_ = true;
        panels_[0]->setStyleSheet(QStringLiteral("QLabel { color: red; padding-left: 5px; }"));
    }
    if (panels_[0]->text() != text)
        panels_[0]->setText(text);
}

QString TMainStatusBar::panelText(int panel) const
{
    // Outside 0..4 the answer is a null QString.
    return panel >= 0 && panel < PanelCount ? panels_[panel]->text() : QString();
}

void TMainStatusBar::setLanguageName(const QString& name)
{
    language_->setText(name);
}

QString TMainStatusBar::languageName() const
{
    return language_->text();
}

// Example: progress(200, 0) sets range 0..200, value 0 and shows the bar; progress(10, 2) twice
// gives 20; progress(0, 3) hides it.
void TMainStatusBar::progress(int value, int action)
{
    switch (action) {
    case 0:
        progress_->setRange(0, value);
        progress_->setValue(0);
        // Placed before showing, because panel 0 may have changed size while the bar was hidden.
        placeProgressBar();
        progress_->show();
        break;
    case 1:
        progress_->setValue(value);
        break;
    case 2:
        progress_->setValue(progress_->value() + value);
        break;
    case 3:
        progress_->hide();
        break;
    default:
        break;
    }
}

void TMainStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    placeProgressBar();
}

// panels_[0]->rect() is already in the bar's parent coordinates. Example: a 300 x 20 panel gives
// the bar (1, 2) with size 298 x 16.
void TMainStatusBar::placeProgressBar()
{
    // Over the first panel, 2 pixels inside its frame.
    progress_->setGeometry(panels_[0]->rect().adjusted(1, 2, -1, -2));
}
