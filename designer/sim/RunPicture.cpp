/*
 * Draws a screen for the run window: RunPicture paints every non-null object of the kinds from
 * Lamp to Bitmap onto a fresh black image scaled by 2.25, and RedrawRunObject repaints one of them
 * onto that image later.
 */
#include "RunPicture.h"

#include "TLCDBlockObj.h"
#include "Tpageobj.h"

#include <QPainter>
#include <cmath>

namespace {

bool IsDrawnInRun(const TLCDBlockObj& object)
{
    return object.TypeCode >= TObjectKind::Lamp && object.TypeCode <= TObjectKind::Bitmap;
}

} // namespace

QImage RunPicture(const Tpageobj& screen)
{
    const double zoom = 2.25;
    QImage picture(int(std::lround(Tpageobj::PanelWidth * zoom)),
                   int(std::lround(Tpageobj::PanelHeight * zoom)), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter canvas(&picture);
    for (const auto& object : screen.Objects)
        if (object && IsDrawnInRun(*object))
            object->PaintBody(canvas);
    return picture;
}

// The body is painted over the pixels already there, with nothing cleared first; other kinds are
// left out, as in RunPicture.
void RedrawRunObject(QImage& picture, TLCDBlockObj& object)
{
    if (!IsDrawnInRun(object))
        return;
    QPainter canvas(&picture);
    object.PaintBody(canvas);
}
