/*
 * Connects the line, frame assembler, fault injector, panel device and reply writer. Received
 * chunks are cut into frames. The device answers each frame unless a fault refuses it, and the
 * possibly altered reply goes to the writer with the time the frame's last byte arrived. start
 * must succeed first, since it opens the log and loads the memory files. End of download saves
 * memory to the same files and, with exitAfterDownload, emits finished once the reply has gone
 * out. A line failure saves memory and emits finished(1).
 */
#include "PanelEmulator.h"

#include "DownloadFrame.h"
#include "PanelLine.h"
#include "ReplyWriter.h"

#include <QFileInfo>
#include <QTimer>
#include <cstdio>

PanelEmulator::PanelEmulator(const PanelOptions& options, PanelLine* line, QObject* parent)
    : QObject(parent), options_(options), line_(line), device_(memory_, options.status),
      faults_(options.faults), writer_(new ReplyWriter(line, options.reply, this))
{
    memory_.setFlashWrites(options.flash);
    connect(line_, &PanelLine::received, this, &PanelEmulator::receive);
    // A failed line still saves memory, so what was downloaded so far is kept, then reports code
    // 1.
    connect(line_, &PanelLine::failed, this, [this](const QString& reason) {
        log_.message(reason);
        std::fprintf(stderr, "zd740-panel: %s\n", qPrintable(reason));
        saveMemory();
        emit finished(1);
    });
}

bool PanelEmulator::start(QString* error)
{
    // The log opens before memory loads, so the values taken from the memory files can be logged.
    if (!log_.open(options_.logFile, options_.verbose, error) || !loadMemory(error))
        return false;
    const PanelDevice::Status& s = device_.status();
    log_.message(
        QStringLiteral("panel on %1: system version %2, picture library version %3, language %4, id %5")
            .arg(line_->peerPath())
            .arg(s.systemVersion)
            .arg(s.picturesVersion)
            .arg(s.language)
            .arg(s.id));
    return true;
}

bool PanelEmulator::loadMemory(QString* error)
{
    // With fresh set, existing files are ignored. A missing file is not an error; that area is
    // simply left as constructed.
    auto wanted = [this](const QString& path) {
        return !options_.fresh && !path.isEmpty() && QFileInfo::exists(path);
    };
    const bool memoryLoaded = wanted(options_.memoryFile);
    const bool systemLoaded = wanted(options_.systemFile);
    if (memoryLoaded && !memory_.load(PanelMemory::Area::Application, options_.memoryFile, error))
        return false;
    if (systemLoaded && !memory_.load(PanelMemory::Area::System, options_.systemFile, error))
        return false;
    // Only areas actually loaded are inspected, so without files the status stays as the options
    // give it.
    adoptLoadedStatus(systemLoaded, memoryLoaded);
    return true;
}

void PanelEmulator::adoptLoadedStatus(bool systemLoaded, bool memoryLoaded)
{
    // Values given on the command line win over what the memory says.
    const QString adopted = device_.adoptFromMemory(systemLoaded, memoryLoaded);
    PanelDevice::Status status = device_.status();
    // For example, a loaded system program of version 3 with systemVersion given as 5 reports 5.
    if (options_.systemVersionGiven)
        status.systemVersion = options_.status.systemVersion;
    if (options_.idGiven)
        status.id = options_.status.id;
    if (options_.picturesVersionGiven)
        status.picturesVersion = options_.status.picturesVersion;
    device_.setStatus(status);
    if (!adopted.isEmpty())
        log_.message(QStringLiteral("memory files: ") + adopted);
}

void PanelEmulator::receive(const QByteArray& bytes)
{
    const qint64 lastArrived = writer_->received(bytes.size());
    // A frame with k bytes already behind it in the buffer ended k byte times before the chunk's
    // last byte.
    for (const FrameAssembler::Frame& frame : assembler_.feed(bytes))
        handleFrame(frame, lastArrived - frame.bytesAfter * writer_->byteTime());
}

void PanelEmulator::handleFrame(const FrameAssembler::Frame& received, qint64 arrivedAt)
{
    const DownloadFrame frame(received.bytes);
    PanelDevice::Answer answer;
    // Bad sums are refused before takeNak, so a planned refusal is only spent on a valid frame.
    if (!received.checksumValid)
        answer = {PanelDevice::shortReply(frame.command(), PanelDevice::Nak),
                  QStringLiteral("bad checksum, nak")};
    else if (faults_.takeNak())
        answer = {PanelDevice::shortReply(frame.command(), PanelDevice::Nak), QStringLiteral("refused, nak")};
    else
        answer = device_.handle(frame);

    QString note = answer.note;
    // Fault notes are appended to the device's note, so one log line names both.
    const QByteArray reply = faults_.apply(frame.command(), answer.reply, note);
    log_.frame(frame.command(), frame.address(), frame.count(), note);
    // A dropped or unanswered reply sends nothing, but the frame was still carried out and logged.
    if (!reply.isEmpty())
        writer_->send(reply, arrivedAt);
    // Memory is saved even when a fault suppressed the reply to command 6.
    if (answer.endOfDownload)
        endOfDownload();
}

void PanelEmulator::endOfDownload()
{
    const bool saved = saveMemory();
    // finishing_ keeps a repeated command 6 from starting a second wait.
    if (options_.exitAfterDownload && !finishing_) {
        finishing_ = true;
        finishWhenDelivered(saved ? 0 : 1);
    }
}

void PanelEmulator::finishWhenDelivered(int code, int waitedMs)
{
    // The reply to command 6 should reach the PC before the line goes away;
    // a PC that no longer reads is given two seconds.
    constexpr int Step = 20;
    // The two-second count only runs while the writer is idle; it restarts from zero whenever the
    // writer is busy again.
    if (writer_->idle() && (line_->unsent() == 0 || waitedMs >= 2000)) {
        emit finished(code);
        return;
    }
    const int waited = writer_->idle() ? waitedMs + Step : 0;
    QTimer::singleShot(Step, this, [this, code, waited] { finishWhenDelivered(code, waited); });
}

bool PanelEmulator::saveMemory()
{
    bool ok = true;
    auto save = [&](PanelMemory::Area area, const QString& path) {
        QString error;
        // Areas with no path are skipped, and a failure on one area still lets the other be saved.
        if (path.isEmpty() || memory_.save(area, path, &error))
            return;
        log_.message(error);
        std::fprintf(stderr, "zd740-panel: %s\n", qPrintable(error));
        ok = false;
    };
    save(PanelMemory::Area::Application, options_.memoryFile);
    save(PanelMemory::Area::System, options_.systemFile);
    return ok;
}
