/*
 * Turns the entry options of the write command into entries of a SysbinContainer. parse walks the
 * argument list from a given index and hands --program and --panel-program to their adders. The
 * adders take their values by moving a shared index forward through value. Every new entry then
 * goes through addEntry, which rejects a repeated system ID and appends the entry to the
 * container. The container's version must be set before parse runs, because panel program entries
 * are built with its designerVersion. Parsing stops at the first problem, leaving the reason in
 * error and returning Usage or FileFailure.
 */
#include "EntryParser.h"

#include "GbkCodec.h"
#include "PanelSystemProgram.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// True only for a whole number from 0 to MaxId; id is assigned even when the text does not parse,
// so callers look only at the result.
bool systemId(const QString& text, int& id)
{
    bool ok = false;
    id = text.toInt(&ok);
    return ok && id >= 0 && id <= SysbinContainer::MaxId;
}

// The filler texts make the container easy to recognise in a dump; Designer
// skips them.
QByteArray entryFiller(int id)
{
    return "end of system program " + QByteArray::number(id);
}

} // namespace

// Pads the ID to three digits, so 7 gives "ZD740P007.BIN"; longer IDs are not cut, so 1234 gives
// "ZD740P1234.BIN".
QByteArray EntryParser::panelProgramName(int id)
{
    return "ZD740P" + QByteArray::number(id).rightJustified(3, '0') + ".BIN";
}

// Moves index onto the option's value and returns it in text; at the end of the list index stays
// where it is and error names the option.
bool EntryParser::value(int& index, const QString& option, QString& text, QString& error)
{
    if (index + 1 >= args_.size()) {
        error = option + QStringLiteral(" wants a value");
        return false;
    }
    text = args_[++index];
    return true;
}

EntryParser::Result EntryParser::parse(int index, QString& error)
{
    // After each call index sits on the last argument the adder consumed, so the loop's increment
    // lands on the next option.
    for (; index < args_.size(); ++index) {
        // Starting from Usage means that any argument that is not a known option ends parsing with
        // the error set below.
        Result result = Result::Usage;
        if (args_[index] == QLatin1String("--program"))
            result = addProgram(index, error);
        else if (args_[index] == QLatin1String("--panel-program"))
            result = addPanelProgram(index, error);
        else
            error = QStringLiteral("unexpected argument \"%1\"").arg(args_[index]);
        if (result != Result::Ok)
            return result;
    }
    if (container_.entries.isEmpty()) {
        error = QStringLiteral("no programs given");
        return Result::Usage;
    }
    // The container stores the count as a uint16, so 65535 entries is the most it can hold.
    if (container_.entries.size() > 0xFFFF) {
        error = QStringLiteral("more than 65535 programs");
        return Result::Usage;
    }
    return Result::Ok;
}

EntryParser::Result EntryParser::addProgram(int& index, QString& error)
{
    QString idText, path;
    SysbinEntry entry;
    // Both the ID and the path are required; --name and --note may follow in any order and may
    // repeat, and the last of each wins.
    if (!value(index, "--program", idText, error) || !value(index, "--program", path, error))
        return Result::Usage;
    if (!systemId(idText, entry.id)) {
        error = QStringLiteral("--program wants a system ID from 0 to 9999, not \"%1\"").arg(idText);
        return Result::Usage;
    }
    // Without --name the stored name is the file's name without its folder, so "progs/a.bin" is
    // stored as "a.bin".
    entry.fileName = GbkCodec::fromUnicode(QFileInfo(path).fileName());
    while (index + 1 < args_.size() && (args_[index + 1] == "--name" || args_[index + 1] == "--note")) {
        const QString option = args_[++index];
        QString text;
        if (!value(index, option, text, error))
            return Result::Usage;
        (option == "--name" ? entry.fileName : entry.secondName) = GbkCodec::fromUnicode(text);
    }
    // The file is opened only after all of the entry's options are read, so a usage error is
    // reported before any read failure.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return Result::FileFailure;
    }
    entry.program = file.readAll();
    entry.filler = entryFiller(entry.id);
    return addEntry(entry, error);
}

EntryParser::Result EntryParser::addPanelProgram(int& index, QString& error)
{
    QString idText;
    SysbinEntry entry;
    if (!value(index, "--panel-program", idText, error))
        return Result::Usage;
    if (!systemId(idText, entry.id)) {
        error = QStringLiteral("--panel-program wants a system ID from 0 to 9999, not \"%1\"").arg(idText);
        return Result::Usage;
    }
    int size = DefaultPanelProgramSize;
    // --size is only looked for directly after the ID; a value that is not a number reads as 0 and
    // then goes through the same range check.
    if (index + 1 < args_.size() && args_[index + 1] == "--size") {
        QString sizeText;
        ++index;
        if (!value(index, "--size", sizeText, error))
            return Result::Usage;
        size = sizeText.toInt();
        if (size < PanelSystemProgram::MinimumSize || size > PanelSystemProgram::MaximumSize) {
            error = QStringLiteral("--size wants %1 to %2 bytes")
                        .arg(PanelSystemProgram::MinimumSize)
                        .arg(PanelSystemProgram::MaximumSize);
            return Result::Usage;
        }
    }
    entry.fileName = panelProgramName(entry.id);
    entry.secondName = "zd740-panel";
    // The program embeds the container's designerVersion, so the version must already be set on
    // the container.
    entry.program = PanelSystemProgram::make(entry.id, container_.designerVersion(), size);
    entry.filler = entryFiller(entry.id);
    return addEntry(entry, error);
}

EntryParser::Result EntryParser::addEntry(SysbinEntry entry, QString& error)
{
    // Designer would take the last of several entries with one ID; a second
    // one is surely a mistake.
    if (ids_.contains(entry.id)) {
        error = QStringLiteral("system ID %1 is given twice").arg(entry.id);
        return Result::Usage;
    }
    // A program that is too large is still added; the warning only says that the panel will not
    // take all of it.
    if (entry.program.size() > PanelSystemProgram::MaximumSize)
        std::fprintf(stderr,
                     "mksysbin: warning: the program for ID %d has %lld bytes; the panel takes only %d\n",
                     entry.id, qlonglong(entry.program.size()), PanelSystemProgram::MaximumSize);
    ids_.insert(entry.id);
    container_.entries.append(entry);
    return Result::Ok;
}
