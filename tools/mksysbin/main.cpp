// mksysbin: writes and lists system program containers ("sysbin.dll"), the
// file from which Designer takes the panel's system program.
//
//   mksysbin write OUT --version V [--head TEXT] ENTRY...
//       ENTRY: --program ID FILE [--name NAME] [--note TEXT]
//              --panel-program ID [--size BYTES]
//   mksysbin list FILE
//   mksysbin extract FILE ID OUT
//   mksysbin panel-program OUT --id ID --version V [--size BYTES]

#include "AtomicFile.h"
#include "EntryParser.h"
#include "GbkCodec.h"
#include "PanelSystemProgram.h"
#include "SysbinContainer.h"

#include <QCoreApplication>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// The 4000-byte default matches EntryParser::DefaultPanelProgramSize, and the exit statuses match
// usageError and failure below.
const char Usage[] = R"(Usage:
  mksysbin write OUT --version V [--head TEXT] ENTRY...
      writes a system program container. V is the version as Designer shows
      it divided by ten (1.0 for 10). Each ENTRY is one of
        --program ID FILE [--name NAME] [--note TEXT]
            the program in FILE for system ID (0..9999); NAME is the file
            name stored with it (default: FILE's name), TEXT its second name
        --panel-program ID [--size BYTES]
            zd740-panel's own system program for ID at version V (default
            4000 bytes), named ZD740Pnnn.BIN
  mksysbin list FILE
      shows the version and the entries of a container, and checks it
  mksysbin extract FILE ID OUT
      writes the program of system ID to OUT
  mksysbin panel-program OUT --id ID --version V [--size BYTES]
      writes zd740-panel's own system program for ID at version V

The panel takes at most 62464 bytes of a program. Exit status: 0 done,
1 a file could not be read or written or is no valid container, 2 usage.
)";

// Usage problems print the message followed by the whole usage text and exit with status 2.
int usageError(const QString& message)
{
    std::fprintf(stderr, "mksysbin: %s\n\n%s", qPrintable(message), Usage);
    return 2;
}

// Read, write and container failures print only the message and exit with status 1.
int failure(const QString& message)
{
    std::fprintf(stderr, "mksysbin: %s\n", qPrintable(message));
    return 1;
}

// Uses the same rule as EntryParser's systemId, returned as an optional for the commands that read
// an ID outside entry parsing.
std::optional<int> systemId(const QString& text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    if (!ok || id < 0 || id > SysbinContainer::MaxId)
        return std::nullopt;
    return id;
}

std::optional<double> version(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The 255 limit keeps round(V × 10) within a byte: 25.5 gives 255 and is accepted, while 25.6
    // gives 256 and is refused, as are negatives, NaN and infinity.
    if (!ok || !std::isfinite(value) || value < 0 || std::lround(value * 10) > 255)
        return std::nullopt;
    return value;
}

bool readFile(const QString& path, QByteArray& bytes, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString& error)
{
    QString reason;
    // WriteFileAtomically returns its reason through the pointer; the path is put in front of it
    // for the message.
    if (WriteFileAtomically(path, bytes, &reason))
        return true;
    error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

int writeCommand(const QStringList& args)
{
    // A size of at least 4 means OUT, --version, V and at least one more argument, which makes
    // args[3] below safe to read.
    if (args.size() < 4 || args[1] != QLatin1String("--version"))
        return usageError(QStringLiteral("write wants OUT --version V and programs"));
    const std::optional<double> v = version(args[2]);
    if (!v)
        return usageError(QStringLiteral("--version wants a number from 0 to 25.5, not \"%1\"").arg(args[2]));
    SysbinContainer container;
    // The version is set before entry parsing, because --panel-program entries use the container's
    // designerVersion.
    container.version = *v;
    container.head = "ZD-740 system programs, written by mksysbin\r\n";
    // The filler keeps the version text exactly as given, for example "mksysbin 1.0".
    container.filler = "mksysbin " + args[2].toUtf8();
    container.tailFiller = "end of container";
    int index = 3;
    // --head is only recognised directly after V; anywhere else EntryParser rejects it as an
    // unexpected argument.
    if (args[index] == QLatin1String("--head")) {
        if (index + 1 >= args.size())
            return usageError(QStringLiteral("--head wants a text"));
        container.head = GbkCodec::fromUnicode(args[index + 1]);
        index += 2;
    }
    QString error;
    // The parser works on the same args and fills the container in place; nothing is written
    // unless it returns Ok.
    switch (EntryParser(args, container).parse(index, error)) {
    case EntryParser::Result::Usage:
        return usageError(error);
    case EntryParser::Result::FileFailure:
        return failure(error);
    case EntryParser::Result::Ok:
        break;
    }
    if (!writeFile(args[0], container.toBytes(), error))
        return failure(error);
    return 0;
}

QByteArray printable(const QByteArray& bytes)
{
    // Cuts at the first zero byte, because the head is zero-padded, then decodes through GbkCodec
    // and trims, so "ABC\r\n\0\0" becomes "ABC".
    return GbkCodec::toUnicode(bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')))
        .trimmed()
        .toUtf8();
}

std::optional<SysbinContainer> readContainer(const QString& path, QString& error)
{
    QByteArray bytes;
    if (!readFile(path, bytes, error))
        return std::nullopt;
    // parse writes its reason into error, which is then prefixed with the path.
    std::optional<SysbinContainer> container = SysbinContainer::parse(bytes, &error);
    if (!container)
        error = QStringLiteral("%1: %2").arg(path, error);
    return container;
}

int listCommand(const QStringList& args)
{
    if (args.size() != 1)
        return usageError(QStringLiteral("list wants one FILE"));
    QString error;
    const std::optional<SysbinContainer> container = readContainer(args[0], error);
    if (!container)
        return failure(error);
    std::printf("container %s\n", qPrintable(args[0]));
    std::printf("head \"%s\"\n", printable(container->head).constData());
    // With 'g' and 15 digits, trailing zeros are dropped and 1.0 prints as "1"; ".0" is added back
    // so a whole version still looks like a fraction, while "1.5" and exponent forms stay as they
    // are.
    QString versionText = QString::number(container->version, 'g', 15);
    if (!versionText.contains('.') && !versionText.contains('e'))
        versionText += QStringLiteral(".0");
    std::printf("version %s (system program version %d)\n", qPrintable(versionText),
                container->designerVersion());
    std::printf("entries %lld\n", qlonglong(container->entries.size()));
    for (const SysbinEntry& entry : container->entries) {
        // A 16-bit total of the program's bytes: the bytes 0x01, 0xFF and 0x10 add up to 272,
        // printed as 0x0110.
        quint32 sum = 0;
        for (char b : entry.program)
            sum += quint8(b);
        std::printf("id %d size %lld sum 0x%04x name \"%s\" second \"%s\"\n", entry.id,
                    qlonglong(entry.program.size()), sum & 0xFFFF,
                    GbkCodec::toUnicode(entry.fileName).toUtf8().constData(),
                    GbkCodec::toUnicode(entry.secondName).toUtf8().constData());
    }
    return 0;
}

int extractCommand(const QStringList& args)
{
    if (args.size() != 3)
        return usageError(QStringLiteral("extract wants FILE ID OUT"));
    const std::optional<int> id = systemId(args[1]);
    if (!id)
        return usageError(QStringLiteral("ID must be a number from 0 to 9999"));
    QString error;
    const std::optional<SysbinContainer> container = readContainer(args[0], error);
    if (!container)
        return failure(error);
    // If several entries share the ID, only the first one is written.
    for (const SysbinEntry& entry : container->entries) {
        if (entry.id == *id)
            return writeFile(args[2], entry.program, error) ? 0 : failure(error);
    }
    return failure(QStringLiteral("%1: no program for system ID %2").arg(args[0]).arg(*id));
}

int panelProgramCommand(const QStringList& args)
{
    std::optional<int> id;
    std::optional<double> v;
    int size = EntryParser::DefaultPanelProgramSize;
    // Options come in pairs after OUT and a repeated option keeps its last value; an ID or version
    // that fails to parse leaves its optional empty, which the check below reports.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--id"))
            id = systemId(args[i + 1]);
        else if (args[i] == QLatin1String("--version"))
            v = version(args[i + 1]);
        else if (args[i] == QLatin1String("--size"))
            size = args[i + 1].toInt();
        else
            return usageError(QStringLiteral("unexpected argument \"%1\"").arg(args[i]));
    }
    // An even argument count means an option without a value, which the pair loop stopped before
    // reading.
    if (args.size() % 2 != 1 || !id || !v)
        return usageError(QStringLiteral("panel-program wants OUT --id ID --version V"));
    if (size < PanelSystemProgram::MinimumSize || size > PanelSystemProgram::MaximumSize)
        return usageError(QStringLiteral("--size wants %1 to %2 bytes")
                              .arg(PanelSystemProgram::MinimumSize)
                              .arg(PanelSystemProgram::MaximumSize));
    QString error;
    // The version passed is round(V × 10), the same value designerVersion gives for a container of
    // version V.
    const QByteArray program = PanelSystemProgram::make(*id, int(std::lround(*v * 10)), size);
    return writeFile(args[0], program, error) ? 0 : failure(error);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The program name is dropped, so args[0] is the command.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        // With no arguments the usage goes to stderr with status 2; an explicit --help or -h sends
        // it to stdout with status 0.
        std::fputs(Usage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args[0];
    const QStringList rest = args.mid(1);
    if (command == QLatin1String("write"))
        return writeCommand(rest);
    if (command == QLatin1String("list"))
        return listCommand(rest);
    if (command == QLatin1String("extract"))
        return extractCommand(rest);
    if (command == QLatin1String("panel-program"))
        return panelProgramCommand(rest);
    return usageError(QStringLiteral("unknown command \"%1\"").arg(command));
}
