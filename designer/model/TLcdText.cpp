/*
 * Models a plain text object and provides the text behaviour the other text kinds build on: stored
 * bytes, size flags, font choice and a reserved byte block, saved to the binary stream and to
 * JSON. UpdateStaticSize measures Text through TextMeasurer for the context language, then calls
 * Fit. Fit grows, limits and moves the object according to the GrowsToText and LimitsToPanel
 * hooks. SetText keeps the previous Text so Fit can restore it when the result is too wide.
 * SetTypedText trims typed text to the panel width before using both.
 */
#include "TLcdText.h"

#include "GbkCodec.h"
#include "JsonFields.h"
#include "TBinaryReader.h"
#include "TBinaryWriter.h"

#include <algorithm>

namespace {

// The text without its last character (two bytes for a Chinese one).
QByteArray dropLastChar(const QByteArray& text)
{
    // Walks forward by whole characters and remembers where the last one starts. For "ab" followed
    // by one two-byte character the starts are 0, 1 and 2, so the result is "ab". A lead byte in
    // the final position counts as one byte, and empty text gives empty text.
    qsizetype last = 0;
    for (qsizetype i = 0; i < text.size();) {
        last = i;
        i += GbkCodec::isLeadByte(uchar(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    return text.left(last);
}

} // namespace

// Delegates to the kind constructor, then takes the context's default text and sizes the object to
// it.
TLcdText::TLcdText(const TObjectContext& context) : TLcdText(TObjectKind::StaticText, context)
{
    Text = context.staticTextDefault;
    UpdateStaticSize();
}

TLcdText::TLcdText(int typeCode, const TObjectContext& context) : TLCDBlockObj(typeCode, context) {}

void TLcdText::Assign(const TLCDBlockObj& source)
{
    TLCDBlockObj::Assign(source);
    if (const auto* s = dynamic_cast<const TLcdText*>(&source)) {
        Text = s->Text;
        DoubleSize = s->DoubleSize;
        Reverse = s->Reverse;
        UseWinFont = s->UseWinFont;
        Font = s->Font;
    }
}

void TLcdText::SaveToStream(TBinaryWriter& out)
{
    TLCDBlockObj::SaveToStream(out);
    out.fixed(ReservedBlock, ReservedBlockSize);
    out.string(Text);
    out.boolean(DoubleSize);
    out.boolean(Reverse);
    out.i32(SpareInt);
    out.boolean(UseWinFont);
    Font.write(out);
}

void TLcdText::LoadFromStream(TBinaryReader& in)
{
    TLCDBlockObj::LoadFromStream(in);
    // Exactly ReservedBlockSize bytes are read here and written back unchanged by SaveToStream, as
    // is SpareInt.
    ReservedBlock = in.bytes(ReservedBlockSize, "ReservedBlock");
    Text = in.string("Text");
    DoubleSize = in.boolean("DoubleSize");
    Reverse = in.boolean("Reverse");
    SpareInt = in.i32("SpareInt");
    // Records before 1.4 had no Windows font.
    if (RecordVersion >= 1.4) {
        // Older records skip both reads, so UseWinFont and Font keep the values they had before
        // the load.
        UseWinFont = in.boolean("UseWinFont");
        Font = TFontRecord::read(in);
    }
}

void TLcdText::WriteJson(QJsonObject& json) const
{
    TLCDBlockObj::WriteJson(json);
    // The block goes to JSON as hex, and readHex expects ReservedBlockSize bytes back.
    json[QStringLiteral("ReservedBlock")] = QString::fromLatin1(ReservedBlock.toHex());
    json[QStringLiteral("Text")] = JsonFields::textValue(Text);
    json[QStringLiteral("DoubleSize")] = DoubleSize;
    json[QStringLiteral("Reverse")] = Reverse;
    json[QStringLiteral("SpareInt")] = SpareInt;
    json[QStringLiteral("UseWinFont")] = UseWinFont;
    json[QStringLiteral("Font")] = Font.toJson();
}

void TLcdText::ReadJson(const QJsonObject& json)
{
    TLCDBlockObj::ReadJson(json);
    const JsonFields r(json, {});
    r.readHex("ReservedBlock", ReservedBlock, ReservedBlockSize);
    r.readText("Text", Text);
    r.read("DoubleSize", DoubleSize);
    r.read("Reverse", Reverse);
    r.read("SpareInt", SpareInt);
    r.read("UseWinFont", UseWinFont);
    QJsonObject font;
    if (r.readObject("Font", font))
        Font.readJson(font, QStringLiteral("Font"));
}

void TLcdText::SetText(const QByteArray& text)
{
    // PrevText is what Fit restores when the new text makes the object wider than the panel.
    PrevText = Text;
    Text = text;
}

void TLcdText::Fit()
{
    if (GrowsToText()) {
        const int scale = DoubleSize ? 2 : 1;
        // The size only grows, to 8 pixels per byte or 16 when doubled: six bytes doubled need at
        // least 96 by 32.
        Width = std::max<std::int32_t>(Width, 8 * scale * static_cast<std::int32_t>(Text.size()));
        Height = std::max(Height, 16 * scale);
    }
    // When the object is too wide, its width is cut to the panel and Text goes back to PrevText,
    // which relies on SetText having run first.
    if (LimitsToPanel()) {
        if (Width > PanelWidth) {
            Width = PanelWidth;
            Text = PrevText;
        }
        Height = std::min(Height, PanelHeight);
    }
    // ">=": an object that ends exactly at the edge stays where it is.
    if (std::int64_t(X) + Width >= PanelWidth)
        X = PanelWidth - Width;
    // The sums are done in 64 bits so X plus Width or Y plus Height cannot overflow 32 bits.
    if (std::int64_t(Y) + Height >= PanelHeight)
        Y = PanelHeight - Height;
    // Pushes X back to 0 when the object is wider than the panel.
    X = std::max(X, 0);
}

TextExtent TLcdText::MeasureText(const QByteArray& text) const
{
    return TextMeasurer::current().Measure(text, DoubleSize, UseWinFont, Font, context_.language);
}

QByteArray TLcdText::FitTextToWidth(QByteArray text, int maxWidth, bool doubleSize) const
{
    const TextMeasurer& m = TextMeasurer::current();
    // Drops one character at a time and measures again until the text fits or is empty. It uses
    // the doubleSize argument rather than the object's own flag.
    while (!text.isEmpty() &&
           m.Measure(text, doubleSize, UseWinFont, Font, context_.language).Width > maxWidth)
        text = dropLastChar(text);
    return text;
}

void TLcdText::UpdateStaticSize()
{
    const TextExtent e = MeasureText(Text);
    // Empty text gets a 2 by 16 box instead of its measured extent.
    if (Text.isEmpty()) {
        Width = 2;
        Height = 16;
    } else {
        Width = e.Width;
        Height = e.Height;
    }
    Fit();
}

QByteArray TLcdText::SetTypedText(const QByteArray& text)
{
    // Returns the trimmed text so the caller can see what was kept.
    const QByteArray fitted = FitTextToWidth(text, PanelWidth, DoubleSize);
    SetText(fitted);
    UpdateStaticSize();
    return fitted;
}
