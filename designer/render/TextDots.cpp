/*
 * Turns GBK byte text into white-on-black pictures of panel dots and draws text in fixed cells.
 * RenderTextDots gives each byte an 8-pixel column on a 16-row image. It copies the glyph pattern
 * of each record CutText finds and falls back to the font through DrawFixedCellText for the rest.
 * RenderTextDotsDouble scales that result. RenderFontText draws the text in the LCD font after
 * fitting it. InvertDots swaps pure white with black.
 */
#include "TextDots.h"

#include "GbkCodec.h"
#include "PanelFonts.h"
#include "PanelText.h"
#include "TDotRecord.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// There are 16 rows of bytesPerRow bytes each, with the most significant bit leftmost. A set bit
// becomes white and a clear bit black, so the pattern needs 16 bytes at one byte per row and 32 at
// two.
void drawPattern(QImage& image, int x, const QByteArray& pattern, int bytesPerRow)
{
    for (int row = 0; row < 16; ++row) {
        for (int b = 0; b < bytesPerRow; ++b) {
            const auto bits = static_cast<unsigned char>(pattern[row * bytesPerRow + b]);
            for (int i = 0; i < 8; ++i)
                image.setPixel(x + b * 8 + i, row, (bits & (0x80 >> i)) ? 0xFFFFFFFFu : 0xFF000000u);
        }
    }
}

// The font is stretched for the half-width characters; a full-width one
// may still come out wider than its two cells (the font's own proportions),
// and is then squeezed into them rather than cut off by the next cell.
void drawInCells(QPainter& p, const QFontMetrics& metrics, const QString& ch, const QRect& cells)
{
    // Takes the larger of the advance and the ink bounds, because a glyph can draw past its
    // advance.
    const int wide = std::max(metrics.horizontalAdvance(ch), metrics.boundingRect(ch).width());
    if (wide <= cells.width()) {
        p.drawText(cells, Qt::AlignCenter, ch);
        return;
    }
    p.save();
    p.translate(cells.left(), cells.top());
    // Only the width is scaled: cells 16 wide and a glyph 20 wide give a factor of 0.8, while the
    // height stays the same.
    p.scale(double(cells.width()) / wide, 1.0);
    p.drawText(QRect(0, 0, wide, cells.height()), Qt::AlignCenter, ch);
    p.restore();
}

} // namespace

QImage RenderTextDots(const QByteArray& text)
{
    // One 8-pixel column per byte and 16 rows; an empty text gives a width of 0 and so an image
    // with no pixels.
    QImage image(int(text.size()) * 8, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (text.isEmpty())
        return image;
    for (const TDotRecord& r : CutText(text)) {
        // Position counts bytes from 1, so a record at position 3 starts at x = 16.
        const int x = (r.Position - 1) * 8;
        if (r.Found && r.Class == 1) {
            drawPattern(image, x, r.Pattern, 1);
        } else if (r.Found && r.Class == 2) {
            drawPattern(image, x, r.Pattern, 2);
        } else {
            // A record without a pattern, or of another class, is drawn with the font in 8 x 16
            // cells, white on black, to match the patterns.
            QPainter painter(&image);
            DrawFixedCellText(1, painter, Qt::black, r.Bytes, 8, 16, x, 0, Qt::white);
        }
    }
    return image;
}

QImage RenderTextDotsDouble(const QByteArray& text)
{
    const QImage single = RenderTextDots(text);
    // FastTransformation turns each dot into a 2 x 2 block with no blending, so the image stays
    // pure black and white.
    return single.scaled(single.width() * 2, single.height() * 2, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
}

void InvertDots(QImage& bitmap)
{
    // Other formats are converted first so that each scanline can be read as 32-bit QRgb values.
    if (bitmap.format() != QImage::Format_RGB32 && bitmap.format() != QImage::Format_ARGB32)
        bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            row[x] = (row[x] & 0xFFFFFFu) == 0xFFFFFFu ? 0xFF000000u : 0xFFFFFFFFu;
    }
}

void DrawFixedCellText(int /*language*/, QPainter& canvas, const QColor& background, const QByteArray& text,
                       int cellWidth, int cellHeight, int x, int y, const QColor& foreground, int weight)
{
    // Nothing is drawn for an empty text or for a cell with no width or height.
    if (text.isEmpty() || cellWidth <= 0 || cellHeight <= 0)
        return;
    // The whole line is drawn into a scratch image filled with the background and then copied
    // once; the inner painter's scope closes before the copy.
    QImage scratch(int(text.size()) * cellWidth, cellHeight, QImage::Format_RGB32);
    scratch.fill(background);
    {
        QPainter p(&scratch);
        p.setFont(FixedCellFont(cellWidth, cellHeight, weight));
        p.setPen(foreground);
        // Each character sits in its own cells: one per byte it takes.
        const QFontMetrics metrics(p.font());
        int cell = 0;
        for (qsizetype i = 0; i < text.size();) {
            // A GBK lead byte followed by another byte takes two cells; a lead byte at the very
            // end takes one.
            const qsizetype len =
                GbkCodec::isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
            const QString ch = GbkCodec::toUnicode(text.mid(i, len));
            drawInCells(p, metrics, ch, QRect(cell * cellWidth, 0, int(len) * cellWidth, cellHeight));
            cell += int(len);
            i += len;
        }
    }
    canvas.drawImage(x, y, scratch);
}

QImage RenderFontText(int language, bool reverse, const QByteArray& text)
{
    // The text is fitted first, and the image is then sized to what is left.
    const TFittedText fitted = FitTextTo192(language, false, text);
    const QFont font = LcdFont();
    const QFontMetrics metrics(font);
    const QString unicode = GbkCodec::toUnicode(fitted.text);
    const int textHeight = metrics.height();
    const int width = std::max(1, metrics.horizontalAdvance(unicode));
    // The image is at least 16 rows tall, and a shorter font is centred: a text height of 14 is
    // drawn from y = 1.
    const int height = std::max(16, textHeight);
    QImage image(width, height, QImage::Format_RGB32);
    // With reverse, the text is black on white; otherwise it is white on black.
    image.fill(reverse ? Qt::white : Qt::black);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(reverse ? Qt::black : Qt::white);
    p.drawText(QRect(0, (height - textHeight) / 2, width, textHeight), Qt::AlignLeft | Qt::AlignTop, unicode);
    return image;
}
