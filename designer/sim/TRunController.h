#pragma once

#include "RunRequests.h"
#include "TDriverModule.h"
#include "TRect.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TLCDBlockObj;
class TLcdFText;
class TLcdKey;
class TProgramObj;
class Tpageobj;

// One simulation run of one screen against a PLC, below the widgets: the run
// window and `zd740 simulate` both drive it.
//
// It loads the driver module of the project's PLC, opens the port through
// it and walks the screen's polled objects one request at a time: each
// answer moves the chain on to the next object, the alarm bits end it, and
// the cycle timer starts it again. Only one request is outstanding at a
// time; one that gets no answer within the answer time-out ends as failed,
// and an answer that comes later is dropped. Key operations and entered
// values become pending writes, sent at the next tick or as soon as an
// answer arrives.
class TRunController : public QObject
{
    Q_OBJECT

public:
    static constexpr int CycleMs = 1500;
    static constexpr int DefaultAnswerTimeoutMs = 3000;

    explicit TRunController(TProgramObj& project, QObject* parent = nullptr);
    ~TRunController() override;

    // The screen of the run; false when it has neither polled objects nor
    // alarm entries (or does not exist).
    bool SetRunScreen(std::int32_t screenNo);
    Tpageobj* screen() const { return screen_; }
    TProgramObj& project() const { return project_; }
    int language() const { return language_; }
    void setLanguage(int language) { language_ = language; }
    void setAnswerTimeoutMs(int ms) { answerTimeoutMs_ = ms; }

    struct StartResult
    {
        bool driverLoaded = false;
        bool portOpen = false;
        QString message; // empty when both worked
    };
    // Loads the driver module from devicesFolder, hands it the notice sink,
    // reads its version and opens device with the project's serial
    // settings. The cycle timer runs exactly when the port opened.
    StartResult Start(const QString& devicesFolder, const QString& device);

    bool driverLoaded() const { return driver_.isLoaded(); }
    bool portOpen() const { return portOpen_; }
    // The module file's name (without its folder), and whether it is the
    // virtual PLC that stands in for models without a module of their own.
    QString driverFileName() const;
    bool isVirtual() const;
    // "driver ver :N.00".
    QString versionText() const;

    // "Stop run": stopping closes the port; resuming opens it again.
    void SetStopped(bool stopped);
    bool stopped() const { return stopped_; }
    void SetTimerRunning(bool running);
    bool timerRunning() const { return timer_.isActive(); }

    // The timer's work: a pending write, else the next poll.
    void Tick();
    // Sends the read request of the next polled object; after the last,
    // the alarm request. Nothing while stopped or while a request is out.
    void PollNext();
    void SendPendingWrite();

    // What a double click on a dot does: a key writes, a register with
    // input asks for a value (valueInputRequested). Returns the object hit.
    TLCDBlockObj* Activate(const TPoint& dot);
    // A key's operation: its coil (ON, OFF, reverse, ON->OFF pulse) or its
    // register value. False when the key has nothing to write.
    bool OperateKey(const TLcdKey& key);
    // Writes an entered value (already scaled by 10^Decimals) to a register.
    void WriteRegister(const TLcdFText& object, std::int64_t value);

    bool busy() const { return outstanding_.active; }
    // True while nothing is outstanding and no write waits.
    bool idle() const { return !outstanding_.active && pending_ == 0 && !pulseOff_; }
    int pendingWrite() const { return pending_; }
    int currentIndex() const { return current_; }

    // The last value read for a register, state text or bar graph.
    bool hasValue(const TLCDBlockObj& object) const;
    std::int64_t value(const TLCDBlockObj& object) const;
    // Indexes into the project's Alarms whose bit is on, in list order.
    std::vector<int> activeAlarms() const;
    QStringList activeAlarmTexts() const;

    // The trace line of a request or an answer: prefix, then " XX" per byte.
    static QString TraceLine(const QString& prefix, const std::uint8_t* bytes, int length);

signals:
    void traceLine(const QString& line);
    void objectUpdated(TLCDBlockObj* object);
    void alarmsUpdated();
    // The chain has come to rest: after the alarm answer, or after the last
    // object when there is no alarm list.
    void cycleFinished();
    void writeFinished(bool ok);
    void statusMessage(const QString& message);
    void valueInputRequested(TLcdFText* object);
    void stateChanged();

private:
    enum class Purpose
    {
        Poll,
        Alarm,
        Write,
        InvertRead
    };
    struct Outstanding
    {
        bool active = false;
        std::uint8_t tag = 0;
        Purpose purpose = Purpose::Poll;
        TLCDBlockObj* object = nullptr;
    };

    static void onDriverNotice(void* context, std::int32_t what, std::int32_t kind);
    void handleNotice(std::int32_t what, std::int32_t kind);
    void handleAnswer(const std::uint8_t* record, std::int32_t kind);
    void handleFailed(const Outstanding& done);
    void handleBit(const Outstanding& done, bool on);
    void handleWord(const Outstanding& done, const std::uint8_t* record);
    void handleAlarmBits(const std::uint8_t* record);
    void handleWriteDone();
    void continueChain();
    void answerTimedOut();
    bool send(const RunRequests::Frame& request, Purpose purpose, TLCDBlockObj* object);
    bool openPort();
    void closePort();
    std::int32_t typeCode(std::int32_t kind, std::int32_t wordFlag, std::int32_t typeIndex) const;
    RunRequests::TypeCodeLookup typeCodes() const;
    void finishCycle();

    TProgramObj& project_;
    Tpageobj* screen_ = nullptr;
    int language_ = 1;
    int answerTimeoutMs_ = DefaultAnswerTimeoutMs;
    TDriverModule driver_;
    zd740_notice_sink sink_{};
    std::int32_t version_ = 0;
    QString device_;
    bool portOpen_ = false;
    bool stopped_ = false;

    int current_ = -1;
    std::vector<bool> alarmFlags_;
    int pending_ = 0;
    bool pulseOff_ = false;
    RunRequests::Frame writeRequest_{};
    RunRequests::Frame invertRead_{};
    RunRequests::Frame invertOn_{};
    RunRequests::Frame invertOff_{};
    Outstanding outstanding_;
    std::uint8_t lastTag_ = 0;
    QTimer timer_;
    QTimer answerTimer_;
    std::unordered_map<const TLCDBlockObj*, std::int64_t> values_;
};
