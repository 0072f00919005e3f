/*
 * Turns a project into picture files, one per selected screen. `parse` reads the arguments into
 * `Options`, taking the first bare argument as the project and refusing `--all` together with
 * `--screen`. `OpenCommandProject` loads the project, and the selected screens are drawn one after
 * another. `pictureOf` returns either the editor picture or the dots the panel shows. The panel
 * dots need an encode context built from the project's PLC code and the marker-file key-code
 * variant. Each picture is encoded into memory in the format named by the output suffix, written
 * atomically, and its path is printed on stdout.
 */
#include "RenderCommand.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "CommandLine.h"
#include "CommandProject.h"
#include "ConfigFile.h"
#include "EEncodeError.h"
#include "MarkerFiles.h"
#include "PanelScreenPicture.h"
#include "ProjectFile.h"
#include "RendererSetup.h"
#include "ScreenPicture.h"
#include "TCharMetrics.h"
#include "Tpageobj.h"

#include <QBuffer>
#include <QFileInfo>
#include <optional>

namespace {

// Printed through `CommandLine::usage` whenever `parse` refuses the arguments.
constexpr const char* UsageLine = "render PROJECT.lzd [--screen N | --all] -o OUT.png [--panel] [--lang N]";

struct Options
{
    QString project;
    QString output;
    std::optional<int> screen;
    bool all = false;
    bool panel = false; // the panel's 192 x 64 dots instead of the editor's picture
    std::optional<int> language;
};

// Gives nothing for text that is not a whole number, such as "3a" or an empty string, so the
// caller can refuse the whole command line.
std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Any unknown option, a second bare argument, or a value option with nothing after it falls to the
// last branch and fails the parse; for example, a trailing "-o" has hasValue false.
std::optional<Options> parse(const QStringList& args)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == u"-o" && hasValue) {
            o.output = args[++i];
        } else if (a == u"--screen" && hasValue) {
            o.screen = number(args[++i]);
            if (!o.screen)
                return std::nullopt;
        } else if (a == u"--lang" && hasValue) {
            o.language = number(args[++i]);
            if (!o.language)
                return std::nullopt;
        } else if (a == u"--panel") {
            o.panel = true;
        } else if (a == u"--all") {
            o.all = true;
        } else if (!a.startsWith(u'-') && o.project.isEmpty()) {
            o.project = a;
        } else {
            return std::nullopt;
        }
    }
    // A project and an output are required, and `--all` draws every screen, so asking for one
    // screen with it as well is refused.
    if (o.project.isEmpty() || o.output.isEmpty() || (o.all && o.screen))
        return std::nullopt;
    return o;
}

// OUT.png for one screen; OUT-<n>.png for each screen with --all.
QString outputFor(const Options& o, int screenNo)
{
    if (!o.all)
        return o.output;
    const QFileInfo info(o.output);
    // For example, output "out/pic.png" with screen 3 gives "out/pic-3.png". A name without a
    // suffix such as "pic" gives "./pic-3", because `QFileInfo::path` is "." for it.
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral("-%1").arg(screenNo) + suffix;
}

// The picture of one screen: the editor's, or the dots the panel shows.
QImage pictureOf(const Tpageobj& screen, const Options& o, int plcCode)
{
    if (!o.panel)
        return EditorPicture(screen);
    // Only the panel picture goes through the encoder, so only it can throw `EEncodeError`; the
    // editor picture needs no context.
    TEncodeContext context;
    context.plcCode = plcCode;
    context.keyCodeVariant = MarkerFiles::flags().keyCodeVariant;
    context.screen = QStringLiteral("screen %1").arg(screen.ScreenNo);
    return PanelScreenPicture(screen, context);
}

} // namespace

int RenderCommand(const QStringList& args)
{
    const auto options = parse(args);
    if (!options)
        return CommandLine::usage(UsageLine);

    // The program folder is left empty because render takes no `--program-folder`. Pictures that
    // failed to load only produce warnings, and the screens are still drawn.
    const CommandProject setUp = OpenCommandProject(options->project, {}, options->language);
    for (const QString& missing : setUp.missingPictures)
        CommandLine::printLine(stderr,
                               QStringLiteral("zd740: warning: pictures not loaded: %1").arg(missing));
    const ProjectFile::Result& opened = setUp.opened;
    if (!opened.project)
        return CommandLine::error(opened.message({}));

    std::vector<const Tpageobj*> screens;
    // With `--all` every screen is taken; otherwise only the screen whose number equals
    // `--screen`, or the project's first screen number when `--screen` is absent.
    for (const auto& s : opened.project->Screens)
        if (options->all || s->ScreenNo == options->screen.value_or(opened.project->FirstScreenNo()))
            screens.push_back(s.get());
    if (screens.empty())
        return CommandLine::error(QStringLiteral("%1: there is no screen %2")
                                      .arg(options->project)
                                      .arg(options->screen.value_or(0)));
    for (const Tpageobj* screen : screens) {
        const QString path = outputFor(*options, screen->ScreenNo);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The suffix picks the encoder, lowercased so "OUT.PNG" gives "png"; with no suffix, PNG
        // is used below.
        const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
        QString why;
        QImage picture;
        // An encode error in any screen ends the whole command, while files written for earlier
        // screens stay on disk.
        try {
            picture = pictureOf(*screen, *options, opened.project->PlcCode);
        } catch (const EEncodeError& e) {
            return CommandLine::error(QStringLiteral("%1: %2").arg(options->project, e.message()));
        }
        // `save` fails when Qt has no writer for the suffix, for example "out.xyz", and then
        // nothing is written for that screen.
        if (!picture.save(&buffer, format.isEmpty() ? "PNG" : format.constData()))
            return CommandLine::error(QStringLiteral("%1: no picture format \"%2\"").arg(path, format));
        // The picture is encoded completely into memory before the file is touched, so a failed
        // encode leaves any existing file as it was.
        if (!WriteFileAtomically(path, bytes, &why))
            return CommandLine::error(QStringLiteral("%1: cannot be written: %2").arg(path, why));
        CommandLine::printLine(stdout, path);
    }
    return CommandLine::Ok;
}
