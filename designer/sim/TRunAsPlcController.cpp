/*
 * Feeds each received chunk to the free-protocol slave and turns every report it yields into an
 * Exchange: hex log lines plus the screen objects whose live value changed. A bit write updates
 * the lamps bound to the same station and address. A byte write makes every word object read its
 * value afresh from the slave's byte store through RunWordValues, as a simulation run reads it
 * from a driver record. values_ keeps the last value per object, so only real changes are
 * reported.
 */
#include "TRunAsPlcController.h"

#include "LanguageText.h"
#include "RendererSetup.h"
#include "RunWordValues.h"
#include "TCanvasPainter.h"
#include "TLcdBZTU.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "Tlcdqushitu.h"
#include "Tpageobj.h"

#include <algorithm>
#include <array>

namespace {

// Keys of the two log prefixes in the language file.
constexpr int ReceivedKey = 751;
constexpr int SentKey = 752;

// Where an object is bound in the PLC: station and first address part.
struct Binding
{
    std::int32_t station = -1;
    std::int32_t addr1 = 0;
};

// Only these five kinds carry a binding; any other kind gets station -1, which wordValueOf treats
// as unbound.
Binding bindingOf(const TLCDBlockObj& object)
{
    switch (object.TypeCode) {
    case TObjectKind::Lamp: {
        const auto& o = static_cast<const TLcdLight&>(object);
        return {o.StationNo, o.Addr1};
    }
    case TObjectKind::StateText: {
        const auto& o = static_cast<const TLcdDText&>(object);
        return {o.StationNo, o.Addr1};
    }
    case TObjectKind::Register: {
        const auto& o = static_cast<const TLcdFText&>(object);
        return {o.StationNo, o.Addr1};
    }
    case TObjectKind::BarGraph: {
        const auto& o = static_cast<const TLcdBZTU&>(object);
        return {o.StationNo, o.Addr1};
    }
    case TObjectKind::TrendChart: {
        const auto& o = static_cast<const Tlcdqushitu&>(object);
        return {o.StationNo, o.Addr1};
    }
    default:
        return {};
    }
}

// The kind codes are compared as a range, so any kind numbered from StateText to TrendChart
// inclusive reads words.
bool readsWords(const TLCDBlockObj& object)
{
    return object.TypeCode >= TObjectKind::StateText && object.TypeCode <= TObjectKind::TrendChart;
}

} // namespace

TRunAsPlcController::TRunAsPlcController(TProgramObj* project, int language) : project_(project)
{
    receivedPrefix_ = LanguageText(language, ReceivedKey, QString::fromUtf8(DefaultReceivedPrefix));
    sentPrefix_ = LanguageText(language, SentKey, QString::fromUtf8(DefaultSentPrefix));
    // Padding both prefixes to the longer length makes the hex of received and sent lines start in
    // the same column; prefixes of 5 and 7 characters both become 7.
    const qsizetype width = std::max(receivedPrefix_.size(), sentPrefix_.size());
    receivedPrefix_ = receivedPrefix_.leftJustified(width);
    sentPrefix_ = sentPrefix_.leftJustified(width);
}

std::vector<TRunAsPlcController::Exchange> TRunAsPlcController::Receive(std::span<const std::uint8_t> chunk)
{
    std::vector<Exchange> exchanges;
    // The first report comes from the chunk itself. The loop then takes frames still waiting in
    // the receive buffer until none is left, so a chunk holding two frames gives two exchanges in
    // order.
    for (auto report = slave_.receive(chunk); report; report = slave_.handleWaiting())
        exchanges.push_back(exchangeOf(*report));
    return exchanges;
}

void TRunAsPlcController::Reset()
{
    slave_.reset();
    // With values_ emptied, liveValue is 0 again for every word object, so the next reread reports
    // any nonzero value as a change.
    values_.clear();
}

TRunAsPlcController::Exchange TRunAsPlcController::exchangeOf(const TSlaveReport& report)
{
    Exchange exchange;
    exchange.report = report;
    exchange.receivedLine = ReceivedLine(report.frame);
    if (!report.answer.empty())
        exchange.sentLine = SentLine(report.answer);
    // Without a project the stores still answer and the lines are still logged, but no object
    // follows.
    if (project_ && report.bitWritten)
        followBit(*report.bitWritten, exchange.changes);
    if (project_ && report.bytesWritten)
        rereadWords(exchange.changes);
    return exchange;
}

void TRunAsPlcController::followBit(const TSlaveReport::BitWrite& write, std::vector<Change>& changes)
{
    for (const auto& screen : project_->Screens) {
        for (int i = 0; i < int(screen->Objects.size()); ++i) {
            TLCDBlockObj* object = screen->Objects[std::size_t(i)].get();
            if (!object || object->TypeCode != TObjectKind::Lamp)
                continue;
            const Binding b = bindingOf(*object);
            if (b.station != write.station || std::uint32_t(b.addr1) != write.address)
                continue;
            auto& lamp = static_cast<TLcdLight&>(*object);
            // Only a real change is reported, but the state is written every time.
            if (lamp.LiveState != write.value)
                changes.push_back({screen->ScreenNo, i, object, write.value ? 1 : 0});
            lamp.LiveState = write.value;
        }
    }
}

void TRunAsPlcController::rereadWords(std::vector<Change>& changes)
{
    // Every word object reads again, whatever address the write touched:
    // a trend chart gains one sample per write.
    for (const auto& screen : project_->Screens) {
        for (int i = 0; i < int(screen->Objects.size()); ++i) {
            TLCDBlockObj* object = screen->Objects[std::size_t(i)].get();
            if (!object || !readsWords(*object))
                continue;
            // before is 0 for an object that never read. For a trend chart it is the newest
            // sample, so an equal repeated value still adds a sample but is not reported.
            const std::int64_t before = liveValue(*object);
            const std::int64_t now = applyWord(*object, wordValueOf(*object));
            if (now != before)
                changes.push_back({screen->ScreenNo, i, object, now});
        }
    }
}

std::int64_t TRunAsPlcController::wordValueOf(const TLCDBlockObj& object) const
{
    const Binding b = bindingOf(object);
    // An unbound object, or a station outside one byte, reads as 0 without touching the store.
    if (b.station < 0 || b.station > 0xFF)
        return 0;
    // The four bytes from the address, little-endian, put where a driver's
    // answer record carries a word (bytes 21..24, big-endian), so that width
    // and sign follow the same rules as in a simulation run.
    const std::uint32_t raw = slave_.bytes().littleEndian32(std::uint8_t(b.station), std::uint32_t(b.addr1));
    std::array<std::uint8_t, 25> record{};
    // k = 0 puts the top byte at 21: raw 0x12345678 becomes bytes 12 34 56 78 at 21..24.
    for (int k = 0; k < 4; ++k)
        record[std::size_t(21 + k)] = std::uint8_t(raw >> (24 - 8 * k));
    return RunWordValues::ValueOf(object, project_->PlcCode, record.data());
}

std::int64_t TRunAsPlcController::applyWord(TLCDBlockObj& object, std::int64_t value)
{
    switch (object.TypeCode) {
    case TObjectKind::StateText:
        static_cast<TLcdDText&>(object).SelectState(std::int32_t(value));
        break;
    case TObjectKind::Register:
    case TObjectKind::BarGraph:
        CanvasPainter().SetLiveValue(object, value);
        break;
    case TObjectKind::TrendChart: {
        auto& chart = static_cast<Tlcdqushitu&>(object);
        chart.SampleValues.push_back(value);
        // At least one sample is kept even when DotCount is below 1. With DotCount 3 and four
        // samples, the oldest is erased.
        const std::size_t keep = std::size_t(std::max(chart.DotCount, 1));
        if (chart.SampleValues.size() > keep)
            chart.SampleValues.erase(chart.SampleValues.begin(),
                                     chart.SampleValues.end() - std::ptrdiff_t(keep));
        chart.SampleCount = std::int32_t(chart.SampleValues.size());
        break;
    }
    default:
        break;
    }
    // Recorded for every kind, so liveValue and the next reread compare against it.
    values_[&object] = value;
    return value;
}

std::int64_t TRunAsPlcController::liveValue(const TLCDBlockObj& object) const
{
    if (object.TypeCode == TObjectKind::Lamp)
        return static_cast<const TLcdLight&>(object).LiveState ? 1 : 0;
    // Lamps answer from their own state; other objects from values_, or 0 when absent.
    const auto it = values_.find(&object);
    return it == values_.end() ? 0 : it->second;
}

QString TRunAsPlcController::ReceivedLine(std::span<const std::uint8_t> bytes) const
{
    return receivedPrefix_ + u' ' + HexBytes(bytes);
}

QString TRunAsPlcController::SentLine(std::span<const std::uint8_t> bytes) const
{
    return sentPrefix_ + u' ' + HexBytes(bytes);
}

QString TRunAsPlcController::HexBytes(std::span<const std::uint8_t> bytes)
{
    QString text;
    text.reserve(qsizetype(bytes.size()) * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            text += u' ';
        // Each byte becomes two upper-case digits, so 10 becomes 0A.
        text += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}
