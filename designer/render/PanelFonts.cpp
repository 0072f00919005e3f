/*
 * Reads fixed-size glyph records from the library folder and holds the font choices used for panel
 * text. The chosen family and LCD font are file-scope state, shared by every caller and replaced
 * only through their setters; until a setter runs, the getters build defaults. PanelFontFamily
 * feeds both LcdFont's default and FixedCellFont, so changing the family also changes fonts built
 * later. Each font built or set here has antialiasing turned off.
 */
#include "PanelFonts.h"

#include "AppPaths.h"
#include "RegularFile.h"

#include <QFile>
#include <QFontMetrics>
#include <algorithm>

namespace {

QString chosenFamily;
std::optional<QFont> chosenLcdFont;

// Returns no record when the file will not open, the seek fails or fewer than size bytes remain,
// so a short file gives no glyph rather than a partial pattern.
std::optional<QByteArray> readRecord(const QString& name, qint64 offset, qint64 size)
{
    QFile file;
    if (!RegularFile::open(file, AppPaths::libFolder() + name).ok() || !file.seek(offset))
        return std::nullopt;
    QByteArray record = file.read(size);
    if (record.size() != size)
        return std::nullopt;
    return record;
}

} // namespace

std::optional<QByteArray> LoadGlyphEn(unsigned char byte)
{
    // Each byte has its own 16-byte record at byte * 16; for example, byte 0x41 is read from
    // offset 1040.
    return readRecord(QStringLiteral("DZ_EN.LIS"), qint64(byte) * 16, 16);
}

std::optional<QByteArray> LoadGlyphCh(unsigned char b1, unsigned char b2)
{
    // Both bytes must lie in 0xA1..0xFE, 94 values each, which gives a 94 x 94 table of 32-byte
    // records; b1 0xB0 and b2 0xA2 read from (15 * 94 + 1) * 32 = 45152.
    if (b1 < 0xA1 || b1 > 0xFE || b2 < 0xA1 || b2 > 0xFE)
        return std::nullopt;
    return readRecord(QStringLiteral("DZ_CH.LIS"), (qint64(b1 - 0xA1) * 94 + (b2 - 0xA1)) * 32, 32);
}

QString PanelFontFamily()
{
    return chosenFamily.isEmpty() ? QStringLiteral("WenQuanYi Zen Hei") : chosenFamily;
}

void SetPanelFontFamily(const QString& family)
{
    chosenFamily = family;
}

QFont LcdFont()
{
    if (chosenLcdFont)
        return *chosenLcdFont;
    QFont font(PanelFontFamily());
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void SetLcdFont(const QFont& font)
{
    chosenLcdFont = font;
    // A font set from outside also has antialiasing turned off, as the default does.
    chosenLcdFont->setStyleStrategy(QFont::NoAntialias);
}

QFont FixedCellFont(int cellWidth, int cellHeight, int weight)
{
    QFont font(PanelFontFamily());
    font.setPixelSize(std::max(1, cellHeight));
    font.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    font.setStyleStrategy(QFont::NoAntialias);
    // Half-width characters take one cell; stretch the font so they do.
    const int natural = QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));
    // The stretch is a percentage: a cell 8 wide with a natural width of 10 gives 80. It is
    // clamped to Qt's 1..4000 range.
    if (natural > 0 && cellWidth > 0)
        font.setStretch(std::clamp(cellWidth * 100 / natural, 1, 4000));
    return font;
}
