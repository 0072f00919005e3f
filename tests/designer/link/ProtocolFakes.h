#pragma once

// The download protocol's surroundings for tests: a clock that moves only
// when the test says, a port that records every frame written to it (and
// can refuse them), and a listener that records what the protocol reports.

#include "IClock.h"
#include "IDownloadListener.h"
#include "IFramePort.h"
#include "TDownloadProtocol.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

class FakeClock : public IClock
{
public:
    qint64 now = 0;
    qint64 nowMs() const override { return now; }
};

class FakePort : public IFramePort
{
public:
    struct Write
    {
        qint64 at;
        QByteArray frame;
        int replyLength;
    };

    explicit FakePort(const FakeClock& clock) : clock_(clock) {}

    bool writeFrame(const QByteArray& frame, int replyLength) override
    {
        // Every write is recorded, also one the port does not take.
        writes.push_back({clock_.now, frame, replyLength});
        return !failWrites;
    }
    void close() override { ++closes; }

    std::vector<Write> writes;
    bool failWrites = false;
    int closes = 0;

private:
    const FakeClock& clock_;
};

class FakeListener : public IDownloadListener
{
public:
    void onFrameGauge(int position, int maximum) override { gauge.emplace_back(position, maximum); }
    void onStageEnd(int step) override { stageEnds.push_back(step); }
    void onFailed(const QString& text) override { failures.push_back(text); }
    void onCancelled() override { ++cancels; }

    std::vector<std::pair<int, int>> gauge;
    std::vector<int> stageEnds;
    std::vector<QString> failures;
    int cancels = 0;
};

// The panel's 6-byte answer to a frame of command: code 0xAA acknowledges.
inline QByteArray PanelReply(std::uint8_t command, std::uint8_t code = TDownloadProtocol::Acknowledge)
{
    QByteArray bytes = QByteArray::fromHex("A5A5");
    bytes += static_cast<char>(command);
    bytes += static_cast<char>(code);
    bytes += QByteArray(2, '\0');
    return bytes;
}
