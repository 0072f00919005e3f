#pragma once

#include "TFreeProtocolSlave.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class TLCDBlockObj;
class TProgramObj;

// The PC standing in for the PLC of a panel that speaks the free protocol,
// below the widgets: the demo window and `zd740 plc` both drive it.
//
// It takes the chunks the serial line delivers, hands back the answers to
// write and the lines of the log, and keeps the project's screen objects in
// step with its stores: after a bit write every lamp bound to that bit,
// after a byte write every register, state text, bar graph and trend chart
// reads its value again. The objects must already be in run state.
class TRunAsPlcController
{
public:
    // The log prefixes when the language file has none.
    static constexpr const char* DefaultReceivedPrefix = "PC收到:";
    static constexpr const char* DefaultSentPrefix = "PC发送:";

    // An object whose live value a write changed.
    struct Change
    {
        std::int32_t screenNo = 0;
        int index = 0; // in the screen's object list
        TLCDBlockObj* object = nullptr;
        std::int64_t value = 0; // 0/1 for a lamp, the word value else (a trend: its newest sample)
    };
    // One request frame handled.
    struct Exchange
    {
        TSlaveReport report;
        QString receivedLine;
        QString sentLine; // empty when the frame got no answer
        std::vector<Change> changes;
    };

    // project may be null: the stores answer, no objects follow them.
    TRunAsPlcController(TProgramObj* project, int language);

    // One chunk as the line delivered it; every frame it completed, in order.
    std::vector<Exchange> Receive(std::span<const std::uint8_t> chunk);
    // Both stores and the receive buffer empty again.
    void Reset();

    TFreeProtocolSlave& slave() { return slave_; }
    const TFreeProtocolSlave& slave() const { return slave_; }

    // The live value an object last got from the stores (0 before any write).
    std::int64_t liveValue(const TLCDBlockObj& object) const;

    // "PC收到: 55 55 ..." and "PC发送: ...": the prefixes of the language
    // file, the shorter padded with blanks to the length of the longer.
    QString ReceivedLine(std::span<const std::uint8_t> bytes) const;
    QString SentLine(std::span<const std::uint8_t> bytes) const;
    const QString& receivedPrefix() const { return receivedPrefix_; }
    const QString& sentPrefix() const { return sentPrefix_; }
    // Blank-separated two-digit upper-case hexadecimal.
    static QString HexBytes(std::span<const std::uint8_t> bytes);

private:
    Exchange exchangeOf(const TSlaveReport& report);
    void followBit(const TSlaveReport::BitWrite& write, std::vector<Change>& changes);
    void rereadWords(std::vector<Change>& changes);
    std::int64_t wordValueOf(const TLCDBlockObj& object) const;
    std::int64_t applyWord(TLCDBlockObj& object, std::int64_t value);

    TProgramObj* project_;
    TFreeProtocolSlave slave_;
    QString receivedPrefix_;
    QString sentPrefix_;
    std::unordered_map<const TLCDBlockObj*, std::int64_t> values_;
};
