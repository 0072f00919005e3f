// The panel fonts written at build time hold Unifont's glyphs at the places
// the panel looks them up.

#include "GbkCodec.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray unifontGlyph(const char* codePoint)
{
    QFile f(QStringLiteral("/usr/share/unifont/unifont.hex"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = QByteArray(codePoint) + ':';
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (line.startsWith(prefix))
            return QByteArray::fromHex(line.mid(prefix.size()));
    }
    return {};
}

const QByteArray english = readAll(QStringLiteral(ZD740_BIN_DIR "/lib/DZ_EN.LIS"));
const QByteArray chinese = readAll(QStringLiteral(ZD740_BIN_DIR "/lib/DZ_CH.LIS"));

QByteArray chineseGlyph(unsigned char b1, unsigned char b2)
{
    return chinese.mid(((b1 - 0xA1) * 94 + (b2 - 0xA1)) * 32, 32);
}

// An 8 x 16 Unifont glyph as the 16 x 16 cell shows it: in the middle, and
// with joining lines carried on to the cell's sides.
QByteArray centred(const QByteArray& half, bool joins)
{
    QByteArray full;
    for (const char row : half) {
        const auto bits = static_cast<unsigned char>(row);
        unsigned wide = bits << 4;
        if (joins && (bits & 0x80))
            wide |= 0xF000;
        if (joins && (bits & 0x01))
            wide |= 0x000F;
        full.append(char(wide >> 8)).append(char(wide & 0xFF));
    }
    return full;
}

} // namespace

TEST(PanelFonts, EnglishGlyphsByByteValue)
{
    ASSERT_EQ(english.size(), 256 * 16);
    EXPECT_EQ(english.mid('A' * 16, 16), unifontGlyph("0041"));
    EXPECT_EQ(english.mid('~' * 16, 16), unifontGlyph("007E"));
    EXPECT_EQ(english.mid(0x80 * 16, 16), unifontGlyph("20AC")); // the euro sign of the code page
    EXPECT_EQ(english.mid(0xB0 * 16, 16), QByteArray(16, '\0')); // a lead byte is no character
}

TEST(PanelFonts, ChineseGlyphsByZoneAndPosition)
{
    ASSERT_EQ(chinese.size(), 94 * 94 * 32);
    EXPECT_EQ(chineseGlyph(0xB0, 0xA1), unifontGlyph("554A")); // 啊, first character of zone 16
    EXPECT_EQ(chineseGlyph(0xCE, 0xC4), unifontGlyph("6587")); // 文
    EXPECT_EQ(chineseGlyph(0xA3, 0xC1), unifontGlyph("FF21")); // full-width A
    EXPECT_EQ(chineseGlyph(0xAA, 0xA1), QByteArray(32, '\0')); // zone 10 holds no characters
}

TEST(PanelFonts, HalfWidthGlyphsFillTheChineseCell)
{
    struct Case
    {
        unsigned char b1, b2;
        const char* codePoint;
        bool joins;
    };
    const Case cases[] = {
        {0xA1, 0xC0, "00B1", false}, // ±
        {0xA1, 0xE3, "00B0", false}, // °
        {0xA2, 0xFC, "216B", false}, // Roman twelve
        {0xA6, 0xB8, "03A9", false}, // Greek Omega
        {0xA7, 0xA8, "0416", false}, // Cyrillic Zhe
        {0xA8, 0xA1, "0101", false}, // pinyin a with macron
        {0xA9, 0xA6, "2502", false}, // a vertical line stays one dot thick
        {0xA9, 0xA4, "2500", true},  // a horizontal line runs from side to side
        {0xA9, 0xE0, "253C", true},  // a cross joins its neighbours
        {0xA1, 0xAA, "2015", true},  // the dash
    };
    for (const Case& c : cases) {
        const QByteArray half = unifontGlyph(c.codePoint);
        ASSERT_EQ(half.size(), 16) << c.codePoint;
        EXPECT_EQ(chineseGlyph(c.b1, c.b2), centred(half, c.joins)) << c.codePoint;
    }
    // The horizontal line: its row is lit across the whole cell.
    EXPECT_EQ(chineseGlyph(0xA9, 0xA4).mid(7 * 2, 2), QByteArray("\xFF\xFF"));
}

TEST(PanelFonts, EveryGb2312CharacterButTheSpaceHasDots)
{
    int characters = 0;
    for (int b1 = 0xA1; b1 <= 0xF7; ++b1) {
        for (int b2 = 0xA1; b2 <= 0xFE; ++b2) {
            QByteArray gbk;
            gbk.append(char(b1)).append(char(b2));
            const QString text = GbkCodec::toUnicode(gbk);
            const char32_t c = text.size() == 1 ? text[0].unicode() : 0;
            // Unassigned places decode to nothing or to the private use area.
            if (c == 0 || c == QChar::ReplacementCharacter || (c >= 0xE000 && c <= 0xF8FF))
                continue;
            ++characters;
            const bool blank = chineseGlyph(b1, b2) == QByteArray(32, '\0');
            EXPECT_EQ(blank, b1 == 0xA1 && b2 == 0xA1) << std::hex << b1 << b2;
        }
    }
    EXPECT_GT(characters, 7400); // the GB2312 set
}
