#pragma once

#include "SysbinContainer.h"

#include <QSet>
#include <QStringList>

// Reads the entry options of "mksysbin write" into a container:
//   --program ID FILE [--name NAME] [--note TEXT]
//   --panel-program ID [--size BYTES]
class EntryParser
{
public:
    enum class Result
    {
        Ok,
        Usage,       // the arguments are wrong
        FileFailure, // a program file could not be read
    };

    static constexpr int DefaultPanelProgramSize = 4000;

    EntryParser(const QStringList& args, SysbinContainer& container) : args_(args), container_(container) {}

    // Parses args from index on; the reason for a failure is in error.
    Result parse(int index, QString& error);

    static QByteArray panelProgramName(int id);

private:
    bool value(int& index, const QString& option, QString& text, QString& error);
    Result addProgram(int& index, QString& error);
    Result addPanelProgram(int& index, QString& error);
    Result addEntry(SysbinEntry entry, QString& error);

    const QStringList& args_;
    SysbinContainer& container_;
    QSet<int> ids_;
};
