/*
 * Builds the bitmap's property panel: position, a size group bounded by the panel's dimensions,
 * and a picture group with an invert button and a save button. Width, height and invert go to the
 * presenter through change. Saving reads the picture straight from the edited object and writes it
 * to a file the user chooses. showFields enables both picture buttons only while the presenter
 * holds a picture.
 */
#include "TptybmpEditor.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "IPropertyHost.h"
#include "IShellDialogs.h"
#include "THEXSpinEdit.h"
#include "TLcdBitmap.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TptybmpEditor::TptybmpEditor(IPropertyHost& host, QWidget* parent)
    : TPresenterPanel(host, TObjectKind::Bitmap, "TptybmpEditor", parent)
{
    setTitleKey(1005, "Bitmap properties");
    QGroupBox* position = makePositionGroup();
    size_ = makeGroup("GroupBoxSize");
    widthLabel_ = makeLabel("LabelWidth");
    heightLabel_ = makeLabel("LabelHeight");
    width_ = makeSpin("pty_width");
    height_ = makeSpin("pty_height");
    // Width and height run from the presenter's minimum up to the full panel width and height.
    setSpinRange(width_, TptybmpPresenter::MinimumSize, TLCDBlockObj::PanelWidth);
    setSpinRange(height_, TptybmpPresenter::MinimumSize, TLCDBlockObj::PanelHeight);
    auto* form = new QFormLayout(size_);
    form->addRow(widthLabel_, width_);
    form->addRow(heightLabel_, height_);

    picture_ = makeGroup("GroupBoxPicture");
    invert_ = new QPushButton(picture_);
    invert_->setObjectName(QStringLiteral("pty_invert"));
    save_ = new QPushButton(picture_);
    save_->setObjectName(QStringLiteral("pty_save"));
    auto* column = new QVBoxLayout(picture_);
    column->addWidget(invert_);
    column->addWidget(save_);
    layOutGroups({position, size_, picture_});
    applyTexts();

    connectPosition();
    onValue(width_, WidthField, widthLabel_, [this](qint64 v) { presenter_.SetWidth(v); });
    onValue(height_, HeightField, heightLabel_, [this](qint64 v) { presenter_.SetHeight(v); });
    connect(invert_, &QPushButton::clicked, this, [this] {
        // Every click is a step of its own.
        change(-1, invert_->text(), [this] { presenter_.Invert(); });
    });
    connect(save_, &QPushButton::clicked, this, [this] { savePicture(); });
}

void TptybmpEditor::applyTexts()
{
    applyPositionTexts();
    size_->setTitle(caption(1045, "Size"));
    widthLabel_->setText(caption(1046, "Width"));
    heightLabel_->setText(caption(1047, "Height"));
    picture_->setTitle(caption(1075, "Picture"));
    invert_->setText(caption(1060, "Invert picture"));
    save_->setText(caption(1061, "Save picture..."));
}

bool TptybmpEditor::savePicture()
{
    // The picture comes from the edited object, not from the presenter. A missing object, one of
    // another type, or a null picture returns false without any dialog.
    const auto* bitmap = dynamic_cast<const TLcdBitmap*>(editedObject());
    if (!bitmap || bitmap->Picture.isNull())
        return false;
    const QString filter = caption(1071, "Bitmap files") + QStringLiteral(" (*.bmp)");
    const QString path = host().dialogs().saveFileName(
        host().dialogParent(), filter, AppPaths::projectsFolder(), QString(), QStringLiteral("bmp"));
    // An empty path ends the save with false and no message.
    if (path.isEmpty())
        return false;
    QString error;
    // The whole picture byte array is written in one call, and on failure error is filled and
    // shown in an error box titled with the save button's caption.
    if (!WriteFileAtomically(path, bitmap->PictureBytes(), &error)) {
        host().dialogs().message(host().dialogParent(), IShellDialogs::Icon::Error, save_->text(), error);
        return false;
    }
    return true;
}

void TptybmpEditor::showFields()
{
    showValue(x_, presenter_.x());
    showValue(y_, presenter_.y());
    showValue(width_, presenter_.width());
    showValue(height_, presenter_.height());
    // Invert and save need a picture, so both follow whether the presenter's picture is null.
    const bool hasPicture = !presenter_.picture().isNull();
    invert_->setEnabled(hasPicture);
    save_->setEnabled(hasPicture);
}
