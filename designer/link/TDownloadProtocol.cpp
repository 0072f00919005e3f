#include "TDownloadProtocol.h"

#include "IClock.h"
#include "IDownloadListener.h"
#include "IFramePort.h"
#include "LanguageText.h"
#include "LogWriters.h"
#include "PanelCommands.h"

namespace {

constexpr std::uint8_t FrameHead = 0xA5;

std::uint8_t byteAt(const QByteArray& bytes, int i)
{
    return static_cast<std::uint8_t>(bytes.at(i));
}

} // namespace

TDownloadProtocol::TDownloadProtocol(IFramePort& port, const IClock& clock, IDownloadListener& listener,
                                     int language)
    : port_(port), clock_(clock), listener_(listener), language_(language)
{}

bool TDownloadProtocol::Start(TDownloadStage stage, TSendList list)
{
    stop();
    list_ = std::move(list);
    stage_ = stage;
    index_ = 0;
    retries_ = 0;
    fault_ = TLineFault::None;
    writeFailed_ = false;
    cancel_ = TCancelState::None;
    if (stage == TDownloadStage::Query)
        status_ = {};
    if (list_.empty())
        return false;
    listener_.onFrameGauge(0, static_cast<int>(list_.size()) - 1);
    SendFrame();
    return true;
}

void TDownloadProtocol::ReplyBytes(const QByteArray& chunk)
{
    if (!receiving_ || !frameOutstanding() || chunk.isEmpty())
        return;
    // A reply starts with A5; anything else before it is line noise.
    if (reply_.isEmpty() && byteAt(chunk, 0) != FrameHead)
        return;
    reply_ += chunk;
    if (reply_.size() < ReplyHeadBytes)
        return;
    const std::uint8_t command = sentCommand();
    if (byteAt(reply_, 2) != command) {
        Retry(TLineFault::Refused);
        return;
    }
    if (command == QueryStatus) {
        // A longer report is never taken: the time-out asks again.
        if (reply_.size() != Tsenddata::FrameBytes)
            return;
        receiving_ = false;
        keepStatus();
        Next();
        return;
    }
    if (byteAt(reply_, 3) == Acknowledge) {
        receiving_ = false;
        Next();
    } else {
        Retry(TLineFault::Refused);
    }
}

void TDownloadProtocol::TimerTick()
{
    if (!timerOn_ || !waiting_ || cancel_ != TCancelState::None || !frameOutstanding())
        return;
    if (clock_.nowMs() - sendTime_ > timeoutMs_) {
        timerOn_ = false;
        Retry(writeFailed_ ? TLineFault::LineLost : TLineFault::NoAnswer);
    }
}

void TDownloadProtocol::AskCancel()
{
    if (cancel_ != TCancelState::None)
        return;
    cancel_ = TCancelState::Asking;
    timerOn_ = false;
}

void TDownloadProtocol::ConfirmCancel()
{
    if (cancel_ != TCancelState::Asking)
        return;
    Close();
    cancel_ = TCancelState::Cancelled;
    listener_.onCancelled();
}

void TDownloadProtocol::WithdrawCancel()
{
    if (cancel_ != TCancelState::Asking)
        return;
    cancel_ = TCancelState::None;
    // The frame that was out when the user asked is written again after its
    // time-out, also when its reply came in meanwhile.
    if (frameOutstanding()) {
        waiting_ = true;
        timerOn_ = true;
    }
}

void TDownloadProtocol::Close()
{
    stop();
    port_.close();
    list_.clear();
    index_ = 0;
    retries_ = 0;
}

void TDownloadProtocol::SendFrame()
{
    const Tsenddata& frame = list_[index_];
    if (const auto info = CommandReplyInfo(frame.command())) {
        replyLength_ = info->replyLength;
        timeoutMs_ = info->timeoutMs;
    }
    reply_.clear();
    writeFailed_ = !port_.writeFrame(frame.Bytes, replyLength_);
    // A write that failed is timed like one that went out: its time-out leads
    // to the next try, and after the last try to the failure report, rather
    // than to a download that waits for ever.
    receiving_ = true;
    waiting_ = true;
    timerOn_ = true;
    sendTime_ = clock_.nowMs();
}

void TDownloadProtocol::Next()
{
    stop();
    if (!frameOutstanding() || cancel_ != TCancelState::None)
        return;
    ++index_;
    const int last = static_cast<int>(list_.size()) - 1;
    if (index_ <= last) {
        retries_ = 0;
        fault_ = TLineFault::None;
        SendFrame();
        if (stage_ != TDownloadStage::Query)
            listener_.onFrameGauge(index_, last);
        return;
    }
    listener_.onStageEnd(stage_ == TDownloadStage::Query ? 17 : 16);
}

void TDownloadProtocol::Retry(TLineFault fault)
{
    fault_ = fault;
    // The panel may already have left download mode when it should answer the
    // end of download: no answer is as good as an acknowledgement.
    if (sentCommand() == FinishDownload) {
        Next();
        return;
    }
    if (retries_ >= MaxRetries) {
        Fail();
        return;
    }
    // Every write is a try, also one the port did not take: a port that is
    // gone takes none, and the download must end in the failure report
    // instead of writing the frame for ever.
    ++retries_;
    SendFrame();
}

void TDownloadProtocol::Fail()
{
    Close();
    cancel_ = TCancelState::None;
    listener_.onFailed(FailureText(fault_, language_));
}

QString TDownloadProtocol::FailureText(TLineFault fault, int language)
{
    QString text = LanguageText(language, 379, QStringLiteral("通讯出错"));
    switch (fault) {
    case TLineFault::NoAnswer:
        text += u'\n' +
                LanguageText(language, 1230, QStringLiteral("屏没有应答。请检查电缆、通信口和屏的电源。"));
        break;
    case TLineFault::Refused:
        text += u'\n' + LanguageText(language, 1231, QStringLiteral("屏多次重发后仍然拒收数据帧。"));
        break;
    case TLineFault::LineLost:
        text += u'\n' + LanguageText(language, 1232, QStringLiteral("通信线路中断：通信口已关闭或被拔出。"));
        break;
    case TLineFault::None:
        break;
    }
    return text;
}

void TDownloadProtocol::stop()
{
    waiting_ = false;
    timerOn_ = false;
    receiving_ = false;
}

void TDownloadProtocol::keepStatus()
{
    status_.received = true;
    status_.systemVersion = byteAt(reply_, 6);
    status_.pictureVersion = byteAt(reply_, 7);
    status_.languageCode = byteAt(reply_, 8);
    status_.identifier = byteAt(reply_, 40);
    AppendDownloadLog(
        QStringLiteral(
            "系统版本号mRsysver =%1 字库版本号mRgalleryver=%2,内置信息语言代码=%3,PLC类型mRplccode=%4")
            .arg(status_.systemVersion)
            .arg(status_.pictureVersion)
            .arg(status_.languageCode)
            .arg(status_.identifier));
}
