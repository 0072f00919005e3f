/*
 * Renders the editor canvas as an image: a black field of the panel's size scaled by CanvasZoom,
 * optionally dotted with grid points, with a screen's objects painted over it.
 */
#include "CanvasPicture.h"

#include "Rounding.h"
#include "Tpageobj.h"

#include <QPainter>

QImage CanvasBackground(bool gridOn)
{
    QImage picture(RoundInt(Tpageobj::PanelWidth * CanvasZoom), RoundInt(Tpageobj::PanelHeight * CanvasZoom),
                   QImage::Format_RGB32);
    picture.fill(Qt::black);
    if (!gridOn)
        return picture;
    const int step = RoundInt(8 * CanvasZoom);
    QPainter canvas(&picture);
    // Points start at dot 8 and stop before the panel edge, so none sit on the border; at zoom
    // 2.25 the step is 18 pixels.
    for (int i = 1; i * 8 < Tpageobj::PanelWidth; ++i)
        for (int j = 1; j * 8 < Tpageobj::PanelHeight; ++j)
            canvas.fillRect(i * step, j * step, 2, 2, Qt::white);
    return picture;
}

QImage CanvasPicture(const Tpageobj* screen, bool gridOn)
{
    QImage picture = CanvasBackground(gridOn);
    if (screen) {
        QPainter canvas(&picture);
        screen->Paint(canvas);
    }
    return picture;
}
