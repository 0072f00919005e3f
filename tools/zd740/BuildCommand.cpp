/*
 * Implements the build command. It parses the arguments, opens the project through the shared
 * command setup and builds the download image while a progress line runs on stderr. It then
 * reports each screen's section size and the image total on stdout, and sends build warnings to
 * stderr. An image that does not fit the panel ends the command with a failure before anything is
 * printed as hex or written. With --hex the bytes are printed 100 to a line, and with -o they go
 * to the file through WriteFileAtomically.
 */
#include "BuildCommand.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "BuildDownloadImage.h"
#include "BuildProgressLine.h"
#include "CommandLine.h"
#include "CommandProject.h"
#include "ConfigFile.h"
#include "EReadError.h"
#include "LanguageText.h"
#include "LogWriters.h"
#include "MarkerFiles.h"
#include "ProjectFile.h"
#include "RendererSetup.h"
#include "TCharMetrics.h"

#include <optional>

namespace {

constexpr const char* UsageLine = "build PROJECT.lzd -o IMAGE.bin [--program-folder DIR] [--hex] [--lang N]";

struct Options
{
    QString project;
    QString output;
    QString programFolder;
    bool hex = false;
    std::optional<int> language;
};

// Options may come in any order. A value option at the end without its value, a second bare
// argument, an unknown dash word or a non-numeric --lang makes the whole parse fail, which
// BuildCommand answers with the usage line.
std::optional<Options> parse(const QStringList& args)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == u"-o" && hasValue) {
            o.output = args[++i];
        } else if (a == u"--program-folder" && hasValue) {
            o.programFolder = args[++i];
        } else if (a == u"--lang" && hasValue) {
            bool ok = false;
            o.language = args[++i].toInt(&ok);
            if (!ok)
                return std::nullopt;
        } else if (a == u"--hex") {
            o.hex = true;
        } else if (!a.startsWith(u'-') && o.project.isEmpty()) {
            o.project = a;
        } else {
            return std::nullopt;
        }
    }
    // Either -o or --hex is required: "build p.lzd --hex" only prints, while "build p.lzd" alone
    // is refused.
    if (o.project.isEmpty() || (o.output.isEmpty() && !o.hex))
        return std::nullopt;
    return o;
}

void printSizes(const TDownloadImage& image)
{
    // The address is padded to four hex digits with zeros, so a section at 0x1a prints as 0x001a.
    for (const TDownloadImage::Section& s : image.sections)
        CommandLine::printLine(stdout, QStringLiteral("screen %1: %2 bytes at 0x%3")
                                           .arg(s.screenNo)
                                           .arg(s.bytes)
                                           .arg(s.address, 4, 16, QLatin1Char('0')));
    CommandLine::printLine(
        stdout,
        QStringLiteral("image: %1 of %2 bytes").arg(image.bytes.size()).arg(TDownloadImage::MaxBytes));
}

// The image as the pack trace shows it: " %0.2X" per byte, 100 bytes a line.
void printHex(const QByteArray& bytes)
{
    // The image is printed in slices of 100 bytes, and the last slice holds the remainder: 250
    // bytes give lines of 100, 100 and 50 bytes.
    for (qsizetype at = 0; at < bytes.size(); at += 100)
        CommandLine::printLine(stdout, HexBytesText(bytes.mid(at, 100)));
}

} // namespace

int BuildCommand(const QStringList& args)
{
    const auto options = parse(args);
    if (!options)
        return CommandLine::usage(UsageLine);
    const CommandProject setUp =
        OpenCommandProject(options->project, options->programFolder, options->language);
    const TObjectContext& context = setUp.context;
    const ProjectFile::Result& opened = setUp.opened;
    if (!opened.project)
        return CommandLine::error(opened.message({}));

    TImageOptions imageOptions;
    // Jump support is switched on according to a marker looked up by the project's PLC code.
    imageOptions.jumpSupport = TImageOptions::JumpSupportMarkerExists(opened.project->PlcCode);
    TDownloadImage image;
    try {
        // The progress line lives only inside the try block. If the build throws, its destructor
        // ends a bar left running before the error message is printed.
        BuildProgressLine line;
        image = BuildDownloadImage(*opened.project, imageOptions, line.progress());
    } catch (const std::exception& e) {
        return CommandLine::error(
            QStringLiteral("%1: %2").arg(options->project, QString::fromUtf8(e.what())));
    }
    printSizes(image);
    for (const QString& warning : image.warnings)
        CommandLine::printLine(stderr, QStringLiteral("zd740: warning: ") + warning);
    // Sizes and warnings are printed before this check, so an oversized image still shows which
    // screens take the room. The message is made from texts 377 and 378 of the chosen language.
    if (!image.fitsPanel()) {
        return CommandLine::error(
            LanguageText(context.language, 377, QStringLiteral("the image does not fit the panel")) +
            QStringLiteral(" ") + LanguageText(context.language, 378, QStringLiteral("reduce some screens")));
    }
    if (options->hex)
        printHex(image.bytes);
    QString why;
    // Nothing is written when only --hex was given, and nothing at all when the image did not fit.
    if (!options->output.isEmpty() && !WriteFileAtomically(options->output, image.bytes, &why))
        return CommandLine::error(QStringLiteral("%1: cannot be written: %2").arg(options->output, why));
    return CommandLine::Ok;
}
