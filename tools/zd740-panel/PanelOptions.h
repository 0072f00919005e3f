#pragma once

#include "FaultInjector.h"
#include "PanelDevice.h"
#include "ReplyWriter.h"

#include <QString>
#include <QStringList>
#include <optional>

// The emulator's command line.
struct PanelOptions
{
    QString port; // empty: a pseudo-terminal
    ReplyWriter::Settings reply;
    FaultInjector::Plan faults;
    PanelDevice::Status status;
    // Which status values were given; the others may come from the loaded memory.
    bool systemVersionGiven = false;
    bool picturesVersionGiven = false;
    bool idGiven = false;
    QString memoryFile;
    QString systemFile;
    bool fresh = false;
    bool flash = false;
    bool exitAfterDownload = false;
    QString logFile;
    bool verbose = false;
    bool help = false;

    // Options for args (without the program name); nothing, with the reason in
    // error, when they are not understood.
    static std::optional<PanelOptions> parse(const QStringList& args, QString* error);
    static QString helpText();
};
