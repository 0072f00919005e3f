/*
 * Tests the panel text layer: character metrics read per language from the configuration file, and
 * measuring and fitting GBK byte texts in language 1, whose characters have fixed cells. It also
 * tests the same in language 3, which is measured with a font. Texts are cut into dot records, and
 * the dots are drawn from the font files DZ_EN.LIS and DZ_CH.LIS, with a font fallback. Expected
 * cells come from raw file patterns or from the fallback painter, and each is compared at its x.
 * CharMetrics is global and is reset to the defaults where a test changes it.
 */
#include "PanelText.h"

#include "AppPaths.h"
#include "GbkCodec.h"
#include "IniFile.h"
#include "LibProgramFolder.h"
#include "PanelFonts.h"
#include "Rounding.h"
#include "TCharMetrics.h"
#include "TDotRecord.h"
#include "TextDots.h"

#include <QFile>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

QByteArray gbk(const QString& text)
{
    return GbkCodec::fromUnicode(text);
}

// The build's generated font files, in a program folder of the test's own.
class WithPanelFonts : public ::testing::Test
{
protected:
    LibProgramFolder folder;
};

QByteArray fileBytes(const char* path)
{
    QFile f(QString::fromUtf8(path));
    // A file that cannot be opened gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int countOf(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// A cell as a font file record gives it: 16 rows of one or two bytes, bit 7
// leftmost, lit dots white.
QImage patternCell(const QByteArray& pattern)
{
    // A 16-byte record is one byte per row, 8 dots wide. A 32-byte record is two, 16 dots wide.
    const int bytesPerRow = int(pattern.size()) / 16;
    QImage cell(bytesPerRow * 8, 16, QImage::Format_RGB32);
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < bytesPerRow * 8; ++x) {
            const auto bits = uchar(pattern[row * bytesPerRow + x / 8]);
            // x % 8 = 0 tests 0x80, the leftmost dot of each byte.
            cell.setPixel(x, row, (bits & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u);
        }
    return cell;
}

// A cell the fallback draws: the font in 8 x 16 cells, white on black.
QImage fontCell(const QByteArray& bytes)
{
    QImage cell(int(bytes.size()) * 8, 16, QImage::Format_RGB32);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    // The same fixed-cell call the fallback path is expected to make, in 8 x 16 cells.
    DrawFixedCellText(1, painter, Qt::black, bytes, 8, 16, 0, 0, Qt::white);
    return cell;
}

// Each cell of the text's dots, at its x, equals the expected picture.
void expectCells(const QImage& dots, const std::vector<std::pair<int, QImage>>& cells)
{
    for (const auto& [x, cell] : cells)
        EXPECT_EQ(dots.copy(x, 0, cell.width(), 16), cell) << "the cell at x = " << x;
}

} // namespace

TEST(CharMetrics, ReadFromTheLanguagesSectionWithDefaults)
{
    TempProgramFolder folder;
    IniFile ini(AppPaths::configFile());
    struct Case
    {
        const char* key;
        std::optional<int> stored; // nothing: the key is missing
        // A pointer to the TCharMetrics field that the key fills.
        int TCharMetrics::*field;
        int expected;
    };
    // A stored 0 or negative value falls back to the default, so 0 gives 8 and -5 gives 16. A
    // positive value is kept, even 1. A missing key gives the default, here 36.
    const Case cases[] = {
        {"ChrWidth_LCD", 0, &TCharMetrics::LcdCharWidth, 8},
        {"ChrHeigh_LCD", -5, &TCharMetrics::LcdCharHeight, 16},
        {"ChrW           idth_Draw", 20, &TCharMetrics::DrawCharWidth, 20}, // the blanks belong to the key
        {"ChrHeigh_Draw", std::nullopt, &TCharMetrics::DrawCharHeight, 36},
        {"ChrWidth_DrawDouble", 1, &TCharMetrics::DrawCharWidthDouble, 1},
        {"ChrHeigh_DrawDouble", 0, &TCharMetrics::DrawCharHeightDouble, 72},
        {"PackfromLib", 1, &TCharMetrics::PackFromLib, 1},
    };
    for (const Case& c : cases)
        if (c.stored)
            ini.writeInt("Font1", c.key, *c.stored);
    ini.writeInt("Font3", "ChrWidth_LCD", 6);
    // A PackfromLib of -1 is read as 0.
    ini.writeInt("Font3", "PackfromLib", -1);

    LoadCharMetrics(1);
    for (const Case& c : cases)
        EXPECT_EQ(CharMetrics().*c.field, c.expected) << c.key;
    LoadCharMetrics(3); // another language's section, with its own defaults
    EXPECT_EQ(CharMetrics().LcdCharWidth, 6);
    // Section Font3 has no drawing width, so it falls back to 18.
    EXPECT_EQ(CharMetrics().DrawCharWidth, 18);
    EXPECT_EQ(CharMetrics().PackFromLib, 0);
    LoadCharMetrics(2); // no section: every default
    EXPECT_EQ(CharMetrics().DrawCharWidth, 18);
    EXPECT_EQ(CharMetrics().LcdCharWidth, 8);
}

TEST(PanelText, MeasuringInTheBuiltInCharacterSet)
{
    CharMetrics() = TCharMetrics{};
    struct Case
    {
        QString text;
        bool doubleSize;
        TTextSize size;
    };
    // The braces hold height then width: "A" is 16 high and 8 wide. "ab" plus one Chinese
    // character is 4 bytes, so 32 wide.
    const Case cases[] = {
        {"", false, {0, 0}},       {"", true, {0, 0}},
        {"A", false, {16, 8}},     {"A", true, {32, 16}},
        {"ab文", false, {16, 32}}, // two letters and a Chinese character: 4 bytes
        {"文文", true, {32, 64}},  {QString(24, u'x'), false, {16, 192}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeasureTextSized(1, c.doubleSize, gbk(c.text)), c.size)
            << c.text.toStdString() << c.doubleSize;
    // The panel's cell width comes from the metrics.
    CharMetrics().LcdCharWidth = 6;
    // Three bytes of six dots each make a width of 18.
    EXPECT_EQ(MeasureText(1, "abc"), (TTextSize{16, 18}));
    CharMetrics() = TCharMetrics{};
}

TEST(PanelText, FittingInTheBuiltInCharacterSet)
{
    CharMetrics() = TCharMetrics{};
    const QByteArray wen = gbk("文");
    const QByteArray x = "x";
    enum Kind
    {
        To192,
        ToCells,
        Twice,
    };
    struct Case
    {
        const char* what;
        Kind kind;
        QByteArray text;
        bool doubleSize;
        int a, b; // ToCells: reserved; Twice: editor and panel width
        QByteArray expected;
    };
    // To192 stops at 192 dots without splitting a two-byte character, so 23 x plus a Chinese
    // character keeps 23. ToCells keeps 24 cells (12 when doubled) less the reserved cells. Twice
    // takes the editor's pixel width and the panel's dot width, and the tighter one wins. For
    // example, editor 150 allows 150 / 18 = 8 cells, while panel 80 allows 10 cells.
    const Case cases[] = {
        {"30 Chinese characters keep 12", To192, wen.repeated(30), false, 0, 0, wen.repeated(12)},
        {"a Chinese character across 192 goes whole", To192, x.repeated(23) + wen, false, 0, 0,
         x.repeated(23)},
        {"double size: 12 bytes", To192, x.repeated(13), true, 0, 0, x.repeated(12)},
        {"a fitting text stays", To192, x.repeated(24), false, 0, 0, x.repeated(24)},
        {"24 cells less 4 reserved", ToCells, x.repeated(30), false, 4, 0, x.repeated(20)},
        {"12 double cells", ToCells, x.repeated(30), true, 0, 0, x.repeated(12)},
        {"a Chinese character on the last cell goes whole", ToCells, x.repeated(23) + wen, false, 0, 0,
         x.repeated(23)},
        {"double: the same at cell 12", ToCells, x.repeated(11) + wen, true, 0, 0, x.repeated(11)},
        {"reserved cells may cut into a Chinese text", ToCells, wen.repeated(12), false, 3, 0,
         wen.repeated(10)},
        {"everything reserved leaves nothing", ToCells, wen, false, 24, 0, {}},
        {"panel width first", Twice, x.repeated(30), false, 150, 80, x.repeated(8)},
        {"then the editor's 18-pixel cells", Twice, x.repeated(30), false, 100, 80, x.repeated(5)},
        {"the editor's limit drops a Chinese character whole", Twice, x.repeated(7) + wen, false, 150, 80,
         x.repeated(7)},
        {"the panel's limit drops it whole", Twice, x.repeated(9) + wen, false, 1000, 80, x.repeated(9)},
        {"double-size editor cells of 36: 144 pixels are too many", Twice, wen.repeated(3), true, 143, 192,
         wen},
    };
    for (const Case& c : cases) {
        QByteArray fitted;
        switch (c.kind) {
        case To192: {
            const TFittedText f = FitTextTo192(1, c.doubleSize, c.text);
            // The size returned is the measure of the kept text.
            EXPECT_EQ(f.size, MeasureTextSized(1, c.doubleSize, f.text)) << c.what;
            fitted = f.text;
            break;
        }
        case ToCells:
            fitted = FitTextToCells(1, c.text, c.doubleSize, c.a);
            break;
        case Twice:
            fitted = FitTextTwice(1, c.doubleSize, c.text, c.a, c.b);
            break;
        }
        EXPECT_EQ(fitted, c.expected) << c.what;
    }
}

// In a font-drawn language the fitting functions measure with the font; the
// result is the longest run of whole characters from the start that fits.
TEST(PanelText, FittingInAFontDrawnLanguage)
{
    const QByteArray mixed = gbk(QStringLiteral("温度Temperature设定值").repeated(4));
    struct Case
    {
        const char* what;
        std::function<QByteArray(const QByteArray&)> fit;
        std::function<bool(const QByteArray&)> fits;
    };
    const Case cases[] = {
        {"FitTextTo192", [](const QByteArray& t) { return FitTextTo192(3, false, t).text; },
         [](const QByteArray& t) {
             // Language 3 is measured with its font, not by counting cells.
             return MeasureText(3, t).width <= 192;
         }},
        {"FitTextTo192 double", [](const QByteArray& t) { return FitTextTo192(3, true, t).text; },
         [](const QByteArray& t) {
             return MeasureText(3, t).width * 2 <= 192;
         }},
        {"FitTextToCells, 4 reserved", [](const QByteArray& t) { return FitTextToCells(3, t, false, 4); },
         [](const QByteArray& t) {
             return MeasureText(3, t).width <= 160;
         }},
        {"FitTextTwice", [](const QByteArray& t) { return FitTextTwice(3, false, t, 200, 120); },
         [](const QByteArray& t) {
             const int width = MeasureText(3, t).width;
             // The editor's width is the panel width zoomed by 2.25 and rounded.
             return width <= 120 && RoundInt(width * 2.25) <= 200;
         }},
    };
    for (const Case& c : cases) {
        const QByteArray fitted = c.fit(mixed);
        ASSERT_TRUE(mixed.startsWith(fitted)) << c.what;
        ASSERT_LT(fitted.size(), mixed.size()) << c.what;
        EXPECT_FALSE(fitted.isEmpty()) << c.what;
        // Whole characters: the cut never splits a two-byte character.
        EXPECT_EQ(GbkCodec::cutToBytes(mixed, int(fitted.size())), fitted) << c.what;
        EXPECT_TRUE(c.fits(fitted)) << c.what;
        // The next character is 2 bytes after a lead byte and 1 otherwise. Adding it must no
        // longer fit, which shows the result is the longest fitting run.
        const int next = GbkCodec::isLeadByte(uchar(mixed[fitted.size()])) ? 2 : 1;
        EXPECT_FALSE(c.fits(mixed.left(fitted.size() + next))) << c.what;
    }
}

TEST(PanelText, FontDrawnLanguagesMeasureWithTheirFont)
{
    const TTextSize size = MeasureText(3, "Hello");
    EXPECT_GT(size.width, 0);
    EXPECT_GE(size.height, 10);
    EXPECT_LT(MeasureText(3, "Hi").width, size.width);
}

TEST_F(WithPanelFonts, TextsAreCutIntoCharacterClasses)
{
    const QByteArray text = "A" + gbk("文") + QByteArray("\x81\x40", 2) + "\x90" + "x" + "\xCE";
    const auto records = CutText(text);
    ASSERT_EQ(records.size(), 5u);
    const struct
    {
        int position, cls;
        int bytes;
        bool found;
    } expected[] = {
        {1, 1, 1, true}, {2, 2, 2, true}, {4, 3, 2, false}, {6, 3, 2, false}, {8, 3, 1, false},
    };
    // "\x90" takes the next byte with it; the lone lead byte at the end is a record of its own.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(records[i].Position, expected[i].position) << i;
        EXPECT_EQ(records[i].Class, expected[i].cls) << i;
        EXPECT_EQ(records[i].Bytes.size(), expected[i].bytes) << i;
        EXPECT_EQ(records[i].Found, expected[i].found) << i;
    }
    // CutText also leaves its records in the global DotRecords.
    EXPECT_EQ(DotRecords().size(), 5u);
}

TEST_F(WithPanelFonts, TextDotsFollowTheFontFilesDotForDot)
{
    const QByteArray english = fileBytes(ZD740_BIN_DIR "/lib/DZ_EN.LIS");
    const QByteArray chinese = fileBytes(ZD740_BIN_DIR "/lib/DZ_CH.LIS");
    const auto en = [&](char c) {
        return patternCell(english.mid(uchar(c) * 16, 16));
    };
    const auto ch = [&](uchar b1, uchar b2) {
        // Records are 32 bytes each, in rows of 94 counted from lead and trail byte 0xA1.
        return patternCell(chinese.mid(((b1 - 0xA1) * 94 + (b2 - 0xA1)) * 32, 32));
    };
    // ASCII and GB2312 from the files; a GBK character outside GB2312 drawn
    // with the font in a 16 x 16 cell; a symbol Unifont draws half width in
    // its full cell.
    const QByteArray text = "A" + gbk("文") + QByteArray("\x81\x40", 2) + gbk("±Ω") + "~";
    const QImage dots = RenderTextDots(text);
    // 10 bytes at 8 dots each make 80 dots.
    ASSERT_EQ(dots.size(), QSize(10 * 8, 16));
    expectCells(dots, {{0, en('A')},
                       {8, ch(0xCE, 0xC4)},
                       {24, fontCell(QByteArray("\x81\x40", 2))},
                       {40, ch(0xA1, 0xC0)},
                       {56, ch(0xA6, 0xB8)},
                       {72, en('~')}});
    EXPECT_GT(countOf(dots.copy(40, 0, 32, 16), Qt::white), 10); // ± and Ω are lit
    EXPECT_GT(countOf(dots.copy(24, 0, 16, 16), Qt::white), 0);

    EXPECT_EQ(RenderTextDotsDouble("A").size(), QSize(16, 32));
    // A double-size cell is the single cell scaled to 16 x 32.
    EXPECT_EQ(RenderTextDotsDouble("A"), en('A').scaled(16, 32));
    QImage inverted = dots;
    InvertDots(inverted);
    // Inverting flips every dot, so the lit count becomes the remainder of 80 x 16.
    EXPECT_EQ(countOf(inverted, Qt::white), dots.width() * 16 - countOf(dots, Qt::white));
}

// Small font files of our own: the patterns they hold are used; characters
// past their end, and every character when a file is missing, are drawn
// with the font.
TEST(TextDots, FixtureFontFilesAndTheirFallback)
{
    TempProgramFolder folder;
    // The file ends after the record for 'A', which gets a lit dot stepping right row by row.
    QByteArray english(('A' + 1) * 16, '\0'); // ends after "A"
    for (int row = 0; row < 16; ++row)
        english[('A' * 16) + row] = char(0x80 >> (row % 8));
    QByteArray chinese(94 * 32, '\0'); // zone 1 only
    // The offset of the record with trail byte 0xC0 in the first row of 94.
    const int plusMinus = (0xC0 - 0xA1) * 32;
    for (int row = 0; row < 16; ++row) {
        chinese[plusMinus + row * 2] = char(row < 8 ? 0xF0 : 0x0F);
        chinese[plusMinus + row * 2 + 1] = char(row < 8 ? 0x0F : 0xF0);
    }
    const QByteArray text = "AB" + gbk("±文");
    const auto expectFound = [&](std::initializer_list<bool> found) {
        const std::vector<TDotRecord> records = CutText(text);
        ASSERT_EQ(records.size(), found.size());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(records[i].Found, found.begin()[i]) << i;
    };

    // No files at all: every character by font.
    expectFound({false, false, false, false});
    expectCells(
        RenderTextDots(text),
        {{0, fontCell("A")}, {8, fontCell("B")}, {16, fontCell(gbk("±"))}, {32, fontCell(gbk("文"))}});

    folder.write("lib/DZ_EN.LIS", english);
    folder.write("lib/DZ_CH.LIS", chinese);
    // 'A' and the first-row record are found. 'B' lies past the short English file, and the
    // Chinese character lies past the single row, so both fall back to the font.
    expectFound({true, false, true, false});
    expectCells(RenderTextDots(text), {{0, patternCell(english.mid('A' * 16, 16))},
                                       {8, fontCell("B")},
                                       {16, patternCell(chinese.mid(plusMinus, 32))},
                                       {32, fontCell(gbk("文"))}});
}

TEST(TextDots, FontDrawnTextIsCentredAndReversible)
{
    // The second argument reverses the picture. The top-left corner is black normally and white
    // reversed, at the same size.
    const QImage normal = RenderFontText(3, false, "Hello");
    EXPECT_GE(normal.height(), 16);
    EXPECT_EQ(normal.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_GT(countOf(normal, Qt::white), 0);
    const QImage reversed = RenderFontText(3, true, "Hello");
    EXPECT_EQ(reversed.size(), normal.size());
    EXPECT_EQ(reversed.pixelColor(0, 0), QColor(Qt::white));
}
