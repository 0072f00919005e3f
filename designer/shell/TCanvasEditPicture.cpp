#include "TCanvasEditPicture.h"

#include "DrawHelpers.h"
#include "RegularFile.h"
#include "Tpageobj.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

namespace {

// The reader format of an extension; empty for one the bitmap tool does not read.
QByteArray formatOf(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension == QLatin1String("BMP"))
        return "bmp";
    if (extension == QLatin1String("JPG") || extension == QLatin1String("JPEG"))
        return "jpeg";
    if (extension == QLatin1String("ICO"))
        return "ico";
    return {};
}

// An icon is drawn onto white, as a fresh bitmap starts: its transparent
// parts must not turn black.
QImage onWhite(const QImage& icon)
{
    QImage flat(icon.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, icon);
    return flat;
}

} // namespace

TCanvasEditPicture::Loaded TCanvasEditPicture::Load(const QString& path)
{
    const QByteArray format = formatOf(path);
    if (format.isEmpty())
        return {{}, QStringLiteral("%1: not a picture type the bitmap tool reads").arg(path), false};
    // A FIFO or a device chosen by mistake is never read (it would not end).
    if (const RegularFile::Check check = RegularFile::check(path); !check.ok())
        return {{}, check.describe(path), false};
    QImageReader reader(path, format);
    // The extension decides: a file that only pretends to be a bitmap is refused.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    const bool icon = format == "ico";
    if (image.isNull())
        return {{}, reader.errorString(), icon};
    if (icon)
        image = onWhite(image);
    return {ForPanel(image), {}, false};
}

QImage TCanvasEditPicture::ForPanel(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage part = picture.copy(0, 0, std::min(picture.width(), int(Tpageobj::PanelWidth)),
                               std::min(picture.height(), int(Tpageobj::PanelHeight)));
    ToBlackWhite(part);
    return part;
}
