/*
 * Implements the state text object, which shows one of the captions in States, chosen by a PLC
 * value. Each state's ValueText is parsed as hex or as a number, depending on HexValues. Captions
 * are fitted to the panel width, and the object's size follows the largest caption measured. Text
 * holds a caption to show in the editor. The binary record has a current layout and an older
 * padded one, and every state's two strings follow it.
 */
#include "TLcdDText.h"

#include "Devroll.h"
#include "EConvertError.h"
#include "GbkCodec.h"
#include "JsonFields.h"
#include "NumberText.h"
#include "TBinaryReader.h"
#include "TBinaryWriter.h"

#include <QJsonArray>
#include <algorithm>
#include <optional>

namespace {

// Parses a state's value text, with surrounding blanks trimmed.
std::optional<std::int32_t> stateValue(const QByteArray& valueText, bool hex)
{
    const QString text = QString::fromLatin1(valueText).trimmed();
    if (hex)
        return HexToInt(text);
    try {
        return ParseNumber(0, text);
    } catch (const EConvertError&) {
        return std::nullopt; // a value text that is no number selects nothing
    }
}

} // namespace

TLcdDText::TLcdDText(const TObjectContext& context) : TLcdText(TObjectKind::StateText, context)
{
    StationNo = static_cast<std::uint8_t>(Devroll::block_GetPlcAddress(context.plcCode));
    const Devroll::AddressParts a =
        Devroll::numericDefaultAddress(context.plcCode, TObjectKind::StateText, AddrType);
    Addr1 = a[0];
    Addr2 = a[1];
    Addr3 = a[2];
    // Only the first state gets a value and caption by default; Text and the size follow from it.
    States[0] = {"1", context.dynamicTextDefault};
    Text = States[0].Caption;
    UpdateCaptionSize();
}

void TLcdDText::Assign(const TLCDBlockObj& source)
{
    TLcdText::Assign(source);
    if (const auto* s = dynamic_cast<const TLcdDText*>(&source)) {
        StationNo = s->StationNo;
        AddrType = s->AddrType;
        Addr1 = s->Addr1;
        Addr2 = s->Addr2;
        Addr3 = s->Addr3;
        HexValues = s->HexValues;
        States = s->States;
    }
}

// Always writes the 1.3 layout; each state's ValueText and Caption are written, empty ones
// included.
void TLcdDText::SaveToStream(TBinaryWriter& out)
{
    TLcdText::SaveToStream(out);
    out.u8(StationNo);
    out.i32(AddrType);
    out.i32(Addr1);
    out.i32(Addr2);
    out.i32(Addr3);
    out.u8(HexValues);
    for (const State& s : States) {
        out.string(s.ValueText);
        out.string(s.Caption);
    }
}

void TLcdDText::LoadFromStream(TBinaryReader& in)
{
    TLcdText::LoadFromStream(in);
    if (RecordVersion >= 1.3) {
        StationNo = in.u8("StationNo");
        AddrType = in.i32("AddrType");
        Addr1 = in.i32("Addr1");
        Addr2 = in.i32("Addr2");
        Addr3 = in.i32("Addr3");
        HexValues = in.u8("HexValues");
    } else {
        // Older records kept the binding as one packed 16-byte block.
        StationNo = in.u8("StationNo");
        in.skip(3, "StationNo");
        AddrType = in.i32("AddrType");
        Addr1 = in.u16("Addr1");
        Addr2 = in.u16("Addr2");
        Addr3 = in.u16("Addr3");
        HexValues = in.u8("HexValues");
        in.skip(1, "HexValues");
    }
    // There is no count in the record; exactly StateCount pairs follow.
    for (State& s : States) {
        s.ValueText = in.string("States.ValueText");
        s.Caption = in.string("States.Caption");
    }
}

void TLcdDText::WriteJson(QJsonObject& json) const
{
    TLcdText::WriteJson(json);
    json[QStringLiteral("StationNo")] = StationNo;
    json[QStringLiteral("AddrType")] = AddrType;
    json[QStringLiteral("Addr1")] = Addr1;
    json[QStringLiteral("Addr2")] = Addr2;
    json[QStringLiteral("Addr3")] = Addr3;
    json[QStringLiteral("HexValues")] = HexValues;
    QJsonArray states;
    for (const State& s : States)
        states.append(QJsonObject{{QStringLiteral("ValueText"), JsonFields::textValue(s.ValueText)},
                                  {QStringLiteral("Caption"), JsonFields::textValue(s.Caption)}});
    json[QStringLiteral("States")] = states;
}

void TLcdDText::ReadJson(const QJsonObject& json)
{
    TLcdText::ReadJson(json);
    const JsonFields r(json, {});
    r.read("StationNo", StationNo);
    r.read("AddrType", AddrType);
    r.read("Addr1", Addr1);
    r.read("Addr2", Addr2);
    r.read("Addr3", Addr3);
    r.read("HexValues", HexValues);
    QJsonArray states;
    // At most StateCount entries are accepted. A shorter array leaves the later states unchanged,
    // as does a missing entry field.
    if (r.readArray("States", states, StateCount)) {
        for (qsizetype i = 0; i < states.size(); ++i) {
            const QString path = JsonFields::at(QStringLiteral("States"), i);
            const QJsonObject entry = JsonFields::toObject(states[i], path);
            const JsonFields e(entry, path);
            e.readText("ValueText", States[i].ValueText);
            e.readText("Caption", States[i].Caption);
        }
    }
}

// An index outside 0..StateCount−1, or an unchanged caption, returns the given text with nothing
// changed. Otherwise the fitted caption is returned, which can differ from the one given.
QByteArray TLcdDText::SetCaption(int index, const QByteArray& caption)
{
    if (index < 0 || index >= StateCount)
        return caption;
    State& state = States[index];
    if (state.Caption == caption)
        return caption;
    // With DoubleSize the limit is 96 dots, half the panel width.
    state.Caption = FitTextToWidth(caption, DoubleSize ? PanelWidth / 2 : PanelWidth, false);
    UpdateCaptionSize();
    return state.Caption;
}

void TLcdDText::SetDoubleSize(bool doubleSize)
{
    DoubleSize = doubleSize;
    // Every caption is fitted again to the new width limit.
    for (State& s : States)
        s.Caption = FitTextToWidth(s.Caption, DoubleSize ? PanelWidth / 2 : PanelWidth, false);
    UpdateCaptionSize();
}

// Example: captions measuring 40×16 and 24×12 give 40×16, which DoubleSize doubles to 80×32. The
// size never goes below 8×16 before doubling.
void TLcdDText::UpdateCaptionSize()
{
    const TextMeasurer& m = TextMeasurer::current();
    int width = 8;
    int height = 16;
    for (const State& s : States) {
        const TextExtent e = m.Measure(s.Caption, false, UseWinFont, Font, context_.language);
        width = std::max(width, e.Width);
        height = std::max(height, e.Height);
    }
    const int scale = DoubleSize ? 2 : 1;
    Width = width * scale;
    Height = height * scale;
    RefreshShownText();
    Fit();
}

// Prefers the first caption with visible characters, then the first non-empty one (blanks only),
// and uses "D" when all are empty.
QByteArray TLcdDText::ShownCaption() const
{
    const auto notBlank = [](const State& s) {
        return !s.Caption.trimmed().isEmpty();
    };
    const auto notEmpty = [](const State& s) {
        return !s.Caption.isEmpty();
    };
    if (auto it = std::find_if(States.begin(), States.end(), notBlank); it != States.end())
        return it->Caption;
    if (auto it = std::find_if(States.begin(), States.end(), notEmpty); it != States.end())
        return it->Caption;
    return QByteArrayLiteral("D");
}

void TLcdDText::RefreshShownText()
{
    Text = ShownCaption();
}

// States with empty ValueText are skipped. The loop does not stop at a match, so the last matching
// state wins; when none matches, CurrentCaption stays empty.
void TLcdDText::SelectState(std::int32_t value)
{
    CurrentValue = value;
    CurrentCaption.clear();
    for (const State& s : States) {
        if (s.ValueText.isEmpty())
            continue;
        if (stateValue(s.ValueText, HexValues == 1) == value)
            CurrentCaption = s.Caption;
    }
}
