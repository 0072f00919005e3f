#pragma once

#include "TPanelStatus.h"
#include "Tsenddata.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class IClock;
class IDownloadListener;
class IFramePort;

// The two send lists of a download: the query list, answered by the end-of-query
// step 17, and the download list, answered by step 16.
enum class TDownloadStage
{
    Query = 1,
    Download = 15,
};

// Why the last try of a frame went wrong; the failure report names the last.
enum class TLineFault
{
    None,
    NoAnswer, // the time-out ran out without a reply
    Refused,  // the panel answered with a refusal or a reply to another command
    LineLost, // the frame could not be written: the port is gone
};

enum class TCancelState
{
    None = 0,
    Asking = 1,
    Cancelled = 2,
};

// The conversation with the panel: one frame at a time, each answered before
// the next is written, resent on a wrong reply or a time-out. It owns the send
// list of the current stage. The event source is the caller's: received bytes
// come in through ReplyBytes, the send timer through TimerTick (every 300 ms).
class TDownloadProtocol
{
public:
    static constexpr int MaxRetries = 6; // a frame is written at most 7 times
    static constexpr int ReplyHeadBytes = 6;
    static constexpr std::uint8_t Acknowledge = 0xAA;

    TDownloadProtocol(IFramePort& port, const IClock& clock, IDownloadListener& listener, int language = 0);
    TDownloadProtocol(const TDownloadProtocol&) = delete;
    TDownloadProtocol& operator=(const TDownloadProtocol&) = delete;

    void setLanguage(int language) { language_ = language; }

    // Takes the list and writes its first frame; false (and nothing sent)
    // for an empty list.
    bool Start(TDownloadStage stage, TSendList list);
    // A chunk of bytes from the port.
    void ReplyBytes(const QByteArray& chunk);
    void TimerTick();

    // Cancel is a question to the user: while it is asked no time-out runs.
    void AskCancel();
    void ConfirmCancel();
    void WithdrawCancel();

    // Ends whatever runs without a report: timer off, port closed, list emptied.
    void Close();

    const TPanelStatus& panelStatus() const { return status_; }
    const TSendList& sendList() const { return list_; }
    int index() const { return index_; }
    int retryCount() const { return retries_; }
    TCancelState cancelState() const { return cancel_; }
    TDownloadStage stage() const { return stage_; }
    bool timerRunning() const { return timerOn_; }
    bool waiting() const { return waiting_; }
    bool receiving() const { return receiving_; }
    TLineFault lastFault() const { return fault_; }

    // The failure report for fault: the text of key 379 and, on a line of its
    // own, what happened.
    static QString FailureText(TLineFault fault, int language);

private:
    bool frameOutstanding() const { return index_ < static_cast<int>(list_.size()); }
    std::uint8_t sentCommand() const { return list_[index_].command(); }
    void SendFrame();
    void Next();
    void Retry(TLineFault fault);
    void Fail();
    void stop();
    void keepStatus();

    IFramePort& port_;
    const IClock& clock_;
    IDownloadListener& listener_;
    int language_ = 0;

    TSendList list_;
    int index_ = 0;
    int retries_ = 0;
    TCancelState cancel_ = TCancelState::None;
    TDownloadStage stage_ = TDownloadStage::Query;
    TPanelStatus status_;

    QByteArray reply_;
    int replyLength_ = 6;
    int timeoutMs_ = 1000;
    qint64 sendTime_ = 0;
    bool receiving_ = false;
    bool waiting_ = false;
    bool timerOn_ = false;
    bool writeFailed_ = false; // the last write of the current frame did not reach the port
    TLineFault fault_ = TLineFault::None;
};
