/*
 * Implements info. It opens a project file with the shared password check and prints one of two
 * things. With --json it prints the project's form from ProjectJson::toJson. Otherwise it prints a
 * readable summary: header, counts, serial settings and one line per screen. The file's first two
 * prefix bytes give the program version, and screen descriptions are decoded from GBK.
 */
#include "InfoCommand.h"

#include "CommandLine.h"
#include "CommandProject.h"
#include "GbkCodec.h"
#include "ProjectFile.h"
#include "ProjectJson.h"
#include "TObjectKind.h"

#include <QJsonDocument>
#include <map>

namespace {

constexpr const char* UsageLine = "info PROJECT.lzd [--json] [--password TEXT]";

// Names the kinds that info knows. Any other code prints as "type N", so an unlisted kind still
// shows in the summary.
QString typeName(int typeCode)
{
    static const std::map<int, const char*> names{{TObjectKind::Lamp, "lamp"},
                                                  {TObjectKind::Key, "function key"},
                                                  {TObjectKind::StaticText, "static text"},
                                                  {TObjectKind::StateText, "state text"},
                                                  {TObjectKind::Register, "register"},
                                                  {TObjectKind::BarGraph, "bar graph"},
                                                  {TObjectKind::TrendChart, "trend chart"},
                                                  {TObjectKind::Bitmap, "bitmap"},
                                                  {TObjectKind::MessageDisplay, "message display"},
                                                  {TObjectKind::TimeDisplay, "time display"}};
    const auto it = names.find(typeCode);
    return it == names.end() ? QStringLiteral("type %1").arg(typeCode) : QLatin1String(it->second);
}

// 254 and 255 are the two special settings of the saver wait. Any other value is taken as minutes,
// so 10 gives "after 10 min".
QString saverText(int wait)
{
    if (wait == 254)
        return QStringLiteral("backlight always off");
    if (wait == 255)
        return QStringLiteral("never");
    return QStringLiteral("after %1 min").arg(wait);
}

QString objectSummary(const Tpageobj& screen)
{
    // std::map keeps the kinds sorted by type code, so a screen's parts always come out in the
    // same order, each as a count and a name.
    std::map<int, int> byType;
    for (const auto& o : screen.Objects)
        ++byType[o->TypeCode];
    QStringList parts;
    for (const auto& [type, count] : byType)
        parts << QStringLiteral("%1 %2").arg(count).arg(typeName(type));
    return parts.isEmpty()
               ? QStringLiteral("no objects")
               : QStringLiteral("%1 objects: %2").arg(screen.Objects.size()).arg(parts.join(u", "));
}

void printSummary(const ProjectFile::Result& opened)
{
    const TProgramObj& p = *opened.project;
    const auto byte = [&opened](int i) {
        // Each prefix byte goes through uint8_t, so a byte above 127 prints as 128 to 255 rather
        // than as a negative number. At least two prefix bytes are needed.
        return int(std::uint8_t(opened.prefix[i]));
    };
    using CommandLine::printLine;
    printLine(stdout, QStringLiteral("%1: project file of program version %2.%3, format %4")
                          .arg(opened.path)
                          .arg(byte(0))
                          .arg(byte(1))
                          .arg(p.FormatVersion));
    printLine(stdout,
              QStringLiteral("PLC code %1; %2 screens, %3 objects; %4 alarms, %5 value jumps, %6 bit jumps")
                  .arg(p.PlcCode)
                  .arg(p.ScreenCount())
                  .arg(p.TotalObjectCount())
                  .arg(p.Alarms.size())
                  .arg(p.Jumps.size())
                  .arg(p.BitJumps.size()));
    printLine(stdout, QStringLiteral("Initial screen %1; screen saver %2; file password %3")
                          .arg(p.InitialScreen)
                          .arg(saverText(p.SaverWait))
                          .arg(p.FilePassword.isEmpty() ? QStringLiteral("none") : QStringLiteral("set")));
    printLine(stdout, QStringLiteral("Serial %1 baud, %2 data bits, parity %3, %4 stop bits")
                          .arg(p.Link.BaudRate)
                          .arg(p.Link.DataBits)
                          .arg(p.Link.Parity)
                          .arg(p.Link.StopBits));
    for (const auto& s : p.Screens) {
        printLine(stdout, QStringLiteral("Screen %1 \"%2\": up %3, down %4, %5")
                              .arg(s->ScreenNo)
                              .arg(GbkCodec::toUnicode(s->Description))
                              .arg(s->UpScreen)
                              .arg(s->DownScreen)
                              .arg(objectSummary(*s)));
    }
}

} // namespace

int InfoCommand(const QStringList& args)
{
    // --json is accepted only as the second argument. --password is listed in the usage line but
    // never reaches this check, because main() takes it out first.
    const bool json = args.size() == 2 && args[1] == u"--json";
    if (args.isEmpty() || args.size() > 2 || (args.size() == 2 && !json) || args[0].startsWith(u'-'))
        return CommandLine::usage(UsageLine);

    // No context is passed, so OpenProjectFile uses its default TObjectContext. Build and download
    // instead set up the marker files and the language first.
    const ProjectFile::Result opened = OpenProjectFile(args[0]);
    if (!opened.ok())
        return CommandLine::error(opened.message());
    // The JSON goes to stdout indented, with nothing else printed around it, so the output can be
    // fed to another program.
    if (json)
        std::fputs(QJsonDocument(ProjectJson::toJson(*opened.project, opened.prefix))
                       .toJson(QJsonDocument::Indented)
                       .constData(),
                   stdout);
    else
        printSummary(opened);
    return CommandLine::Ok;
}
