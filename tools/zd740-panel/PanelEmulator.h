#pragma once

#include "FaultInjector.h"
#include "FrameAssembler.h"
#include "FrameLog.h"
#include "PanelDevice.h"
#include "PanelMemory.h"
#include "PanelOptions.h"

#include <QObject>

class PanelLine;
class ReplyWriter;

// The emulated panel: receives frames on its line, carries them out on its
// memory, answers them (with the faults asked for), and keeps its memory in
// files.
class PanelEmulator : public QObject
{
    Q_OBJECT

public:
    PanelEmulator(const PanelOptions& options, PanelLine* line, QObject* parent = nullptr);

    // Loads the memory files and opens the log; false with the reason on failure.
    bool start(QString* error);
    // Writes the memory files; false when one could not be written.
    bool saveMemory();

signals:
    // The emulator has nothing left to do; code is the exit status.
    void finished(int code);

private:
    bool loadMemory(QString* error);
    void adoptLoadedStatus(bool systemLoaded, bool memoryLoaded);
    void receive(const QByteArray& bytes);
    void handleFrame(const FrameAssembler::Frame& frame, qint64 arrivedAt);
    void endOfDownload();
    void finishWhenDelivered(int code, int waitedMs = 0);

    PanelOptions options_;
    PanelLine* line_;
    PanelMemory memory_;
    PanelDevice device_;
    FaultInjector faults_;
    FrameAssembler assembler_;
    FrameLog log_;
    ReplyWriter* writer_;
    bool finishing_ = false;
};
