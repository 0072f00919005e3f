#pragma once

#include "IDownloadListener.h"
#include "TDownloadProtocol.h"
#include "TLinkResult.h"
#include "TSerialPort.h"
#include "TSteadyClock.h"

#include <QObject>
#include <QTimer>

// The download without its window: the serial port, the protocol and the
// 300 ms send timer joined together. The window (or any controller) starts the
// stages, passes the user's cancel on and reacts to the signals.
class TDownloadLink : public QObject, private IDownloadListener
{
    Q_OBJECT

public:
    static constexpr int TickMs = 300;

    explicit TDownloadLink(int language = 0, QObject* parent = nullptr);

    void setLanguage(int language);

    // Opens the port of every download (115200 baud, 8 data bits, no parity,
    // 1 stop bit) and starts the send timer.
    TLinkResult<> OpenDownloadPort(const QString& device);
    bool Start(TDownloadStage stage, TSendList list);
    void AskCancel() { protocol_.AskCancel(); }
    void ConfirmCancel() { protocol_.ConfirmCancel(); }
    void WithdrawCancel() { protocol_.WithdrawCancel(); }
    // The end of a download, whatever way it ended: timer off, port closed,
    // send list emptied.
    void Close();

    const TDownloadProtocol& protocol() const { return protocol_; }
    const TPanelStatus& panelStatus() const { return protocol_.panelStatus(); }
    TSerialPort& port() { return port_; }

signals:
    void frameGauge(int position, int maximum);
    void stageEnded(int step);
    void failed(const QString& text);
    void cancelled();

private:
    void tick();
    void onFrameGauge(int position, int maximum) override { emit frameGauge(position, maximum); }
    void onStageEnd(int step) override { emit stageEnded(step); }
    void onFailed(const QString& text) override { emit failed(text); }
    void onCancelled() override { emit cancelled(); }

    TSerialPort port_;
    TSteadyClock clock_;
    TDownloadProtocol protocol_;
    QTimer timer_;
};
