/*
 * Couples the serial port to the protocol object and drives the protocol with a repeating timer.
 * Bytes from the port go straight to ReplyBytes, and each tick calls TimerTick. The timer starts
 * when the port opens or a stage starts. It stops on Close, or once the protocol's timer is idle
 * and the port is closed.
 */
#include "TDownloadLink.h"

TDownloadLink::TDownloadLink(int language, QObject* parent)
    : QObject(parent), port_(language), protocol_(port_, clock_, *this, language)
{
    // TickMs sets how often the protocol gets a TimerTick.
    timer_.setInterval(TickMs);
    connect(&timer_, &QTimer::timeout, this, &TDownloadLink::tick);
    connect(&port_, &TSerialPort::bytesReceived, this,
            [this](const QByteArray& chunk) { protocol_.ReplyBytes(chunk); });
}

void TDownloadLink::setLanguage(int language)
{
    port_.setLanguage(language);
    protocol_.setLanguage(language);
}

TLinkResult<> TDownloadLink::OpenDownloadPort(const QString& device)
{
    auto result = port_.OpenDownloadPort(device);
    if (result.ok())
        timer_.start();
    return result;
}

bool TDownloadLink::Start(TDownloadStage stage, TSendList list)
{
    // The time-outs run also when the port has failed meanwhile, so that
    // the download ends with its failure report.
    timer_.start();
    return protocol_.Start(stage, std::move(list));
}

void TDownloadLink::Close()
{
    timer_.stop();
    protocol_.Close();
}

void TDownloadLink::tick()
{
    protocol_.TimerTick();
    // The timer keeps running while either the protocol still times something or the port is open;
    // only when both are idle does it stop.
    if (!protocol_.timerRunning() && !port_.isOpen())
        timer_.stop();
}
