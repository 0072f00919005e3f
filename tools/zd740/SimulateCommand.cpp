/*
 * Runs one screen of a project against a PLC through a `TRunController` and reports the polled
 * objects' live values and the active alarms, as text or as JSON. The steps run in this order:
 * parse, open the project, set the language and the run screen, mark every object as simulating,
 * and start the driver on the port. The controller's own timer is then stopped so this code drives
 * each cycle. After one cycle, a key press and then a register entry may each send a write whose
 * chain is awaited, and the remaining cycles follow. Finally the results are printed, a picture is
 * optionally saved, and the simulating flags and canvas live state are cleared. `RunWaiter` turns
 * the controller's signals into blocking steps by using local event loops.
 */
#include "SimulateCommand.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "CommandLine.h"
#include "CommandProject.h"
#include "GbkCodec.h"
#include "ObjectKindName.h"
#include "RendererSetup.h"
#include "RunPicture.h"
#include "RunRequests.h"
#include "RunTexts.h"
#include "TCanvasPainter.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "TRunController.h"
#include "TRunValueInput.h"
#include "Tlcdqushitu.h"
#include "Tpageobj.h"

#include <QBuffer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace {

// Printed through `CommandLine::usage` whenever `parse` refuses the arguments or no port is given.
constexpr const char* UsageLine =
    "simulate PROJECT.lzd --port DEVICE [--screen N] [--cycles K] [--press KEYINDEX] [--enter INDEX=TEXT] "
    "[--json] [--png OUT.png] [--program-folder DIR] [--lang N] [--trace]";

struct Options
{
    QString project;
    QString port;
    std::optional<int> screen;
    // The total number of poll cycles, counting the first one, which always runs; `parse` keeps it
    // at 1 or more.
    int cycles = 1;
    std::optional<int> press;
    // The position of the object in the screen's object list, paired with the raw text to check
    // and write.
    std::optional<std::pair<int, QString>> enter;
    bool json = false;
    bool trace = false;
    QString png;
    QString programFolder;
    std::optional<int> language;
};

std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<Options> parse(const QStringList& args)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Consumes the next argument only when there is one; a missing or non-numeric value leaves
        // `into` empty and returns false. For example, "--screen x", or "--screen" as the last
        // argument, fails the parse instead of being taken as the project.
        const auto numberArg = [&](std::optional<int>& into) {
            into = hasValue ? number(args[++i]) : std::nullopt;
            return into.has_value();
        };
        if (a == u"--port" && hasValue) {
            o.port = CommandLine::devicePath(args[++i]);
        } else if (a == u"--screen") {
            if (!numberArg(o.screen))
                return std::nullopt;
        } else if (a == u"--cycles") {
            std::optional<int> k;
            // "--cycles 0" and negative counts are refused.
            if (!numberArg(k) || *k < 1)
                return std::nullopt;
            o.cycles = *k;
        } else if (a == u"--press") {
            if (!numberArg(o.press))
                return std::nullopt;
        } else if (a == u"--enter" && hasValue) {
            const QString spec = args[++i];
            const int eq = spec.indexOf(u'=');
            // eq > 0 requires an index before the '=': "=5" and "5" are both refused. "3=" gives
            // index 3 with empty text, and "3=a=b" gives the text "a=b".
            const auto index = eq > 0 ? number(spec.left(eq)) : std::nullopt;
            if (!index)
                return std::nullopt;
            o.enter = std::make_pair(*index, spec.mid(eq + 1));
        } else if (a == u"--lang") {
            if (!numberArg(o.language))
                return std::nullopt;
        } else if (a == u"--png" && hasValue) {
            o.png = args[++i];
        } else if (a == u"--program-folder" && hasValue) {
            o.programFolder = args[++i];
        } else if (a == u"--json") {
            o.json = true;
        } else if (a == u"--trace") {
            o.trace = true;
        } else if (!a.startsWith(u'-') && o.project.isEmpty()) {
            o.project = a;
        } else {
            return std::nullopt;
        }
    }
    // The port is required because every run starts a driver on it.
    if (o.project.isEmpty() || o.port.isEmpty())
        return std::nullopt;
    return o;
}

// Runs the event loop until the controller has come to rest: a whole cycle,
// or a write with everything it set off.
class RunWaiter
{
public:
    explicit RunWaiter(TRunController& run) : run_(run) {}

    // The connection is made before `PollNext` so that a `cycleFinished` emitted while the loop
    // runs is caught.
    void cycle()
    {
        QEventLoop loop;
        const auto done = QObject::connect(&run_, &TRunController::cycleFinished, &loop, &QEventLoop::quit);
        run_.PollNext();
        // When `PollNext` returns with the controller no longer busy, the cycle has already ended,
        // and `exec` would wait for a signal that has passed.
        if (run_.busy())
            loop.exec();
        // Drops the connection before the local loop goes out of scope.
        QObject::disconnect(done);
    }

    // False when the write failed.
    bool write()
    {
        // Stays true only if every `writeFinished` in the chain reports success; one failed write
        // makes the result false.
        bool ok = true;
        QEventLoop loop;
        const auto finished =
            QObject::connect(&run_, &TRunController::writeFinished, &loop, [&](bool written) {
                ok = ok && written;
                // Quits only once the controller is idle, because one write can set off further
                // writes that also end in `writeFinished`.
                if (run_.idle())
                    loop.quit();
            });
        run_.SendPendingWrite();
        // When `SendPendingWrite` leaves the controller idle, there is nothing left to wait for.
        if (!run_.idle())
            loop.exec();
        QObject::disconnect(finished);
        // The write's answer moves the chain on; let it come to rest.
        if (run_.busy()) {
            QEventLoop rest;
            const auto done =
                QObject::connect(&run_, &TRunController::cycleFinished, &rest, &QEventLoop::quit);
            rest.exec();
            QObject::disconnect(done);
        }
        return ok;
    }

private:
    // Held by reference, so the controller must outlive the waiter.
    TRunController& run_;
};

// The live value of a polled object: 0/1 for a lamp, the integer as read for
// words, the last sample of a trend chart; nothing when no answer came.
std::optional<std::int64_t> liveValue(const TRunController& run, const TLCDBlockObj& object)
{
    switch (object.TypeCode) {
    case TObjectKind::Lamp:
        return static_cast<const TLcdLight&>(object).LiveState ? 1 : 0;
    case TObjectKind::TrendChart: {
        const auto& samples = static_cast<const Tlcdqushitu&>(object).SampleValues;
        // A chart with no samples yet gives nothing, which is printed as "no answer" or a JSON
        // null.
        return samples.empty() ? std::nullopt : std::optional<std::int64_t>(samples.back());
    }
    default:
        // All other polled kinds read the controller's value store, which has nothing until an
        // answer arrived.
        return run.hasValue(object) ? std::optional<std::int64_t>(run.value(object)) : std::nullopt;
    }
}

QJsonObject objectJson(const TRunController& run, const TLCDBlockObj& object, int index)
{
    QJsonObject o{{QStringLiteral("index"), index},
                  {QStringLiteral("TypeCode"), object.TypeCode},
                  {QStringLiteral("X"), object.X},
                  {QStringLiteral("Y"), object.Y}};
    const auto v = liveValue(run, object);
    // A missing value is kept as an explicit JSON null rather than leaving the key out.
    o.insert(QStringLiteral("value"), v ? QJsonValue(qint64(*v)) : QJsonValue());
    // The caption is held as GBK bytes and is converted to Unicode for output.
    if (object.TypeCode == TObjectKind::StateText)
        o.insert(QStringLiteral("caption"),
                 GbkCodec::toUnicode(static_cast<const TLcdDText&>(object).CurrentCaption));
    if (object.TypeCode == TObjectKind::TrendChart) {
        QJsonArray samples;
        for (const std::int64_t s : static_cast<const Tlcdqushitu&>(object).SampleValues)
            samples.append(qint64(s));
        o.insert(QStringLiteral("samples"), samples);
    }
    return o;
}

void printJson(const TRunController& run)
{
    const Tpageobj& screen = *run.screen();
    QJsonArray objects;
    // Only non-null polled objects are listed. Each object's position in `screen.Objects` is kept
    // as its index, so the numbers can skip, and they are the indexes `--enter` expects.
    for (int i = 0; i < int(screen.Objects.size()); ++i)
        if (screen.Objects[std::size_t(i)] && RunRequests::IsPolled(*screen.Objects[std::size_t(i)]))
            objects.append(objectJson(run, *screen.Objects[std::size_t(i)], i));
    QJsonArray alarms;
    for (const int e : run.activeAlarms())
        alarms.append(e);
    const QJsonObject root{{QStringLiteral("screen"), screen.ScreenNo},
                           {QStringLiteral("driver"), run.driverFileName()},
                           {QStringLiteral("virtual"), run.isVirtual()},
                           {QStringLiteral("objects"), objects},
                           {QStringLiteral("alarms"), alarms}};
    // Written as indented JSON with `fputs`, since `toJson` already ends the text.
    std::fputs(QJsonDocument(root).toJson(QJsonDocument::Indented).constData(), stdout);
}

void printText(const TRunController& run)
{
    const Tpageobj& screen = *run.screen();
    CommandLine::printLine(stdout, QStringLiteral("screen %1 through %2%3")
                                       .arg(screen.ScreenNo)
                                       .arg(run.driverFileName(),
                                            run.isVirtual() ? QStringLiteral(" (virtual PLC)") : QString()));
    for (int i = 0; i < int(screen.Objects.size()); ++i) {
        const TLCDBlockObj* object = screen.Objects[std::size_t(i)].get();
        if (!object || !RunRequests::IsPolled(*object))
            continue;
        const auto v = liveValue(run, *object);
        QString line = QStringLiteral("[%1] %2 at %3,%4: %5")
                           .arg(i)
                           .arg(ObjectKindName(object->TypeCode))
                           .arg(object->X)
                           .arg(object->Y)
                           .arg(v ? QString::number(*v) : QStringLiteral("no answer"));
        if (object->TypeCode == TObjectKind::StateText)
            line += QStringLiteral(" \"%1\"").arg(
                GbkCodec::toUnicode(static_cast<const TLcdDText*>(object)->CurrentCaption));
        if (object->TypeCode == TObjectKind::TrendChart) {
            QStringList samples;
            for (const std::int64_t s : static_cast<const Tlcdqushitu*>(object)->SampleValues)
                samples << QString::number(s);
            line += QStringLiteral(" samples: ") + samples.join(u' ');
        }
        CommandLine::printLine(stdout, line);
    }
    const std::vector<int> active = run.activeAlarms();
    const QStringList texts = run.activeAlarmTexts();
    // Pairs each active alarm with the text at the same position; this relies on
    // `activeAlarmTexts` having an entry for each active alarm.
    for (std::size_t k = 0; k < active.size(); ++k)
        CommandLine::printLine(stdout,
                               QStringLiteral("alarm %1: %2").arg(active[k]).arg(texts[qsizetype(k)]));
}

// Matches the key's `KeyIndex` field, not its position in the list; the first matching key is
// used, and null is returned when none matches.
const TLcdKey* keyWithIndex(const Tpageobj& screen, int keyIndex)
{
    for (const auto& object : screen.Objects)
        if (object && object->TypeCode == TObjectKind::Key &&
            static_cast<const TLcdKey&>(*object).KeyIndex == keyIndex)
            return static_cast<const TLcdKey*>(object.get());
    return nullptr;
}

// The value to write for --enter, through the value dialog's checks;
// nothing (with the messages printed) when refused.
std::optional<std::int64_t> enteredValue(const Tpageobj& screen, int plcCode, int index, const QString& text,
                                         int language)
{
    // An index outside the list is treated like a wrong object and gets the same refusal.
    const TLCDBlockObj* object =
        index >= 0 && index < int(screen.Objects.size()) ? screen.Objects[std::size_t(index)].get() : nullptr;
    if (!object || object->TypeCode != TObjectKind::Register ||
        !static_cast<const TLcdFText*>(object)->InputEnabled) {
        CommandLine::error(QStringLiteral("object %1 of screen %2 is not a register that takes input")
                               .arg(index)
                               .arg(screen.ScreenNo));
        return std::nullopt;
    }
    const auto& reg = static_cast<const TLcdFText&>(*object);
    // The entered text is checked against the rules for this PLC code and register, in the chosen
    // language.
    const TRunValueInput input = TRunValueInput::For(plcCode, reg);
    const TRunValueInput::Result checked = input.Check(text, language);
    if (!checked.accepted) {
        for (const QString& message : checked.messages)
            CommandLine::error(message + QStringLiteral(" ") + input.RangeLabel().trimmed());
        return std::nullopt;
    }
    return checked.value;
}

bool writePicture(const Tpageobj& screen, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString why;
    // Always encodes PNG, whatever suffix the path has.
    if (!RunPicture(screen).save(&buffer, "PNG") || !WriteFileAtomically(path, bytes, &why)) {
        CommandLine::error(QStringLiteral("%1: cannot be written: %2").arg(path, why));
        return false;
    }
    return true;
}

// Sets `Simulating` on every object of every screen, not only the run screen.
void putInRunState(TProgramObj& project, bool simulating)
{
    for (const auto& screen : project.Screens)
        for (const auto& object : screen->Objects)
            if (object)
                object->Simulating = simulating;
}

} // namespace

int SimulateCommand(const QStringList& args)
{
    const auto options = parse(args);
    if (!options)
        return CommandLine::usage(UsageLine);

    const CommandProject setUp =
        OpenCommandProject(options->project, options->programFolder, options->language);
    const ProjectFile::Result& opened = setUp.opened;
    if (!opened.project)
        return CommandLine::error(opened.message({}));
    TProgramObj& project = *opened.project;
    const int language = setUp.context.language;

    // Without `--screen`, the project's first screen number is used.
    const int screenNo = options->screen.value_or(project.FirstScreenNo());
    TRunController run(project);
    run.setLanguage(language);
    run.SetRunScreen(screenNo);
    // `SetRunScreen` with a number that matches no screen leaves `screen()` null.
    if (!run.screen())
        return CommandLine::error(
            QStringLiteral("%1: there is no screen %2").arg(options->project).arg(screenNo));
    if (options->trace)
        QObject::connect(&run, &TRunController::traceLine,
                         [](const QString& line) { CommandLine::printLine(stderr, line); });

    // The objects are put into the simulating state before `Start` so that they run in it from the
    // first poll.
    putInRunState(project, true);
    const TRunController::StartResult started = run.Start(AppPaths::devicesFolder(), options->port);
    // Both the driver module and the port must come up; otherwise the controller's own message is
    // reported.
    if (!started.driverLoaded || !started.portOpen)
        return CommandLine::error(started.message);
    // The command line runs its cycles itself, back to back.
    run.SetTimerRunning(false);
    if (run.isVirtual())
        CommandLine::printLine(stderr,
                               QStringLiteral("zd740: ") + RunTexts::Text(RunTexts::VirtualPlc, language));

    RunWaiter waiter(run);
    // One full cycle runs before any key or entry, so they act after a first read of the PLC.
    waiter.cycle();
    int result = CommandLine::Ok;
    if (options->press) {
        const TLcdKey* key = keyWithIndex(*run.screen(), *options->press);
        if (!key)
            return CommandLine::error(
                QStringLiteral("screen %1 has no key with index %2").arg(screenNo).arg(*options->press));
        // A write is sent and awaited only when `OperateKey` returns true.
        if (run.OperateKey(*key) && !waiter.write())
            result = CommandLine::error(RunTexts::Text(RunTexts::WriteFailed, language));
    }
    if (options->enter) {
        const auto value = enteredValue(*run.screen(), project.PlcCode, options->enter->first,
                                        options->enter->second, language);
        // The refusal messages were already printed by `enteredValue`, so the command only returns
        // the failure.
        if (!value)
            return CommandLine::Failed;
        // `enteredValue` has already checked that this index names a register that takes input.
        run.WriteRegister(
            static_cast<const TLcdFText&>(*run.screen()->Objects[std::size_t(options->enter->first)]),
            *value);
        if (!waiter.write())
            result = CommandLine::error(RunTexts::Text(RunTexts::WriteFailed, language));
    }
    // Starts at 1 because the first cycle has already run; for example, `--cycles 3` runs two
    // more.
    for (int k = 1; k < options->cycles; ++k)
        waiter.cycle();

    if (options->json)
        printJson(run);
    else
        printText(run);
    // A picture that cannot be written turns the exit status into a failure after the values have
    // been printed.
    if (!options->png.isEmpty() && !writePicture(*run.screen(), options->png))
        result = CommandLine::Failed;
    // Takes every object out of the simulating state and clears the canvas live state once the run
    // is over.
    putInRunState(project, false);
    CanvasPainter().ClearLiveState();
    return result;
}
