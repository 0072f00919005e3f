/*
 * Runs a screen against a loaded driver module as a chain with one request out at a time. Each
 * tick sends a queued write or the next polled object's read, and each answer, failure or timeout
 * moves the chain on. Every frame carries a tag the answer must echo; answers to older requests
 * are dropped as late. After the last object an alarm read ends the cycle. Keys and register input
 * only queue a write, and driver notices from any thread are moved to this thread before they
 * touch state.
 */
#include "TRunController.h"

#include "GbkCodec.h"
#include "RendererSetup.h"
#include "RunTexts.h"
#include "RunWordValues.h"
#include "TCanvasPainter.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "Tlcdqushitu.h"
#include "Tpageobj.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

constexpr std::uint8_t AnswerValid = ZD740_ANSWER_VALID;
// Offset of the tag in request frames and in answer records alike.
constexpr int TagByte = 17;

// Pending writes.
constexpr int NoWrite = 0;
constexpr int WriteOn = 1;
constexpr int WriteOff = 2;
// The coil is read first, and its answer turns this into WriteOn or WriteOff.
constexpr int ReadThenInvert = 3;
constexpr int WriteWord = 4;

} // namespace

TRunController::TRunController(TProgramObj& project, QObject* parent) : QObject(parent), project_(project)
{
    // The sink carries this object as context, so the static notice callback can find it.
    sink_.context = this;
    sink_.notice = &TRunController::onDriverNotice;
    timer_.setInterval(CycleMs);
    connect(&timer_, &QTimer::timeout, this, &TRunController::Tick);
    answerTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this, &TRunController::answerTimedOut);
}

TRunController::~TRunController()
{
    timer_.stop();
    // Closing joins the module's own thread, so no notice reaches this
    // object once it is gone.
    driver_.Unload();
}

bool TRunController::SetRunScreen(std::int32_t screenNo)
{
    // current_ at -1 makes the next PollNext start from the screen's first object.
    current_ = -1;
    // One false flag per project alarm, reset even when the screen is not found.
    alarmFlags_.assign(project_.Alarms.size(), false);
    screen_ = project_.FindScreen(screenNo);
    if (!screen_)
        return false;
    const bool polled = std::any_of(screen_->Objects.begin(), screen_->Objects.end(),
                                    [](const auto& o) { return o && RunRequests::IsPolled(*o); });
    // True when there is anything to poll: a polled object on the screen or any alarm.
    return polled || !project_.Alarms.empty();
}

TRunController::StartResult TRunController::Start(const QString& devicesFolder, const QString& device)
{
    StartResult result;
    const QString file = TDriverModule::FileFor(devicesFolder, project_.PlcCode);
    if (file.isEmpty() || !driver_.Load(file)) {
        result.message = RunTexts::Text(RunTexts::DriverNotLoaded, language_);
        if (!file.isEmpty())
            result.message += u'\n' + driver_.errorString();
        emit stateChanged();
        return result;
    }
    result.driverLoaded = true;
    const std::int32_t handleResult = driver_.SetHandle(&sink_);
    // The module's ReadVer is preferred; without it, the SetHandle result stands as the version.
    version_ = driver_.hasReadVer() ? driver_.ReadVer() : handleResult;
    device_ = device;
    // A failed port open leaves the driver loaded; driverLoaded and portOpen tell the two cases
    // apart.
    result.portOpen = openPort();
    if (!result.portOpen)
        result.message = RunTexts::Text(RunTexts::PortNotOpened, language_);
    emit stateChanged();
    return result;
}

QString TRunController::driverFileName() const
{
    return QFileInfo(driver_.fileName()).fileName();
}

bool TRunController::isVirtual() const
{
    return driver_.isLoaded() && TDriverModule::IsFallback(driver_.fileName());
}

QString TRunController::versionText() const
{
    return RunTexts::Text(RunTexts::DriverVersion, language_).arg(version_);
}

bool TRunController::openPort()
{
    const TLinkBlock& link = project_.Link;
    portOpen_ = driver_.CommOpen(link.BaudRate, link.DataBits, link.StopBits, link.Parity, device_);
    // The cycle timer runs only while the port is open.
    SetTimerRunning(portOpen_);
    return portOpen_;
}

void TRunController::closePort()
{
    driver_.CommClose();
    portOpen_ = false;
    // Whatever was out is gone with the port; its answer, should one still
    // come, is dropped as late.
    outstanding_ = {};
    answerTimer_.stop();
}

void TRunController::SetStopped(bool stopped)
{
    // Setting the same state again does nothing and emits no stateChanged.
    if (stopped == stopped_)
        return;
    stopped_ = stopped;
    if (stopped) {
        SetTimerRunning(false);
        closePort();
    } else if (driver_.isLoaded()) {
        // Resuming reopens the port only when a driver is loaded, and openPort restarts the timer
        // along with it.
        openPort();
    }
    emit stateChanged();
}

void TRunController::SetTimerRunning(bool running)
{
    if (running)
        timer_.start();
    else
        timer_.stop();
    emit stateChanged();
}

void TRunController::Tick()
{
    // A queued write goes ahead of the next poll. Both paths return at once while a request is
    // out, so a tick never sends a second one.
    if (pending_ != NoWrite)
        SendPendingWrite();
    else
        PollNext();
}

void TRunController::PollNext()
{
    if (stopped_ || outstanding_.active || !screen_)
        return;
    const auto& objects = screen_->Objects;
    // Resumes after the object polled last, skipping objects that have no read request.
    for (int i = current_ + 1; i < int(objects.size()); ++i) {
        TLCDBlockObj* object = objects[std::size_t(i)].get();
        const auto request = object ? RunRequests::ReadRequest(*object, typeCodes()) : std::nullopt;
        if (!request)
            continue;
        current_ = i;
        send(*request, Purpose::Poll, object);
        return;
    }
    // Past the last object comes the alarm read; with no alarm request the cycle ends, and the
    // next tick starts again from the first object.
    current_ = -1;
    if (const auto alarm = RunRequests::AlarmRequest(project_, typeCodes()))
        send(*alarm, Purpose::Alarm, nullptr);
    else
        finishCycle();
}

void TRunController::SendPendingWrite()
{
    if (stopped_ || outstanding_.active)
        return;
    switch (pending_) {
    case WriteOn:
    case WriteOff:
    case WriteWord:
        // Cleared before sending, so a failed write is not sent again.
        pending_ = NoWrite;
        send(writeRequest_, Purpose::Write, nullptr);
        break;
    case ReadThenInvert:
        // The kind stays pending until the bit answer decides the write.
        send(invertRead_, Purpose::InvertRead, nullptr);
        break;
    default:
        break;
    }
}

bool TRunController::send(const RunRequests::Frame& request, Purpose purpose, TLCDBlockObj* object)
{
    RunRequests::Frame tagged = request;
    // Tags run 1 to 255 and wrap to 1, never 0, because handleAnswer accepts an answer tagged 0 as
    // matching any request.
    lastTag_ = lastTag_ == 255 ? 1 : std::uint8_t(lastTag_ + 1);
    tagged[TagByte] = lastTag_;
    // Only one request is ever tracked, so this replaces whatever outstanding_ held.
    outstanding_ = {true, lastTag_, purpose, object};
    emit traceLine(TraceLine(QStringLiteral("Exe->Dll:"), tagged.data(), int(tagged.size())));
    answerTimer_.start(answerTimeoutMs_);
    driver_.DataToDriver(tagged.data(), std::int32_t(tagged.size()));
    return true;
}

void TRunController::onDriverNotice(void* context, std::int32_t what, std::int32_t kind)
{
    // Any thread: the notice is handled completely on the controller's own.
    auto* self = static_cast<TRunController*>(context);
    QMetaObject::invokeMethod(
        self, [self, what, kind] { self->handleNotice(what, kind); }, Qt::QueuedConnection);
}

void TRunController::handleNotice(std::int32_t what, std::int32_t kind)
{
    // Only notice codes from SENT to ANSWER are fetched; any other code, or a notice arriving
    // after unloading, is ignored.
    if (what < ZD740_NOTICE_SENT || what > ZD740_NOTICE_ANSWER || !driver_.isLoaded())
        return;
    std::array<std::uint8_t, ZD740_FETCH_BUFFER_BYTES> buffer{};
    std::int32_t length = 0;
    if (!driver_.DataFromDriver(what, length, buffer.data()))
        return;
    switch (what) {
    case ZD740_NOTICE_SENT:
        emit traceLine(TraceLine(QString(12, u' ') + QStringLiteral("SEND: "), buffer.data(), length));
        break;
    case ZD740_NOTICE_RECEIVED:
        emit traceLine(TraceLine(QStringLiteral("RECI: "), buffer.data(), length));
        break;
    default:
        emit traceLine(TraceLine(QStringLiteral("DLL->EXE: "), buffer.data(), length));
        handleAnswer(buffer.data(), kind);
        break;
    }
}

void TRunController::handleAnswer(const std::uint8_t* record, std::int32_t kind)
{
    const std::uint8_t tag = record[TagByte];
    // With nothing out, or a tag that is neither 0 nor the one sent, the answer is only logged as
    // late.
    if (!outstanding_.active || (tag != 0 && tag != outstanding_.tag)) {
        emit traceLine(RunTexts::Text(RunTexts::LateAnswer, language_));
        return;
    }
    // Copied and cleared first, so the handlers below may send the next request.
    const Outstanding done = outstanding_;
    outstanding_ = {};
    answerTimer_.stop();
    // Byte 19 marks a valid answer; anything else fails the request just as a timeout does.
    if (record[19] != AnswerValid) {
        emit traceLine(RunTexts::Text(RunTexts::RequestFailed, language_));
        handleFailed(done);
        return;
    }
    if (done.purpose == Purpose::Alarm) {
        // A list of one alarm is a plain bit read to a driver, answered as a bit.
        if (kind == ZD740_ANSWER_BIT) {
            // Builds a one-bit alarm record in the layout handleAlarmBits reads: byte 20 holds the
            // bit count and byte 21 the bit.
            std::array<std::uint8_t, 128> bits{};
            bits[20] = 1;
            bits[21] = record[21] == 1 ? 1 : 0;
            handleAlarmBits(bits.data());
        } else if (kind == ZD740_ANSWER_ALARM_BITS) {
            handleAlarmBits(record);
        } else {
            // An answer of any other kind still ends the cycle.
            finishCycle();
        }
        return;
    }
    switch (kind) {
    case ZD740_ANSWER_BIT:
        handleBit(done, record[21] == 1);
        break;
    case ZD740_ANSWER_WRITE_DONE:
        handleWriteDone();
        break;
    case ZD740_ANSWER_WORD:
        handleWord(done, record);
        break;
    default:
        // An answer of a kind the request did not ask for: the chain goes on.
        continueChain();
        break;
    }
}

void TRunController::answerTimedOut()
{
    if (!outstanding_.active)
        return;
    const Outstanding done = outstanding_;
    outstanding_ = {};
    // The trace gives the timeout in milliseconds.
    emit traceLine(RunTexts::Text(RunTexts::NoAnswer, language_).arg(answerTimeoutMs_));
    handleFailed(done);
}

void TRunController::handleFailed(const Outstanding& done)
{
    switch (done.purpose) {
    case Purpose::Write:
    case Purpose::InvertRead:
        // The operation is lost, visibly: the trace says so and the status bar.
        if (done.purpose == Purpose::InvertRead)
            pending_ = NoWrite;
        // The second half of a pulse is dropped with the failed write.
        pulseOff_ = false;
        emit statusMessage(RunTexts::Text(RunTexts::WriteFailed, language_));
        emit writeFinished(false);
        continueChain();
        break;
    case Purpose::Alarm:
        // The chain rests until the next tick, as after an alarm answer.
        finishCycle();
        break;
    case Purpose::Poll:
        continueChain();
        break;
    }
}

void TRunController::continueChain()
{
    if (pending_ != NoWrite)
        SendPendingWrite();
    else
        PollNext();
}

void TRunController::handleBit(const Outstanding& done, bool on)
{
    if (done.purpose == Purpose::InvertRead) {
        // Inverts the coil: found on, it gets the off write; found off, the on write. The write is
        // sent at once.
        writeRequest_ = on ? invertOff_ : invertOn_;
        pending_ = on ? WriteOff : WriteOn;
        SendPendingWrite();
        return;
    }
    if (done.purpose == Purpose::Poll && done.object && done.object->TypeCode == TObjectKind::Lamp) {
        static_cast<TLcdLight*>(done.object)->LiveState = on;
        emit objectUpdated(done.object);
    }
    continueChain();
}

void TRunController::handleWriteDone()
{
    if (pulseOff_) {
        // The second half of an ON->OFF key: the coil goes off again.
        pulseOff_ = false;
        // Reuses the on frame with byte 21 set to 0 as the off write.
        writeRequest_[21] = 0;
        pending_ = WriteOff;
        SendPendingWrite();
        return;
    }
    emit writeFinished(true);
    continueChain();
}

void TRunController::handleWord(const Outstanding& done, const std::uint8_t* record)
{
    TLCDBlockObj* object = done.object;
    if (done.purpose == Purpose::Poll && object) {
        // Width and sign follow RunWordValues for this object and the project's PLC code.
        const std::int64_t v = RunWordValues::ValueOf(*object, project_.PlcCode, record);
        switch (object->TypeCode) {
        case TObjectKind::StateText:
            static_cast<TLcdDText*>(object)->SelectState(std::int32_t(v));
            values_[object] = v;
            break;
        case TObjectKind::Register:
        case TObjectKind::BarGraph:
            values_[object] = v;
            CanvasPainter().SetLiveValue(*object, v);
            break;
        case TObjectKind::TrendChart: {
            auto* chart = static_cast<Tlcdqushitu*>(object);
            chart->SampleValues.push_back(v);
            // Keeps at most DotCount samples, and at least one. Trend charts get no values_ entry,
            // so hasValue stays false for them.
            const std::size_t keep = std::size_t(std::max(chart->DotCount, 1));
            if (chart->SampleValues.size() > keep)
                chart->SampleValues.erase(chart->SampleValues.begin(),
                                          chart->SampleValues.end() - std::ptrdiff_t(keep));
            chart->SampleCount = std::int32_t(chart->SampleValues.size());
            break;
        }
        default:
            break;
        }
        emit objectUpdated(object);
    }
    continueChain();
}

void TRunController::handleAlarmBits(const std::uint8_t* record)
{
    std::fill(alarmFlags_.begin(), alarmFlags_.end(), false);
    // Byte 20 counts the bits that start at byte 21, low bit first, so alarm bit 10 is bit 2 of
    // byte 22. An alarm whose bit is negative or past the count stays off.
    const int bits = record[20];
    for (int e = 0; e < int(alarmFlags_.size()); ++e) {
        const int bit = RunRequests::AlarmBitOf(project_, e);
        if (bit >= 0 && bit < bits)
            alarmFlags_[std::size_t(e)] = (record[21 + bit / 8] >> (bit % 8)) & 1;
    }
    emit alarmsUpdated();
    finishCycle();
}

void TRunController::finishCycle()
{
    // A write queued during the chain goes out now rather than a tick later.
    emit cycleFinished();
    // A write that waited for the chain goes out now rather than a tick later.
    if (pending_ != NoWrite)
        SendPendingWrite();
}

TLCDBlockObj* TRunController::Activate(const TPoint& dot)
{
    if (!screen_)
        return nullptr;
    // Any object at the dot is returned. Keys queue their write, an input-enabled register asks
    // for a value, and other objects do nothing.
    TLCDBlockObj* object = screen_->ObjectAt(dot.X, dot.Y);
    if (!object)
        return nullptr;
    if (object->TypeCode == TObjectKind::Key)
        OperateKey(static_cast<const TLcdKey&>(*object));
    else if (object->TypeCode == TObjectKind::Register && static_cast<TLcdFText*>(object)->InputEnabled)
        emit valueInputRequested(static_cast<TLcdFText*>(object));
    return object;
}

bool TRunController::OperateKey(const TLcdKey& key)
{
    const auto codes = typeCodes();
    // Action 2 writes the key's register; any other non-zero action is refused.
    if (key.Action == 2) {
        writeRequest_ = RunRequests::KeyRegisterWrite(key, codes);
        pending_ = WriteWord;
        return true;
    }
    if (key.Action != 0)
        return false; // screen jumps do nothing: the run's screen is fixed
    // Cleared first, so a pulse still waiting for its second half does not carry over into this
    // key.
    pulseOff_ = false;
    switch (key.CoilOp) {
    case 0:
        writeRequest_ = RunRequests::CoilWrite(key, true, codes);
        pending_ = WriteOn;
        break;
    case 1:
        writeRequest_ = RunRequests::CoilWrite(key, false, codes);
        pending_ = WriteOff;
        break;
    // Toggle: all three frames are built now, and the read's answer picks which write goes out.
    case 2:
        invertRead_ = RunRequests::CoilRead(key, codes);
        invertOn_ = RunRequests::CoilWrite(key, true, codes);
        invertOff_ = RunRequests::CoilWrite(key, false, codes);
        pending_ = ReadThenInvert;
        break;
    default:
        // ON->OFF: a pulse, the coil on and then off again, without a read.
        writeRequest_ = RunRequests::CoilWrite(key, true, codes);
        pending_ = WriteOn;
        pulseOff_ = true;
        break;
    }
    return true;
}

void TRunController::WriteRegister(const TLcdFText& object, std::int64_t value)
{
    writeRequest_ = RunRequests::RegisterWrite(object, value, typeCodes());
    // Only queued; it goes out on the next tick or when the chain next moves.
    pending_ = WriteWord;
}

bool TRunController::hasValue(const TLCDBlockObj& object) const
{
    // values_ gets entries only from word reads of state texts, registers and bar graphs.
    return values_.count(&object) != 0;
}

std::int64_t TRunController::value(const TLCDBlockObj& object) const
{
    const auto it = values_.find(&object);
    return it == values_.end() ? 0 : it->second;
}

std::vector<int> TRunController::activeAlarms() const
{
    std::vector<int> active;
    for (std::size_t e = 0; e < alarmFlags_.size(); ++e)
        if (alarmFlags_[e])
            active.push_back(int(e));
    return active;
}

QStringList TRunController::activeAlarmTexts() const
{
    QStringList texts;
    for (const int e : activeAlarms())
        texts << GbkCodec::toUnicode(project_.Alarms[std::size_t(e)].AlarmText);
    return texts;
}

QString TRunController::TraceLine(const QString& prefix, const std::uint8_t* bytes, int length)
{
    QString line = prefix;
    line.reserve(prefix.size() + 3 * length);
    for (int i = 0; i < length; ++i)
        line += QStringLiteral(" %1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    return line;
}

std::int32_t TRunController::typeCode(std::int32_t kind, std::int32_t wordFlag, std::int32_t typeIndex) const
{
    return driver_.TypeCode(kind, wordFlag, typeIndex);
}

RunRequests::TypeCodeLookup TRunController::typeCodes() const
{
    // The lookup captures this, so it must not outlive the controller.
    return [this](std::int32_t kind, std::int32_t wordFlag, std::int32_t typeIndex) {
        return typeCode(kind, wordFlag, typeIndex);
    };
}
