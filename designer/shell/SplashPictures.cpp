/*
 * Paints Designer's own splash picture and application icon with QPainter from three fixed
 * colours, needing no image files. The splash is a bezel-coloured fill with an inset face carrying
 * a faint dot grid, a large title and a smaller subtitle, all sized from the face height. The icon
 * draws the same look as a band across a square at four sizes gathered into one QIcon.
 */
#include "SplashPictures.h"

#include <QFont>
#include <QPainter>

namespace {

const QColor Bezel(0x20, 0x24, 0x2a);
const QColor Face(0x0c, 0x10, 0x0c);
const QColor Dots(0xd8, 0xe8, 0xd0);

// The panel's glass: a dark face inside a bezel, with the dot grid faintly
// showing, as the panel looks when it is switched on.
void drawFace(QPainter& painter, const QRect& face)
{
    painter.fillRect(face, Face);
    QColor grid = Dots;
    // An alpha of 18 out of 255 keeps the grid barely visible against the face.
    grid.setAlpha(18);
    painter.setPen(grid);
    // Grid lines every 3 pixels, starting 3 in from the edge and stopping short of the far edge.
    for (int x = face.left() + 3; x < face.right(); x += 3)
        painter.drawLine(x, face.top(), x, face.bottom());
    for (int y = face.top() + 3; y < face.bottom(); y += 3)
        painter.drawLine(face.left(), y, face.right(), y);
}

} // namespace

QPixmap BuiltInSplashPicture(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Bezel);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A 10-pixel bezel on each side: a 280×120 picture gets a 260×100 face.
    const QRect face = picture.rect().adjusted(10, 10, -10, -10);
    drawFace(painter, face);

    QFont title(QStringLiteral("Monospace"));
    title.setStyleHint(QFont::TypeWriter);
    title.setBold(true);
    // For a face 100 high the title is 40 pixels, drawn in the face less its bottom third; the
    // subtitle is 16 pixels, drawn from 60 pixels down to 6 above the bottom.
    title.setPixelSize(face.height() * 2 / 5);
    painter.setFont(title);
    painter.setPen(Dots);
    painter.drawText(face.adjusted(0, 4, 0, -face.height() / 3), Qt::AlignCenter, QStringLiteral("ZD-740"));

    QFont subtitle = title;
    subtitle.setBold(false);
    subtitle.setPixelSize(face.height() / 6);
    painter.setFont(subtitle);
    painter.drawText(face.adjusted(0, face.height() * 3 / 5, 0, -6), Qt::AlignCenter,
                     QStringLiteral("Designer"));
    return picture;
}

QIcon BuiltInApplicationIcon()
{
    QIcon icon;
    for (int side : {16, 32, 48, 64}) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        // For side 32: border 4, band from y 6 and 19 high, face 24×11, font 9 pixels. At side 16
        // the face is 5 high, so the 6-pixel floor sets the font.
        const int border = side / 8;
        painter.fillRect(QRect(0, side / 5, side, side * 3 / 5), Bezel);
        const QRect face(border, side / 5 + border, side - 2 * border, side * 3 / 5 - 2 * border);
        painter.fillRect(face, Face);
        QFont font(QStringLiteral("Monospace"));
        font.setBold(true);
        font.setPixelSize(qMax(6, face.height() - 2));
        painter.setFont(font);
        painter.setPen(Dots);
        painter.drawText(face, Qt::AlignCenter, QStringLiteral("ZD"));
        // Painting is ended before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}
