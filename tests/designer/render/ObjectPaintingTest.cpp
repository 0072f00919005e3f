/*
 * Paints each kind of panel object onto the fixture's black canvas and checks the result by
 * colour: pixel counts, bounding boxes, red patches and whole glyph strips. Paint draws the editor
 * view with its selection marks. PaintBody draws only the body, using live values from
 * CanvasPainter while simulating. Positions are panel dots zoomed by 2.25 into pixels, so dot 40
 * lands on pixel 90 and the 432 x 144 canvas holds 192 x 64 dots. CharMetrics and the painter's
 * live values are shared state. The tests that change them set them back, except for the picture
 * library, which one test unloads.
 */
#include "DigitObjectPainting.h"
#include "GbkCodec.h"
#include "GraphPainting.h"
#include "RenderTestSupport.h"
#include "Rounding.h"
#include "TCanvasPainter.h"
#include "TLcdBZTU.h"
#include "TLcdBitmap.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TLcdLightDtext.h"
#include "TLcdText.h"
#include "TLcdTimepiece.h"
#include "TPictureLibrary.h"
#include "TextDots.h"
#include "Tlcdqushitu.h"

#include <gtest/gtest.h>

namespace {

// Blue is the selection frame. Red is the selection handles, the bar fill and the trend line.
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

// Full editor painting, starting from a fresh black canvas.
QImage painted(TLCDBlockObj& object)
{
    QImage canvas = blackCanvas();
    QPainter p(&canvas);
    object.Paint(p);
    return canvas;
}

// Takes a canvas, so a second paint can go over the first. This checks that a repaint clears what
// an earlier value drew.
QImage paintedBody(TLCDBlockObj& object, QImage canvas = blackCanvas())
{
    QPainter p(&canvas);
    object.PaintBody(p);
    return canvas;
}

QRect pixelRectOf(const TLCDBlockObj& object)
{
    const TRect r = object.PixelRect();
    // TRect gives edges. The QRect here is built from the left, top, width and height.
    return {r.Left, r.Top, r.Width(), r.Height()};
}

// The digit glyphs of a text side by side, their transparent colour black:
// what a register or time display must show on the black canvas.
QImage glyphStrip(const QByteArray& text, bool doubleSize)
{
    // One digit glyph is 18 x 36 pixels, or 36 x 72 when doubled. For example, "12345" gives a 90
    // x 36 strip.
    const int w = doubleSize ? 36 : 18, h = doubleSize ? 72 : 36;
    QImage strip(int(text.size()) * w, h, QImage::Format_RGB32);
    strip.fill(Qt::black);
    for (int i = 0; i < text.size(); ++i) {
        const QImage glyph =
            TPictureLibrary::instance().DigitGlyph(doubleSize, false, DigitGlyphNumber(text[i]));
        // Glyph pixels of the transparent colour are skipped, so the canvas black shows through
        // them.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (glyph.pixelColor(x, y) != QColor(0, 128, 128))
                    strip.setPixelColor(i * w + x, y, glyph.pixelColor(x, y));
    }
    return strip;
}

// Builds an object on the fixture's context and places it at a dot position.
template <typename T> std::unique_ptr<T> made(const TObjectContext& context, int x, int y)
{
    auto object = std::make_unique<T>(context);
    object->MoveTo(x, y);
    return object;
}

} // namespace

using ObjectPainting = WithRenderer;

TEST_F(ObjectPainting, SelectionMarksFrameTheObjectWithFourOrEightHandles)
{
    struct Case
    {
        std::unique_ptr<TLCDBlockObj> object;
        int handles;
    };
    // The bar graph, the trend chart and the bitmap get eight handles. Every other kind gets four.
    Case cases[] = {
        {made<TLcdBZTU>(context(), 40, 8), 8},        {made<Tlcdqushitu>(context(), 30, 8), 8},
        {made<TLcdBitmap>(context(), 40, 20), 8},     {made<TLcdText>(context(), 40, 20), 4},
        {made<TLcdLight>(context(), 40, 20), 4},      {made<TLcdKey>(context(), 40, 20), 4},
        {made<TLcdFText>(context(), 40, 20), 4},      {made<TLcdTimepiece>(context(), 10, 20), 4},
        {made<TLcdLightDtext>(context(), 40, 20), 4}, {made<TLcdDText>(context(), 40, 20), 4},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.object->TypeCode);
        // Unselected, no frame is drawn.
        EXPECT_EQ(countOf(painted(*c.object), Blue), 0);
        c.object->Selected = true;
        const QImage canvas = painted(*c.object);
        EXPECT_EQ(patchesOf(canvas, Red), c.handles);
        // The frame runs from (left, top) to (right, bottom + 1), inside.
        const TRect r = c.object->PixelRect();
        // The probes sit a quarter of the way along an edge.
        const int quarter = r.Left + r.Width() / 4;
        EXPECT_TRUE(isColour(canvas, quarter, r.Top, Blue));
        EXPECT_TRUE(isColour(canvas, quarter, r.Bottom, Blue));
        EXPECT_TRUE(isColour(canvas, r.Right - 1, r.Top + r.Height() / 4, Blue));
        EXPECT_FALSE(isColour(canvas, quarter, r.Bottom + 1, Blue));
    }
}

TEST_F(ObjectPainting, RegisterDigitsAreGlyphsOfEighteenByThirtySixPixels)
{
    struct Case
    {
        bool doubleSize;
        int plcCode;
        QByteArray shown;
        QSize dots;
    };
    const Case cases[] = {
        {false, 0, "12345", {40, 16}},
        {true, 0, "12345", {80, 32}},
        // A clock register of the function-block models shows the time pattern.
        {false, 26, "HH:MM:SS", {64, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.constData());
        TLcdFText reg(context(c.plcCode));
        // With units off, the width is digits only: 5 x 8 = 40 dots, doubled 80 x 32. The time
        // pattern takes 8 characters, so 64 dots.
        reg.HasUnits = false;
        reg.DoubleSize = c.doubleSize;
        reg.Addr2 = 0;
        reg.AddrType = 0;
        reg.RefreshPlaceholder();
        // Dot (8, 4) is pixel (18, 9) at 2.25, which is where the strip is compared.
        reg.MoveTo(8, 4);
        const QImage canvas = painted(reg);
        EXPECT_EQ(QSize(reg.Width, reg.Height), c.dots);
        const QImage strip = glyphStrip(c.shown, c.doubleSize);
        EXPECT_EQ(canvas.copy(QRect(QPoint(18, 9), strip.size())), strip);
        EXPECT_EQ(strip.width(), (c.doubleSize ? 36 : 18) * int(c.shown.size()));
        // Nothing outside the strip.
        EXPECT_TRUE(QRect(QPoint(18, 9), strip.size()).contains(boundsOf(canvas, Qt::white)));
    }
}

TEST_F(ObjectPainting, RegisterPlaceholderOrTimePattern)
{
    struct Case
    {
        int plcCode, addr2, addrType;
        bool timePattern;
    };
    // PLC codes 26 and 27 show the time pattern only with Addr2 0 and AddrType 4 or 0, as the
    // cases give. Addr2 1, AddrType 5 and code 25 each show the placeholder.
    for (const Case& c : {Case{26, 0, 4, true}, Case{27, 0, 0, true}, Case{26, 1, 0, false},
                          Case{27, 0, 5, false}, Case{25, 0, 0, false}}) {
        TLcdFText reg(context(c.plcCode));
        reg.Addr2 = c.addr2;
        reg.AddrType = c.addrType;
        EXPECT_EQ(RegisterEditorText(reg) == "HH:MM:SS", c.timePattern) << c.plcCode << " " << c.addr2;
    }
}

TEST_F(ObjectPainting, RegisterUnitsWidenItAndStayOnThePanel)
{
    TLcdFText reg(context());
    reg.HasUnits = true;
    reg.UnitTexts = {"m", "s", "1/100s"};
    reg.MoveTo(150, 20);
    const QImage canvas = painted(reg);
    // 5 digits (40 dots) and the widest unit text (6 x 8 dots).
    EXPECT_EQ(reg.Width, 40 + 48);
    // Placed at 150, a width of 88 would reach 238, past the 192-dot panel. X is pulled back to
    // 104.
    EXPECT_EQ(reg.X, 192 - reg.Width);
    // The unit text shows the first unit just right of the digits.
    const std::unique_ptr<TLcdDText> units = MakeRegisterUnits(reg);
    // The unit text starts after the five 8-dot digit cells.
    EXPECT_EQ(units->X, reg.X + 40);
    EXPECT_EQ(units->Text, QByteArray("m"));
    // The third unit's state answers to value 3.
    EXPECT_EQ(units->States[2].ValueText, QByteArray("3"));
    const QRect unitPixels = pixelRectOf(*units);
    EXPECT_GT(countOf(canvas.copy(unitPixels), Qt::white), 0);
    // One 8-dot cell of "m" covers 18 pixels, so its last column is at left + 17.
    EXPECT_LE(boundsOf(canvas, Qt::white).right(), unitPixels.left() + 17); // one cell of "m"
}

TEST_F(ObjectPainting, RegisterLiveValuesAndStaleDigits)
{
    struct Case
    {
        int format, decimals;
        std::int64_t value;
        const char* text;
    };
    // Format 0 is decimal with a point set by Decimals, and trailing zeros are dropped: 100 with 2
    // decimals gives "1". Format 2 takes a sign: -5 with 1 decimal gives "-0.5". Format 1 is hex
    // padded to two digits and ignores the decimals: 4660 gives "1234". A 32-bit maximum prints in
    // full.
    const Case cases[] = {
        {0, 0, 12345, "12345"}, {0, 2, 12345, "123.45"},
        {0, 2, 100, "1"},       {2, 1, -5, "-0.5"},
        {1, 0, 255, "FF"},      {1, 0, 5, "05"},
        {1, 3, 4660, "1234"},   {0, 0, 4294967295, "4294967295"},
    };
    for (const Case& c : cases) {
        TLcdFText reg(context());
        reg.DataFormat = c.format;
        reg.Decimals = c.decimals;
        EXPECT_EQ(RegisterValueText(reg, c.value), QByteArray(c.text)) << c.text;
    }

    TLcdFText reg(context());
    reg.HasUnits = false;
    reg.Decimals = 2;
    reg.MoveTo(8, 4);
    // Only a simulating object paints live values in PaintBody.
    reg.Simulating = true;
    TCanvasPainter& painter = CanvasPainter();
    painter.SetLiveValue(reg, 12345);
    QImage canvas = paintedBody(reg);
    // 108 pixels are six 18-pixel cells, enough for "123.45".
    EXPECT_EQ(canvas.copy(18, 9, 108, 36), glyphStrip("123.45", false));
    // A shorter value clears the two cells the longer one used.
    painter.SetLiveValue(reg, 7);
    // Painting over the old canvas shows whether the two leftover cells are blanked.
    canvas = paintedBody(reg, canvas);
    EXPECT_EQ(canvas.copy(18, 9, 108, 36), glyphStrip("0.07  ", false));
    painter.ClearLiveState();
    // With no live state, the body shows "0" in its first cell.
    EXPECT_EQ(paintedBody(reg).copy(18, 9, 18, 36), glyphStrip("0", false));
}

TEST_F(ObjectPainting, BarGraphFillFollowsTheValueBetweenTheScales)
{
    TLcdBZTU bar(context());
    bar.FullScale = 100;
    bar.ZeroScale = 0;
    // Dot (40, 8) zoomed by 2.25 is pixel (90, 18).
    bar.MoveTo(40, 8); // pixels (90, 18)
    // The default 48-dot height is 108 pixels, the full fill length.
    ASSERT_EQ(bar.Height, 48);
    struct Case
    {
        std::int64_t value;
        int length;
    };
    for (const Case& c :
         {Case{50, 54}, Case{0, 0}, Case{-5, 0}, Case{100, 108}, Case{150, 108}, Case{25, 27}})
        EXPECT_EQ(BarFillLength(bar, c.value), c.length) << c.value;
    // Equal scales: empty below, full from the scale up, never a division by zero.
    bar.ZeroScale = 100;
    EXPECT_EQ(BarFillLength(bar, 99), 0);
    EXPECT_EQ(BarFillLength(bar, 100), 108);
    bar.ZeroScale = 0;

    // The red rectangle of each direction, for the value 50 (54 pixels).
    struct Fill
    {
        int direction;
        QSize dots;
        QRect red; // edges inclusive
    };
    // Direction 0 grows up from the bottom, 1 down from the top, 2 right from the left and 3 left
    // from the right. The horizontal ones swap width and height.
    const Fill fills[] = {
        {0, {16, 48}, QRect(QPoint(93, 73), QPoint(124, 124))},
        {1, {16, 48}, QRect(QPoint(93, 19), QPoint(124, 70))},
        {2, {48, 16}, QRect(QPoint(91, 19), QPoint(142, 50))},
        {3, {48, 16}, QRect(QPoint(145, 19), QPoint(196, 50))},
    };
    for (const Fill& f : fills) {
        SCOPED_TRACE(f.direction);
        bar.Direction = f.direction;
        bar.Width = f.dots.width();
        bar.Height = f.dots.height();
        CanvasPainter().SetLiveValue(bar, 50);
        QImage canvas = paintedBody(bar);
        EXPECT_EQ(boundsOf(canvas, Red), f.red);
        // A count equal to the area proves the red rectangle is solid.
        EXPECT_EQ(countOf(canvas, Red), f.red.width() * f.red.height());
        // The outline is there too, and a falling value leaves no old fill.
        EXPECT_GT(countOf(canvas, Qt::white), 0);
        CanvasPainter().SetLiveValue(bar, -1);
        // -1 gives a fill length of 0. Painting over the old canvas must remove all the red.
        EXPECT_EQ(countOf(paintedBody(bar, canvas), Red), 0);
        // The editor shows the outline only.
        EXPECT_EQ(countOf(painted(bar), Red), 0);
    }
}

// The ticks sit where the panel has them, each one panel dot across the
// scale (2.25 pixels at 100%: two or three pixels by the dot grid).
TEST_F(ObjectPainting, BarGraphTicksAreOnePanelDotAcross)
{
    struct Case
    {
        int direction, x, y, width, height;
    };
    const Case cases[] = {{0, 40, 8, 16, 48}, {1, 41, 3, 16, 61}, {2, 20, 30, 64, 16}, {3, 7, 9, 150, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        TLcdBZTU bar(context());
        bar.Direction = c.direction;
        bar.Width = c.width;
        bar.Height = c.height;
        bar.MoveTo(c.x, c.y);
        const QImage canvas = painted(bar);
        const QRect r = pixelRectOf(bar);
        const bool horizontal = c.direction >= 2;
        // The ticks sit at the first three quarters of the length. For direction 0 that is q = 12
        // dots from y = 8, which puts tick 1 on dot 20.
        const int q = (horizontal ? c.width : c.height) / 4;
        for (int tick = 1; tick <= 3; ++tick) {
            SCOPED_TRACE(tick);
            // The tick's dot on the panel, and the pixels it covers.
            const int dot = (horizontal ? c.x : c.y) + tick * q;
            // Dot 20 covers pixels RoundInt(45) = 45 up to RoundInt(47.25) = 47, so two pixels.
            // The bounds allow two or three.
            const int from = RoundInt(dot * bar.Zoom), to = RoundInt((dot + 1) * bar.Zoom);
            ASSERT_GE(to - from, 2);
            ASSERT_LE(to - from, 3);
            // Beside the scale line, where the fill never reaches.
            const auto at = [&](int along) {
                // The probe is one pixel in from the scale's side.
                return horizontal ? isColour(canvas, along, r.bottom() - 1, Qt::white)
                                  : isColour(canvas, r.left() + 1, along, Qt::white);
            };
            EXPECT_FALSE(at(from - 1));
            for (int p = from; p < to; ++p)
                EXPECT_TRUE(at(p)) << p;
            EXPECT_FALSE(at(to));
        }
    }
}

TEST_F(ObjectPainting, BarGraphScaleInTheEditorIsTheDotLayoutPixelByPixel)
{
    TLcdBZTU bar(context());
    bar.MoveTo(40, 8);
    const QImage canvas = painted(bar);
    const QRect r = pixelRectOf(bar);
    EXPECT_TRUE(isColour(canvas, r.left() + 2, r.top() + 50, Qt::white));         // the scale line
    EXPECT_TRUE(isColour(canvas, r.right(), r.top() + 50, Qt::white));            // the right edge
    // At 50 pixels down, the probes pass under the scale line and the fill's gap.
    EXPECT_TRUE(isColour(canvas, r.left(), r.top() + r.height() / 2, Qt::white)); // the middle tick
    EXPECT_FALSE(isColour(canvas, r.left(), r.top() + 50, Qt::white));            // no left edge
    EXPECT_FALSE(isColour(canvas, r.left() + 3, r.top() + 50, Qt::white));        // room for the fill
}

TEST_F(ObjectPainting, TrendChartAxesAndSamples)
{
    Tlcdqushitu trend(context());
    trend.MoveTo(20, 8);
    QImage canvas = blackCanvas();
    // A gray background shows which pixels the chart paints. None may stay gray inside its
    // rectangle.
    canvas.fill(Qt::gray);
    {
        QPainter p(&canvas);
        trend.Paint(p);
    }
    const QRect r = pixelRectOf(trend);
    // The chart's rectangle is black, the axes white two pixels across.
    EXPECT_EQ(countOf(canvas.copy(r), Qt::gray), 0);
    // Dot 2 zoomed is 4.5, floored to pixel 4. Dot 45 zoomed is 101.25, floored to 101.
    const int axisX = r.left() + 4, axisY = r.top() + 101; // dots 2 and 45 zoomed
    for (int dx : {0, 1})
        EXPECT_TRUE(isColour(canvas, axisX + dx, r.top() + 40, Qt::white)) << dx;
    for (int dy : {0, 1})
        EXPECT_TRUE(isColour(canvas, r.left() + 100, axisY + dy, Qt::white)) << dy;
    EXPECT_FALSE(isColour(canvas, r.left() + 100, axisY + 2, Qt::white));
    EXPECT_EQ(countOf(canvas, Red), 0);

    // Samples span 0 to 65535. The red polyline must stay between the axes.
    trend.SampleValues = {0, 65535, 30000, 65535};
    canvas = paintedBody(trend);
    const QRect line = boundsOf(canvas, Red);
    ASSERT_FALSE(line.isNull());
    EXPECT_TRUE(r.contains(line));
    EXPECT_GT(line.left(), axisX + 1); // right of the value axis
    EXPECT_LT(line.bottom(), axisY);   // above the time axis
}

TEST_F(ObjectPainting, MessageDisplayWithBlankCaptionsShowsOnOff)
{
    TLcdLightDtext message(context());
    message.UseWinFont = false;
    message.OnCaption = "  ";
    message.OffCaption = "";
    message.MoveTo(10, 10);
    // Blank captions are replaced by "ON" and "OFF". The first paint shows both as "ON/OFF": 6
    // bytes x 8 = 48 dots.
    painted(message);
    EXPECT_EQ(message.Text, QByteArray("ON/OFF"));
    EXPECT_EQ(message.OnCaption, QByteArray("ON"));
    EXPECT_EQ(message.OffCaption, QByteArray("OFF"));
    EXPECT_EQ(QSize(message.Width, message.Height), QSize(48, 16)); // room for "ON/OFF"
    // The next paint shows only "OFF", so the width shrinks to 3 x 8 = 24.
    painted(message);
    EXPECT_EQ(message.Text, QByteArray("OFF"));
    EXPECT_EQ(QSize(message.Width, message.Height), QSize(24, 16));

    // Captions are cut to the panel and stored so.
    message.OffCaption = QByteArray(30, 'x');
    painted(message);
    EXPECT_EQ(message.OffCaption, QByteArray(24, 'x'));
    EXPECT_EQ(message.Width, 192);
    // At 192 dots wide, the object is pulled to X = 0.
    EXPECT_EQ(message.X, 0);
}

TEST_F(ObjectPainting, TimeDisplayShowsCharCountCharacters)
{
    struct Case
    {
        QByteArray text;
        int count;
        QByteArray shown;
    };
    // The shown text is the last CharCount characters of the format, padded on the left with
    // blanks. A count of 0 or less shows nothing, and a huge count is capped at 24 characters,
    // giving 22 blanks and "MM".
    const Case cases[] = {
        {"HHH-MM-SS", 6, "-MM-SS"},
        {"MM", 6, "    MM"},
        {"SS", 2, "SS"},
        {"MS", 0, ""},
        {"HHH-MM", -3, ""},
        {"MM", 1 << 30, QByteArray(22, ' ') + "MM"},
    };
    for (const Case& c : cases) {
        TLcdTimepiece time(context());
        time.Text = c.text;
        time.CharCount = c.count;
        EXPECT_EQ(TimeDisplayText(time), c.shown) << c.text.constData() << " " << c.count;
    }

    TLcdTimepiece time(context());
    // Format 2 sets the text "HHH-MM-SS". A count of 6 makes 6 x 8 = 48 dots.
    time.SetTimeFormat(2);
    time.SetCharCount(6);
    time.MoveTo(4, 4);
    const QImage canvas = painted(time);
    EXPECT_EQ(QSize(time.Width, time.Height), QSize(48, 16));
    EXPECT_EQ(time.Text, QByteArray("HHH-MM-SS")); // the format text stays
    // Dot (4, 4) is pixel (9, 9). 108 pixels are six glyph cells.
    EXPECT_EQ(canvas.copy(9, 9, 108, 36), glyphStrip("-MM-SS", false));
}

TEST_F(ObjectPainting, StaticTextInThePanelCharactersIsEightDotsPerByte)
{
    struct Case
    {
        QByteArray text;
        bool doubleSize;
        QSize dots;
    };
    // Width is 8 dots per byte, doubled for double size, with the text cut to the 192-dot panel.
    // The GBK text here is 7 bytes, so 56 dots. An empty text still gets 2 dots of width.
    const Case cases[] = {
        {"ABC", false, {24, 16}},
        {GbkCodec::fromUnicode(QStringLiteral("运行 ok")), false, {56, 16}},
        {"ABC", true, {48, 32}},
        {QByteArray(30, 'x'), false, {192, 16}}, // cut to 24 bytes
        {QByteArray(15, 'x'), true, {192, 32}},  // cut to 12 bytes
        {"", false, {2, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.constData());
        TLcdText text(context());
        text.DoubleSize = c.doubleSize;
        text.Text = c.text;
        text.MoveTo(0, 0);
        const QImage canvas = painted(text);
        EXPECT_EQ(QSize(text.Width, text.Height), c.dots);
        const QRect ink = boundsOf(canvas, Qt::white);
        EXPECT_EQ(ink.isNull(), c.text.isEmpty());
        EXPECT_TRUE(pixelRectOf(text).contains(ink) || ink.isNull());
        // The model's own sizing agrees with what the painter drew.
        if (!c.text.isEmpty() && c.text.size() <= (c.doubleSize ? 12 : 24)) {
            EXPECT_EQ(text.MeasureText(c.text).Width, c.dots.width());
        }
    }

    // Reversed: black characters on a white rectangle.
    TLcdText reversed(context());
    reversed.Text = "HI";
    reversed.Reverse = true;
    reversed.MoveTo(10, 10);
    const QImage canvas = painted(reversed);
    // The white box is exactly the object's pixel rectangle, with the characters in black inside
    // it.
    EXPECT_EQ(boundsOf(canvas, Qt::white), pixelRectOf(reversed));
    EXPECT_GT(countOf(canvas.copy(pixelRectOf(reversed)), Qt::black), 0);
}

// Reversed, a text is a light box of exactly the object's size, whatever
// the language, the style, the position (odd dots round differently) or the
// editor's cell size in the options file; the characters lie inside it.
TEST_F(ObjectPainting, ReversedTextIsALightBoxOfTheObjectsSize)
{
    struct Case
    {
        const char* name;
        int language;
        QString text;
        bool doubleSize;
        int x;
        TCharMetrics metrics;
        bool winFont;
    };
    // Replaces the 18/36-pixel editor cells with 20/40.
    TCharMetrics wideCells; // the editor's cells wider than the panel's dots at 100%
    wideCells.DrawCharWidth = 20;
    wideCells.DrawCharWidthDouble = 40;
    TCharMetrics narrowPanel; // six dots a byte on the panel
    narrowPanel.LcdCharWidth = 6;
    const Case cases[] = {
        {"Chinese", 1, QStringLiteral("反向文本"), false, 1, {}, false},
        {"Chinese and ASCII, double", 1, QStringLiteral("中文ab"), true, 3, {}, false},
        {"ASCII", 1, QStringLiteral("Reverse"), false, 7, {}, false},
        {"editor cells wider than the dots", 1, QStringLiteral("反向文本"), false, 1, wideCells, false},
        {"double, editor cells wider", 1, QStringLiteral("画面"), true, 5, wideCells, false},
        {"panel cells of six dots", 1, QStringLiteral("反向AB"), false, 9, narrowPanel, false},
        {"English interface", 3, QStringLiteral("反向文本"), false, 1, {}, false},
        {"English interface, double", 3, QStringLiteral("Reverse"), true, 3, {}, false},
        {"Windows font", 1, QStringLiteral("反向 Font"), false, 5, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CharMetrics is global. Each case sets it, and the end of the test restores the defaults.
        CharMetrics() = c.metrics;
        TLcdText text(context(0, c.language));
        text.Text = GbkCodec::fromUnicode(c.text);
        text.DoubleSize = c.doubleSize;
        text.Reverse = true;
        text.UseWinFont = c.winFont;
        text.Font.Name = "DejaVu Sans";
        text.Font.Size = 9;
        text.MoveTo(c.x, 20);
        const QImage canvas = painted(text);
        const QRect box = pixelRectOf(text);
        EXPECT_EQ(boundsOf(canvas, Qt::white), box);
        EXPECT_EQ(countOf(canvas.copy(box), Qt::white) + countOf(canvas.copy(box), Qt::black),
                  box.width() * box.height());
        EXPECT_GT(countOf(canvas.copy(box), Qt::black), 0);
        // Only built-in characters in language 1 have a width fixed by the panel cells.
        if (c.language == 1 && !c.winFont) {
            const int scale = c.doubleSize ? 2 : 1;
            // Width is bytes x LcdCharWidth x scale. For example, four Chinese characters are 8
            // bytes, giving 64 dots, or 48 with six-dot cells.
            EXPECT_EQ(text.Width, int(text.Text.size()) * c.metrics.LcdCharWidth * scale);
            EXPECT_EQ(text.Height, c.metrics.LcdCharHeight * scale);
            // The last character ends inside the box: its right column is light.
            EXPECT_EQ(countOf(canvas.copy(box.right(), box.top(), 1, box.height()), Qt::white), box.height());
        }
    }
    CharMetrics() = TCharMetrics{};
}

// Characters are drawn each in their own cells: a full-width one never
// reaches into the next cell, however narrow the cells are for the font.
TEST_F(ObjectPainting, FixedCellCharactersStayInTheirCells)
{
    const QByteArray text = GbkCodec::fromUnicode(QStringLiteral("中W "));
    // Some cells are narrower than the font's natural glyphs, such as 6 x 36.
    for (const QSize cell : {QSize(18, 36), QSize(8, 16), QSize(6, 36), QSize(12, 16)}) {
        SCOPED_TRACE(cell.width());
        QImage canvas(cell.width() * int(text.size()), cell.height(), QImage::Format_RGB32);
        QPainter p(&canvas);
        DrawFixedCellText(1, p, Qt::black, text, cell.width(), cell.height(), 0, 0, Qt::white);
        p.end();
        // The last cell holds a blank and stays dark; the first three have ink.
        EXPECT_EQ(countOf(canvas.copy(3 * cell.width(), 0, cell.width(), cell.height()), Qt::white), 0);
        EXPECT_GT(countOf(canvas.copy(0, 0, 2 * cell.width(), cell.height()), Qt::white), 0);
        EXPECT_GT(countOf(canvas.copy(2 * cell.width(), 0, cell.width(), cell.height()), Qt::white), 0);
    }
}

TEST_F(ObjectPainting, WindowsFontTextSizeAgreesWithItsMeasure)
{
    for (bool doubleSize : {false, true}) {
        SCOPED_TRACE(doubleSize);
        TLcdText text(context());
        text.UseWinFont = true;
        text.DoubleSize = doubleSize;
        text.Font.Name = "DejaVu Sans";
        text.Font.Size = 9;
        // Sizes the object from the typed text.
        text.SetTypedText("Motor 1");
        const QSize typed(text.Width, text.Height);
        ASSERT_GT(typed.width(), 8);
        text.MoveTo(4, 4);
        const QImage canvas = painted(text);
        // Painting does not resize what the dialog sized.
        EXPECT_EQ(QSize(text.Width, text.Height), typed);
        EXPECT_TRUE(pixelRectOf(text).contains(boundsOf(canvas, Qt::white)));
        // The ink spans most of the object: one font pixel is one dot.
        EXPECT_GT(boundsOf(canvas, Qt::white).width(), pixelRectOf(text).width() / 2);
    }
}

TEST_F(ObjectPainting, StateTextShowsItsFirstCaptionSizedForAll)
{
    TLcdDText states(context());
    states.SetCaption(0, "Run");
    states.SetCaption(1, "Stopped");
    states.MoveTo(10, 10);
    painted(states);
    EXPECT_EQ(states.Text, QByteArray("Run"));
    // The width is sized for the longest caption: "Stopped" is 7 x 8 = 56 dots.
    EXPECT_EQ(states.Width, 56); // "Stopped" must fit when the panel shows it

    states.SelectState(0);
    // State 0 has no caption, so the body draws no white.
    EXPECT_EQ(states.CurrentCaption, QByteArray());
    EXPECT_EQ(countOf(paintedBody(states), Qt::white), 0);
    states.States[1].ValueText = "2";
    // State 1 answers to value "2", so selecting 2 shows "Stopped".
    states.SelectState(2);
    const QImage canvas = paintedBody(states);
    // Five 18-pixel cells are 90 pixels. Seven characters must be wider.
    EXPECT_GT(boundsOf(canvas, Qt::white).width(), 18 * 5); // seven characters
}

TEST_F(ObjectPainting, KeysAndLampsFromThePictures)
{
    TLcdKey key(context());
    key.HandMark = true;
    key.DoubleSize = true;
    key.MoveTo(170, 40);
    QImage canvas = painted(key);
    // Hand and key side by side, doubled: 64 x 32 dots, pulled inside.
    EXPECT_EQ(QSize(key.Width, key.Height), QSize(64, 32));
    // Doubled, 64 x 32 dots. Placed at (170, 40), the key is pulled to 192 - 64 = 128 and 64 - 32
    // = 32.
    EXPECT_EQ(QPoint(key.X, key.Y), QPoint(128, 32));
    EXPECT_GT(countOf(canvas.copy(pixelRectOf(key)), Qt::white), 0);
    key.Invisible = true;
    painted(key);
    // An invisible key keeps only a 16 x 16 outline.
    EXPECT_EQ(QSize(key.Width, key.Height), QSize(16, 16));

    TLcdLight lamp(context());
    lamp.MoveTo(10, 10);
    canvas = painted(lamp);
    const QImage lit = TPictureLibrary::instance().Picture("mlihgt01");
    // The picture is converted to RGB32 so it compares with the canvas format.
    EXPECT_EQ(canvas.copy(pixelRectOf(lamp)), lit.convertToFormat(QImage::Format_RGB32));
    // While simulating it follows its bit.
    lamp.Simulating = true;
    lamp.LiveState = false;
    canvas = paintedBody(lamp);
    EXPECT_EQ(canvas.copy(pixelRectOf(lamp)),
              TPictureLibrary::instance().Picture("mlihgt00").convertToFormat(QImage::Format_RGB32));
}

TEST_F(ObjectPainting, WithoutPicturePacksOnlySelectionMarksAreDrawn)
{
    // The library stays unloaded for the rest of this test.
    TPictureLibrary::instance().unload();
    std::vector<std::unique_ptr<TLCDBlockObj>> objects;
    objects.push_back(made<TLcdKey>(context(), 20, 20));
    objects.push_back(made<TLcdLight>(context(), 60, 20));
    objects.push_back(made<TLcdFText>(context(), 100, 20));
    static_cast<TLcdFText&>(*objects.back()).HasUnits = false;
    for (auto& object : objects) {
        SCOPED_TRACE(object->TypeCode);
        // 432 x 144 is the whole canvas, so nothing at all is drawn.
        EXPECT_EQ(countOf(painted(*object), Qt::black), 432 * 144);
        object->Selected = true;
        const QImage canvas = painted(*object);
        // The selection marks are still drawn, with four handles and a blue frame.
        EXPECT_EQ(patchesOf(canvas, Red), 4);
        EXPECT_GT(countOf(canvas, Blue), 0);
    }
}

TEST_F(ObjectPainting, WithoutAPainterNothingIsDrawn)
{
    // With the renderer removed, even a selected text draws nothing.
    UninstallRenderer();
    TLcdText text(context());
    text.Selected = true;
    EXPECT_EQ(countOf(painted(text), Qt::black), 432 * 144);
}
