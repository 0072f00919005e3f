/*
 * Gives each tool command its button icon by name. A few commands take an icon from the
 * application style, and the rest get a 20-pixel picture painted from a table of drawing functions
 * at each call; an unknown name gets a null icon. Every drawing starts on a transparent pixmap
 * with a dark, antialiased pen 1.4 wide. Small helpers paint the pieces that several entries
 * share, such as the screen frame, a centred letter, and the alignment and layer pictures.
 */
#include "ToolIcons.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <functional>

namespace {

// The width and height of each drawn icon in pixels; every coordinate below lies in this 20 by 20
// square.
constexpr int Size = 20;
using Drawing = std::function<void(QPainter&)>;

QIcon drawn(const Drawing& draw)
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Each icon gets a fresh painter, so a colour or brush that one drawing sets never reaches the
    // next.
    p.setPen(QPen(QColor(40, 40, 40), 1.4));
    draw(p);
    return QIcon(pixmap);
}

QIcon standard(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which);
}

void label(QPainter& p, const QString& text, int pixelSize, const QColor& colour = QColor(20, 20, 120))
{
    // The size is set in pixels, so the letter's height in the 20-pixel square does not depend on
    // the screen's resolution.
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    // The text is centred in the whole square; leading spaces, as in MU_lightDtext's "   T", push
    // the visible letter to the right.
    p.drawText(QRect(0, 0, Size, Size), Qt::AlignCenter, text);
}

// A screen page: the panel's frame.
void page(QPainter& p)
{
    p.setBrush(QColor(230, 240, 255));
    // A 15 by 11 frame spanning x 2.5 to 17.5 and y 4.5 to 15.5, centred on the square's middle at
    // 10.
    p.drawRect(QRectF(2.5, 4.5, 15, 11));
}

// Boxes lined up against a bold line: the alignment pictures.
void alignment(QPainter& p, bool vertical, bool far, bool screen)
{
    // save and restore keep these turns local, so the caller's painter has its old transform
    // afterwards.
    p.save();
    // Moving by Size and turning 90 degrees maps a point (x, y) to (20 - y, x), so the bold line
    // at x 3 then runs across at y 3.
    if (vertical) {
        p.translate(Size, 0);
        p.rotate(90);
    }
    // Mirrors across the middle, with x becoming 20 - x, so the line at x 3 is drawn at x 17.
    if (far) {
        p.translate(Size, 0);
        p.scale(-1, 1);
    }
    // With screen set the line is red and 2.5 wide; otherwise it is dark and 1.6 wide.
    p.setPen(QPen(screen ? QColor(200, 0, 0) : QColor(40, 40, 40), screen ? 2.5 : 1.6));
    p.drawLine(QPointF(3, 2), QPointF(3, 18));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(120, 160, 220));
    // Two boxes of unequal length, 11 and 7, both start just past the line, so their near edges
    // line up against it.
    p.drawRect(QRectF(4.5, 4.5, 11, 4));
    p.drawRect(QRectF(4.5, 11.5, 7, 4));
    p.restore();
}

void centred(QPainter& p, bool vertical)
{
    p.save();
    if (vertical) {
        p.translate(Size, 0);
        p.rotate(90);
    }
    // A dashed red middle line at x 10; both boxes are centred on it, one from 4.5 to 15.5 and the
    // other from 6.5 to 13.5.
    p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
    p.drawLine(QPointF(10, 1), QPointF(10, 19));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(120, 160, 220));
    p.drawRect(QRectF(4.5, 4.5, 11, 4));
    p.drawRect(QRectF(6.5, 11.5, 7, 4));
    p.restore();
}

void spaced(QPainter& p, bool vertical)
{
    p.save();
    if (vertical) {
        p.translate(Size, 0);
        p.rotate(90);
    }
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(120, 160, 220));
    // Three bars 3 wide at x 2.5, 8.5 and 14.5 leave equal gaps of 3 between them.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(2.5 + i * 6, 6.5, 3, 7));
    p.restore();
}

void layers(QPainter& p, bool front)
{
    // The upper-left square is filled first and the lower-right one is drawn over it; front swaps
    // their colours.
    p.setBrush(front ? QColor(200, 200, 200) : QColor(120, 160, 220));
    p.drawRect(QRectF(2.5, 2.5, 10, 10));
    p.setBrush(front ? QColor(120, 160, 220) : QColor(200, 200, 200));
    p.drawRect(QRectF(7.5, 7.5, 10, 10));
    // Without front, the blue upper-left square is painted again over the grey one, so in both
    // pictures the blue square lies on top.
    if (!front) {
        p.setBrush(QColor(120, 160, 220));
        p.drawRect(QRectF(2.5, 2.5, 10, 10));
    }
}

const QHash<QString, Drawing>& drawings()
{
    // Built once on first use; keys are matched with their case, so a command name spelled
    // otherwise gets no picture.
    static const QHash<QString, Drawing> table = {
        {"MU_Cut",
         [](QPainter& p) {
             p.drawEllipse(QRectF(3, 13, 5, 5));
             p.drawEllipse(QRectF(12, 13, 5, 5));
             p.drawLine(QPointF(7, 13), QPointF(14, 2));
             p.drawLine(QPointF(13, 13), QPointF(6, 2));
         }},
        {"MU_COPY",
         [](QPainter& p) {
             p.setBrush(Qt::white);
             p.drawRect(QRectF(2.5, 2.5, 10, 12));
             p.drawRect(QRectF(7.5, 5.5, 10, 12));
         }},
        {"MU_PASTE",
         [](QPainter& p) {
             p.setBrush(QColor(210, 170, 110));
             p.drawRect(QRectF(3.5, 3.5, 12, 15));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(7.5, 1.5, 5, 4));
             p.drawRect(QRectF(8.5, 8.5, 9, 10));
         }},
        {"MU_NEWPAGE",
         [](QPainter& p) {
             page(p);
             label(p, "+", 14, QColor(0, 130, 0));
         }},
        {"MU_DELPABE",
         [](QPainter& p) {
             page(p);
             label(p, "-", 16, QColor(200, 0, 0));
         }},
        {"MU_COPYPABE",
         [](QPainter& p) {
             p.setBrush(Qt::white);
             p.drawRect(QRectF(1.5, 2.5, 12, 9));
             page(p);
         }},
        {"MU_SETPARAMETER",
         [](QPainter& p) {
             page(p);
             label(p, "P", 10);
         }},
        {"MU_SETWARNINGLIST",
         [](QPainter& p) {
             p.setBrush(QColor(255, 210, 0));
             // The apex is at the top centre and the base runs along y 17.5, with the black mark
             // centred over it.
             p.drawPolygon(QPolygonF({QPointF(10, 2), QPointF(18.5, 17.5), QPointF(1.5, 17.5)}));
             label(p, "!", 11, Qt::black);
         }},
        {"MU_light",
         [](QPainter& p) {
             p.setBrush(QColor(255, 220, 0));
             p.drawEllipse(QRectF(3.5, 3.5, 13, 13));
         }},
        {"MU_key",
         [](QPainter& p) {
             p.setBrush(QColor(220, 220, 220));
             p.drawRoundedRect(QRectF(2.5, 3.5, 15, 13), 3, 3);
             label(p, "F", 10);
         }},
        {"MU_TEXT",
         [](QPainter& p) {
             label(p, "A", 15);
         }},
        {"MU_DTEXT",
         [](QPainter& p) {
             label(p, "A", 13);
             p.setPen(QPen(QColor(200, 0, 0), 1.2));
             // Qt counts arc angles in sixteenths of a degree, starting at three o'clock and going
             // counter-clockwise, so this draws a three-quarter circle.
             p.drawArc(QRectF(12, 1, 6, 6), 0, 270 * 16);
         }},
        {"MU_FTEXT",
         [](QPainter& p) {
             p.drawRect(QRectF(0.5, 4.5, 19, 11));
             label(p, "123", 9);
         }},
        {"MU_RECTANGLE",
         [](QPainter& p) {
             p.setBrush(QColor(120, 160, 220));
             p.drawRect(QRectF(3.5, 10.5, 3, 7));
             p.drawRect(QRectF(8.5, 5.5, 3, 12));
             p.drawRect(QRectF(13.5, 8.5, 3, 9));
         }},
        {"MU_TENDENCY",
         [](QPainter& p) {
             p.drawLine(QPointF(2, 2), QPointF(2, 18));
             p.drawLine(QPointF(2, 18), QPointF(18, 18));
             p.setPen(QPen(QColor(200, 0, 0), 1.5));
             p.drawPolyline(QPolygonF({QPointF(3, 14), QPointF(7, 8), QPointF(11, 12), QPointF(17, 4)}));
         }},
        {"MU_BMP",
         [](QPainter& p) {
             p.setBrush(QColor(200, 230, 255));
             p.drawRect(QRectF(1.5, 3.5, 17, 13));
             p.setBrush(QColor(60, 150, 60));
             p.drawPolygon(QPolygonF(
                 {QPointF(2, 16), QPointF(8, 8), QPointF(12, 13), QPointF(15, 10), QPointF(18, 16)}));
         }},
        {"MU_lightDtext",
         [](QPainter& p) {
             p.setBrush(QColor(255, 220, 0));
             p.drawEllipse(QRectF(1.5, 6.5, 7, 7));
             label(p, "   T", 11);
         }},
        {"MU_Timetype",
         [](QPainter& p) {
             p.setBrush(Qt::white);
             p.drawEllipse(QRectF(2.5, 2.5, 15, 15));
             p.drawLine(QPointF(10, 10), QPointF(10, 5));
             p.drawLine(QPointF(10, 10), QPointF(14, 12));
         }},
        {"MU_Showbackdian",
         [](QPainter& p) {
             // With no pen only filled 2 by 2 squares show; x and y each run 3, 8, 13, 18, so the
             // grid has 16 dots.
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(40, 40, 40));
             for (int x = 3; x < Size; x += 5)
                 for (int y = 3; y < Size; y += 5)
                     p.drawRect(x, y, 2, 2);
         }},
        {"MU_BRINGTOFRONT",
         [](QPainter& p) {
             layers(p, true);
         }},
        {"MU_SENDTOBACK",
         [](QPainter& p) {
             layers(p, false);
         }},
        {"MUAlignmentLight",
         [](QPainter& p) {
             alignment(p, false, false, false);
         }},
        {"MUAlignmentRight",
         [](QPainter& p) {
             alignment(p, false, true, false);
         }},
        {"MUAlignmenttop",
         [](QPainter& p) {
             alignment(p, true, true, false);
         }},
        {"MUAlignmentbottom",
         [](QPainter& p) {
             alignment(p, true, false, false);
         }},
        {"MUAlignmentbyLight",
         [](QPainter& p) {
             alignment(p, false, false, true);
         }},
        {"MUAlignmentbyright",
         [](QPainter& p) {
             alignment(p, false, true, true);
         }},
        {"MUAlignmentbytop",
         [](QPainter& p) {
             alignment(p, true, true, true);
         }},
        {"MUAlignmentbybottom",
         [](QPainter& p) {
             alignment(p, true, false, true);
         }},
        {"MUAlignmentbtModex",
         [](QPainter& p) {
             centred(p, false);
         }},
        {"MUAlignmentbtModey",
         [](QPainter& p) {
             centred(p, true);
         }},
        {"muAlignmentbtsameX",
         [](QPainter& p) {
             spaced(p, false);
         }},
        {"muAlignmentbtsamey",
         [](QPainter& p) {
             spaced(p, true);
         }},
    };
    return table;
}

} // namespace

QIcon ToolIcon(const QString& commandName)
{
    // These are looked up before the drawn table, so a name found in both would take the standard
    // icon.
    static const QHash<QString, QStyle::StandardPixmap> standards = {
        {"MU_NEW", QStyle::SP_FileIcon},
        {"MU_OPEN", QStyle::SP_DialogOpenButton},
        {"MU_SAVE", QStyle::SP_DialogSaveButton},
        {"MU_CLOSEPRO", QStyle::SP_DialogCloseButton},
        {"MU_DLEBLOCK", QStyle::SP_TrashIcon},
        {"MU_DOWNLOAD", QStyle::SP_ArrowDown},
        {"MU_HELP_ABOUT", QStyle::SP_MessageBoxInformation},
        {"Bt_Run", QStyle::SP_MediaPlay},
        {"BtRunAsPlc", QStyle::SP_MediaSeekForward},
    };
    if (const auto it = standards.find(commandName); it != standards.end())
        return standard(*it);
    // drawings() returns the same static table on both calls, so comparing the result with its end
    // is valid.
    if (const auto it = drawings().find(commandName); it != drawings().end())
        return drawn(*it);
    return {};
}
