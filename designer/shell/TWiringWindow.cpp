/*
 * Builds the communication chart dialog: a label that stretches a picture file from the program
 * folder, and an OK button that closes it. loadPicture reads that file by its content, shrinks it
 * to fit within 800 by 600 and sizes the window to it.
 */
#include "TWiringWindow.h"

#include "AppPaths.h"
#include "ScaleDialog.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A chart larger than this is shown smaller, keeping its proportions.
const QSize LargestPicture(800, 600);

} // namespace

TWiringWindow::TWiringWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormImageMsgBox"));
    setWindowTitle(QStringLiteral("Comm chart"));
    auto* column = new QVBoxLayout(this);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    // The label stretches its picture to its own size, and it keeps at least 320 by 200 until a
    // picture is loaded.
    picture_->setScaledContents(true);
    picture_->setMinimumSize(320, 200);
    column->addWidget(picture_, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok, 0, Qt::AlignHCenter);
    ScaleDialog(this);
}

QString TWiringWindow::picturePath()
{
    return AppPaths::resolveName(AppPaths::programFolder(), QStringLiteral("pccontrol.jpg"));
}

bool TWiringWindow::pictureExists()
{
    return QFileInfo(picturePath()).isFile();
}

bool TWiringWindow::loadPicture()
{
    // With no file there is nothing to show, which is not a failure, so the label stays empty.
    if (!pictureExists())
        return true;
    QImageReader reader(picturePath());
    // The content decides, not the name: a chart saved as PNG still shows.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    QPixmap pixmap = QPixmap::fromImage(image);
    // A 1600 by 900 chart becomes 800 by 450: the width bounds it and the proportions stay.
    if (pixmap.width() > LargestPicture.width() || pixmap.height() > LargestPicture.height())
        pixmap = pixmap.scaled(LargestPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture_->setPixmap(pixmap);
    // This minimum keeps adjustSize from making the window smaller than the chart.
    picture_->setMinimumSize(pixmap.size());
    adjustSize();
    return true;
}

bool TWiringWindow::hasPicture() const
{
    return !picture_->pixmap().isNull();
}
