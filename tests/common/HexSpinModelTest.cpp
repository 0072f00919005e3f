/*
 * Tests THexSpinModel, the value behind a number field, by calling its setters and then reading
 * GetValue, Text, the step flags and the valueChanged and textChanged signals. Configure turns a
 * Radix into the hex flag plus a value style and then applies a Range. Each table case builds a
 * fresh model, configures it and acts on it, so no state carries over between cases. The cases
 * cover: typed text read with saturation at 64 bits, canonical display per radix, clamping at both
 * ends, half-typed text kept, stepping without overflow, key classification and typed-text shape.
 * Recorder lets tests check that unchanged values emit nothing.
 */
#include "THexSpinModel.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Saturation targets: parsed or stepped values that leave the 64-bit range are expected to stop at
// one of these.
constexpr std::int64_t Max64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min64 = std::numeric_limits<std::int64_t>::min();

// Hex turns the hex flag on and keeps the plain style. Signed and Oct choose a style with the hex
// flag off. Dec is the plain style without the hex flag.
enum class Radix
{
    Dec,
    Hex,
    Signed,
    Oct
};

// unlimited defaults to true, so a value-initialised Range such as Unlimited ignores min and max.
// Limited is the only way to build a bounded one.
struct Range
{
    bool unlimited = true;
    std::int64_t min = 0;
    std::int64_t max = 0;
};
constexpr Range Unlimited{};
constexpr Range Limited(std::int64_t min, std::int64_t max)
{
    return {false, min, max};
}

void Configure(THexSpinModel& m, Radix radix, Range range)
{
    // The hex flag is always written, including false, because the tests rely on the hex flag
    // taking precedence over the octal style while it is on.
    m.Sethex(radix == Radix::Hex);
    m.Setmvalstrtype(radix == Radix::Signed ? THexSpinModel::SignedStyle
                     : radix == Radix::Oct  ? THexSpinModel::OctalStyle
                                            : THexSpinModel::PlainStyle);
    // Only a limited Range reads min and max; an unlimited one calls SetUnlimited instead of
    // passing extreme bounds.
    if (range.unlimited)
        m.SetUnlimited();
    else
        m.SetRange(range.min, range.max);
}

// Records the notifications of a model in order.
struct Recorder
{
    // The lambdas capture this, so the Recorder must stay where it was built. It only records what
    // happens after construction, so tests create it after the setup calls they do not want
    // counted.
    explicit Recorder(THexSpinModel& m)
    {
        QObject::connect(&m, &THexSpinModel::valueChanged, [this](qint64 v) { values.push_back(v); });
        QObject::connect(&m, &THexSpinModel::textChanged, [this](const QString& t) { texts.push_back(t); });
    }
    std::vector<std::int64_t> values;
    std::vector<QString> texts;
};

} // namespace

// Saturation examples in hex: "FFFFFFFFFFFFFFFF" is the 64-bit pattern of -1 and
// "FFFFFFFFFFFFFFF6" that of -10, while a seventeenth digit overflows to Max64. In octal,
// twenty-one 7s are 63 one-bits (Max64), a leading 1 makes 64 one-bits (-1), and more digits
// saturate. Text that gives no number yields the range minimum.
TEST(HexSpinModel, ReadsTypedTextInEveryStyleSaturatingAt64Bits)
{
    const struct
    {
        Radix radix;
        Range range;
        const char* text;
        std::int64_t expected;
    } cases[] = {
        {Radix::Dec, Unlimited, "123", 123},
        {Radix::Dec, Unlimited, "-45", -45},
        {Radix::Dec, Limited(5, 10), "", 5}, // unreadable text stands for the minimum
        {Radix::Dec, Limited(-3, 10), "-", -3},
        {Radix::Dec, Limited(-3, 10), "1-2", -3},
        {Radix::Dec, Limited(-3, 10), "+5", -3}, // "+" belongs to the signed style only
        {Radix::Signed, Unlimited, "+5", 5},
        {Radix::Signed, Unlimited, "-5", -5},
        {Radix::Dec, Unlimited, "9223372036854775807", Max64},
        {Radix::Dec, Unlimited, "9223372036854775808", Max64},
        {Radix::Dec, Unlimited, "123456789012345678901234567890", Max64},
        {Radix::Dec, Unlimited, "-9223372036854775808", Min64},
        {Radix::Dec, Unlimited, "-9223372036854775809", Min64},
        {Radix::Signed, Unlimited, "-99999999999999999999999", Min64},
        {Radix::Hex, Unlimited, "FF", 255},
        {Radix::Hex, Unlimited, "ff", 255},
        {Radix::Hex, Unlimited, "1G2", 2}, // a non-digit restarts the number
        {Radix::Hex, Limited(7, 100), "", 7},
        {Radix::Hex, Unlimited, "7FFFFFFFFFFFFFFF", Max64},
        {Radix::Hex, Unlimited, "FFFFFFFFFFFFFFFF", -1},
        {Radix::Hex, Limited(-10, 10), "FFFFFFFFFFFFFFF6", -10},
        {Radix::Hex, Unlimited, "10000000000000000", Max64},
        // A field that holds no negatives reads a huge number as huge: it
        // clamps to the maximum, not to the minimum.
        {Radix::Hex, Limited(0, 0xFFFF), "FFFFFFFFFFFFFFFF", 0xFFFF},
        {Radix::Hex, Limited(0, 0xFFFF), "FFFFFFFFFFFFFFFFFFFF", 0xFFFF},
        // Octal reads like hexadecimal, in eights, and takes nothing but 0 to 7.
        {Radix::Oct, Unlimited, "17", 15},
        {Radix::Oct, Unlimited, "777", 511},
        {Radix::Oct, Limited(3, 100), "", 3},
        {Radix::Oct, Limited(3, 100), "18", 3},
        {Radix::Oct, Limited(3, 100), "-1", 3},
        {Radix::Oct, Unlimited, "777777777777777777777", Max64},
        {Radix::Oct, Unlimited, "1777777777777777777777", -1},
        {Radix::Oct, Unlimited, "7777777777777777777777777", Max64},
        {Radix::Oct, Limited(0, 0xFFFF), "1777777777777777777777", 0xFFFF},
    };
    // The text is streamed into the failure message so a failing row can be identified.
    for (const auto& c : cases) {
        THexSpinModel m;
        Configure(m, c.radix, c.range);
        m.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(m.GetValue(), c.expected) << c.text;
    }
}

// A round trip per radix: hex and octal show negatives as their unsigned 64-bit pattern, e.g.
// Min64 as 8 followed by fifteen zeros. Reading that text back must give the same signed value, so
// display and parsing stay inverse.
TEST(HexSpinModel, ShowsValuesInTheirStyleAndReadsThemBack)
{
    const struct
    {
        Radix radix;
        std::int64_t value;
        const char* text;
    } cases[] = {
        {Radix::Hex, 255, "FF"},
        {Radix::Hex, 0, "0"},
        {Radix::Hex, 0xABCDEF, "ABCDEF"},
        {Radix::Hex, -1, "FFFFFFFFFFFFFFFF"},
        {Radix::Hex, Min64, "8000000000000000"},
        {Radix::Hex, Max64, "7FFFFFFFFFFFFFFF"},
        {Radix::Dec, 100, "100"},
        {Radix::Dec, Min64, "-9223372036854775808"},
        {Radix::Signed, -5, "-5"},
        {Radix::Signed, 5, "5"},
        {Radix::Oct, 8, "10"},
        {Radix::Oct, 0, "0"},
        {Radix::Oct, 0777, "777"},
        {Radix::Oct, -1, "1777777777777777777777"},
        {Radix::Oct, Max64, "777777777777777777777"},
    };
    for (const auto& c : cases) {
        THexSpinModel m;
        Configure(m, c.radix, Unlimited);
        m.SetValue(c.value);
        EXPECT_EQ(m.Text(), QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(m.GetValue(), c.value) << c.text;
    }
}

// The extremes and a value above 32 bits check that a default model clips nothing.
TEST(HexSpinModel, FreshFieldShowsZeroAndTakesAnyValue)
{
    THexSpinModel m;
    EXPECT_EQ(m.Text(), "0");
    EXPECT_TRUE(m.IsUnlimited());
    for (const std::int64_t v : {Max64, Min64, std::int64_t{123456789012}}) {
        m.SetValue(v);
        EXPECT_EQ(m.GetValue(), v);
    }
}

// The 64-bit extremes make clamping hold without any arithmetic wrap: Min64 must become 10 and
// Max64 must become 20.
TEST(HexSpinModel, ValuesAreClampedAtBothEnds)
{
    THexSpinModel m;
    m.SetRange(10, 20);
    m.SetValue(5);
    EXPECT_EQ(m.Text(), "10");
    m.SetValue(25);
    EXPECT_EQ(m.Text(), "20");
    m.SetValue(Min64);
    EXPECT_EQ(m.GetValue(), 10);
    m.SetValue(Max64);
    EXPECT_EQ(m.GetValue(), 20);
}

// Text below the minimum is kept while another digit could still bring it into range. Text already
// above the maximum, or negative against a positive minimum, is replaced by the clamped value at
// once.
TEST(HexSpinModel, TypedTextStaysWhileItMayStillFitButTheValueIsAlwaysInRange)
{
    THexSpinModel m;
    m.SetRange(10, 191);
    // "5" may still become "50": it stays as typed, the value is the minimum.
    m.SetText("5");
    EXPECT_EQ(m.Text(), "5");
    EXPECT_EQ(m.GetValue(), 10);
    // Commit replaces the tentative text with the display of the clamped value.
    m.Commit();
    EXPECT_EQ(m.Text(), "10");
    // No further digit brings these back: they are shown clamped at once.
    m.SetText("250");
    EXPECT_EQ(m.Text(), "191");
    m.SetText("-5");
    EXPECT_EQ(m.Text(), "10");
    m.SetText("-"); // half-written
    EXPECT_EQ(m.Text(), "-");
    EXPECT_EQ(m.GetValue(), 10);

    m.SetText("");
    EXPECT_EQ(m.GetValue(), 10);
    m.Commit();
    EXPECT_EQ(m.Text(), "10");

    // "00ff" is 255, above 191 (0xBF). It is replaced with uppercase text without leading zeros.
    m.Sethex(true);
    m.SetText("00ff");
    EXPECT_EQ(m.Text(), "BF"); // 255 clamped to 191, shown canonically

    // With no range, a large negative is already valid and stays exactly as typed.
    m.SetUnlimited();
    m.Sethex(false);
    m.SetText("-99999");
    EXPECT_EQ(m.Text(), "-99999");
}

// SetRange(7, 7) is a one-value range: both step directions are off. With
// SetEqualBoundsMeanUnlimited, min and max both 0 means no limit. Raising max to 50 restores
// limits, and the earlier -123456 is clamped to the new minimum 0.
TEST(HexSpinModel, EqualBoundsAreAOneValueRangeUnlessTheOldMeaningIsAskedFor)
{
    THexSpinModel fixedPart;
    fixedPart.SetRange(7, 7);
    EXPECT_FALSE(fixedPart.IsUnlimited());
    fixedPart.SetValue(100);
    EXPECT_EQ(fixedPart.GetValue(), 7);
    EXPECT_FALSE(fixedPart.CanStepUp());
    EXPECT_FALSE(fixedPart.CanStepDown());

    THexSpinModel oldForm;
    oldForm.SetEqualBoundsMeanUnlimited(true);
    oldForm.SetMinValue(0);
    oldForm.SetMaxValue(0);
    EXPECT_TRUE(oldForm.IsUnlimited());
    oldForm.SetValue(-123456);
    EXPECT_EQ(oldForm.GetValue(), -123456);
    oldForm.SetMaxValue(50);
    EXPECT_FALSE(oldForm.IsUnlimited());
    EXPECT_EQ(oldForm.GetValue(), 0);
}

// A single-bound setter drags the other bound along instead of letting them cross.
// SetMinValue(100) lifts max from 0 to 100, and SetMaxValue(-5) lowers min to -5. SetRange(30, 10)
// collapses to 30..30, so the minimum wins.
TEST(HexSpinModel, BoundsSetOneAfterTheOtherNeverInvertTheRange)
{
    THexSpinModel m;
    m.SetMinValue(100); // above the old maximum 0
    EXPECT_EQ(m.MaxValue(), 100);
    m.SetMaxValue(200);
    EXPECT_EQ(m.MinValue(), 100);
    EXPECT_EQ(m.GetValue(), 100);
    m.SetMaxValue(-5); // below the minimum
    EXPECT_EQ(m.MinValue(), -5);
    EXPECT_EQ(m.GetValue(), -5);
    m.SetRange(30, 10);
    EXPECT_EQ(m.MinValue(), 30);
    EXPECT_EQ(m.MaxValue(), 30);
}

// Narrowing below the current value clamps it from 50 to 30 and emits valueChanged exactly once.
TEST(HexSpinModel, NarrowingTheRangeReshowsTheValueAndNotifies)
{
    THexSpinModel m;
    m.SetRange(0, 100);
    m.SetValue(50);
    Recorder rec(m);
    m.SetMaxValue(30);
    EXPECT_EQ(m.Text(), "30");
    EXPECT_EQ(rec.values, std::vector<std::int64_t>{30});

    // Half-written text is left for the user; only the value it stands for moves.
    m.SetText("");
    // Empty text stands for the minimum, so raising the minimum to 5 moves the value to 5 while
    // the text stays empty.
    m.SetMinValue(5);
    EXPECT_EQ(m.Text(), "");
    EXPECT_EQ(m.GetValue(), 5);
}

// Worked rows: Limited(-100, 100) with increment 0x10 from -100 by 3 steps gives -100 + 48 = -52.
// Increment Min64 stepped -1 would be -Min64, which does not fit and saturates to Max64. A zero
// increment leaves 42 unchanged. Steps past a bound stop at it, e.g. 9 + 3 stops at 10.
TEST(HexSpinModel, SteppingSaturatesAndStopsAtTheBounds)
{
    const struct
    {
        Range range;
        std::int64_t increment;
        std::int64_t start;
        std::int64_t steps;
        std::int64_t expected;
    } cases[] = {
        {Limited(0, 10), 1, 10, 1, 10},    {Limited(0, 10), 1, 0, -1, 0},
        {Limited(0, 10), 3, 9, 1, 10},     {Limited(0, 10), 1, 5, -2, 3},
        {Unlimited, 1, Max64, 1, Max64},   {Unlimited, 1, Min64, -1, Min64},
        {Unlimited, Max64, 1, 1, Max64},   {Unlimited, Max64, 0, 10, Max64}, // steps x increment overflows
        {Unlimited, Max64, 0, -10, Min64}, {Unlimited, Min64, 0, -1, Max64},
        {Unlimited, 0, 42, 5, 42},         {Limited(-100, 100), 0x10, -100, 3, -52},
    };
    for (const auto& c : cases) {
        THexSpinModel m;
        Configure(m, Radix::Dec, c.range);
        m.SetIncrement(c.increment);
        m.SetValue(c.start);
        m.StepBy(c.steps);
        EXPECT_EQ(m.GetValue(), c.expected) << c.start << " + " << c.steps << " x " << c.increment;
    }
}

// With no range, Max64 still turns the up step off, since a step there could only saturate.
TEST(HexSpinModel, StepButtonsAreOffAtTheBounds)
{
    THexSpinModel m;
    m.SetRange(0, 10);
    m.SetValue(10);
    EXPECT_FALSE(m.CanStepUp());
    EXPECT_TRUE(m.CanStepDown());
    m.SetValue(0);
    EXPECT_TRUE(m.CanStepUp());
    EXPECT_FALSE(m.CanStepDown());
    m.SetUnlimited();
    m.SetValue(Max64);
    EXPECT_FALSE(m.CanStepUp());
}

// Hex inserts letters in uppercase. "-" is refused in hex and octal, and "+" is accepted only in
// the signed style. Enter commits, while backspace and Ctrl+C (0x03) pass through. With the editor
// off, printable keys, backspace and delete (0x7f) are refused, but other control keys still pass.
TEST(HexSpinModel, KeysAcceptedByStyle)
{
    using K = THexSpinModel::KeyAction;
    const struct
    {
        Radix radix;
        bool editorEnabled;
        char16_t key;
        K::Kind kind;
        char16_t typed;
    } cases[] = {
        {Radix::Hex, true, u'f', K::Insert, u'F'},
        {Radix::Hex, true, u'A', K::Insert, u'A'},
        {Radix::Hex, true, u'9', K::Insert, u'9'},
        {Radix::Hex, true, u'g', K::Refuse, 0},
        {Radix::Hex, true, u'-', K::Refuse, 0},
        {Radix::Dec, true, u'-', K::Insert, u'-'},
        {Radix::Dec, true, u'+', K::Refuse, 0},
        {Radix::Dec, true, u'a', K::Refuse, 0},
        {Radix::Dec, true, u'.', K::Refuse, 0},
        {Radix::Dec, true, u' ', K::Refuse, 0},
        {Radix::Signed, true, u'+', K::Insert, u'+'},
        {Radix::Signed, true, u'-', K::Insert, u'-'},
        {Radix::Signed, true, u'e', K::Refuse, 0},
        {Radix::Oct, true, u'7', K::Insert, u'7'},
        {Radix::Oct, true, u'0', K::Insert, u'0'},
        {Radix::Oct, true, u'8', K::Refuse, 0},
        {Radix::Oct, true, u'9', K::Refuse, 0},
        {Radix::Oct, true, u'-', K::Refuse, 0},
        {Radix::Oct, true, u'a', K::Refuse, 0},
        {Radix::Oct, false, u'7', K::Refuse, 0},
        {Radix::Dec, true, u'\b', K::PassThrough, 0},
        {Radix::Dec, true, u'\x03', K::PassThrough, 0}, // copy
        {Radix::Dec, true, u'\r', K::Commit, 0},
        // Typing off: printable keys, backspace and delete are refused, the
        // rest of the control keys still work.
        {Radix::Dec, false, u'5', K::Refuse, 0},
        {Radix::Hex, false, u'F', K::Refuse, 0},
        {Radix::Dec, false, u'\b', K::Refuse, 0},
        {Radix::Dec, false, u'\x7f', K::Refuse, 0},
        {Radix::Dec, false, u'\x03', K::PassThrough, 0},
    };
    for (const auto& c : cases) {
        THexSpinModel m;
        Configure(m, c.radix, Unlimited);
        m.SetEditorEnabled(c.editorEnabled);
        const K action = m.ClassifyKey(QChar(c.key));
        EXPECT_EQ(action.kind, c.kind) << int(c.key);
        // ch is only checked for Insert; the other kinds carry no typed character.
        if (c.kind == K::Insert) {
            EXPECT_EQ(action.ch, QChar(c.typed)) << int(c.key);
        }
    }
}

// AcceptTyped returns the text to keep, normalised (hex uppercased), or nullopt to reject it. A
// sign may only lead. maxLength counts digits, so "-123" passes a limit of 3, and no row with
// maxLength 0 is refused for length. Octal keeps leading zeros.
TEST(HexSpinModel, TypedTextMustKeepItsShape)
{
    const struct
    {
        Radix radix;
        int maxLength;
        const char* text;
        std::optional<QString> accepted;
    } cases[] = {
        {Radix::Hex, 0, "ff", QString("FF")},      {Radix::Hex, 0, "-1", std::nullopt},
        {Radix::Dec, 0, "", QString("")},          {Radix::Dec, 0, "-12", QString("-12")},
        {Radix::Dec, 0, "1-2", std::nullopt},      {Radix::Dec, 0, "--1", std::nullopt},
        {Radix::Signed, 0, "+12", QString("+12")}, {Radix::Signed, 0, "1+", std::nullopt},
        {Radix::Dec, 3, "123", QString("123")},    {Radix::Dec, 3, "1234", std::nullopt},
        {Radix::Dec, 3, "-123", QString("-123")}, // the sign does not count
        {Radix::Hex, 4, "FFFF", QString("FFFF")},  {Radix::Hex, 4, "1FFFF", std::nullopt},
        {Radix::Oct, 0, "0755", QString("0755")},  {Radix::Oct, 0, "78", std::nullopt},
        {Radix::Oct, 0, "-7", std::nullopt},       {Radix::Oct, 3, "7777", std::nullopt},
    };
    for (const auto& c : cases) {
        THexSpinModel m;
        Configure(m, c.radix, Unlimited);
        m.SetMaxLength(c.maxLength);
        EXPECT_EQ(m.AcceptTyped(QString::fromLatin1(c.text)), c.accepted) << c.text;
    }
}

// The sixteen-digit display exceeds the four-digit limit, yet fifteen digits are accepted while
// seventeen are not: a shown value may be shortened but not lengthened.
TEST(HexSpinModel, ALongShownValueCanStillBeShortened)
{
    THexSpinModel m;
    m.Sethex(true);
    m.SetMaxLength(4);
    m.SetValue(-1); // shown with sixteen digits, never cut to four
    EXPECT_EQ(m.Text(), "FFFFFFFFFFFFFFFF");
    EXPECT_TRUE(m.AcceptTyped("FFFFFFFFFFFFFFF").has_value());
    EXPECT_FALSE(m.AcceptTyped("FFFFFFFFFFFFFFFFF").has_value());
}

// Switching radix or style only changes the display of 100 ("64" in hex), never the value, so
// valueChanged stays silent. Octal 64 shows "100". While hex is on, octal() reports false and the
// text is "40". Turning hex off again brings back octal, because the style was kept.
TEST(HexSpinModel, SwitchingRadixOrStyleReshowsTheSameValue)
{
    THexSpinModel m;
    m.SetValue(100);
    Recorder rec(m);
    m.Sethex(true);
    EXPECT_EQ(m.Text(), "64");
    m.Sethex(false);
    EXPECT_EQ(m.Text(), "100");
    m.Setmvalstrtype(THexSpinModel::SignedStyle);
    EXPECT_EQ(m.GetValue(), 100);
    EXPECT_TRUE(rec.values.empty());

    THexSpinModel negative;
    negative.SetRange(-10, 10);
    negative.SetValue(-1);
    negative.Sethex(true);
    EXPECT_EQ(negative.GetValue(), -1);
    negative.Sethex(false);
    EXPECT_EQ(negative.Text(), "-1");

    // Octal is a style; the hex flag wins over it while it is on.
    THexSpinModel octal;
    octal.SetValue(64);
    octal.Setmvalstrtype(THexSpinModel::OctalStyle);
    EXPECT_EQ(octal.Text(), "100");
    octal.Sethex(true);
    EXPECT_FALSE(octal.octal());
    EXPECT_EQ(octal.Text(), "40");
    octal.Sethex(false);
    EXPECT_EQ(octal.Text(), "100");
    octal.Setmvalstrtype(THexSpinModel::PlainStyle);
    EXPECT_EQ(octal.Text(), "64");
}

// The default increment steps 7 to 8, which octal shows as "10". "1000" is 512, above 0777 (511),
// so it is clamped at once, and stepping up from the maximum stays there. Empty text committed
// shows the minimum, "0".
TEST(HexSpinModel, OctalFieldStepsAndClampsInEights)
{
    THexSpinModel m;
    m.Setmvalstrtype(THexSpinModel::OctalStyle);
    m.SetRange(0, 0777);
    m.SetValue(7);
    m.StepBy(1);
    EXPECT_EQ(m.Text(), "10");
    m.SetText("1000"); // 512, beyond 0777: no further digit brings it back
    EXPECT_EQ(m.Text(), "777");
    m.StepBy(1);
    EXPECT_EQ(m.GetValue(), 0777);
    m.SetText("");
    m.Commit();
    EXPECT_EQ(m.Text(), "0");
}

// Setting the current value emits nothing. "2" emits value 2 and its text. "25" is clamped to 20
// and emits value 20 and text "20". "250" clamps to the same 20 and text, so nothing is emitted,
// and Commit adds no further value either.
TEST(HexSpinModel, NotifiesOnlyRealChanges)
{
    THexSpinModel m;
    m.SetRange(0, 20);
    Recorder rec(m);
    m.SetValue(0);
    EXPECT_TRUE(rec.values.empty());
    EXPECT_TRUE(rec.texts.empty());

    m.SetText("2");
    m.SetText("25");  // shown as 20 at once
    m.SetText("250"); // still 20: neither text nor value change
    EXPECT_EQ(rec.values, (std::vector<std::int64_t>{2, 20}));
    EXPECT_EQ(rec.texts.size(), 2u);

    m.Commit();
    EXPECT_EQ(rec.texts.back(), "20");
    EXPECT_EQ(rec.values.size(), 2u);
}
