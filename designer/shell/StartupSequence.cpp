#include "StartupSequence.h"

#include "AppPaths.h"
#include "Devroll.h"
#include "FileProblemText.h"
#include "IShellDialogs.h"
#include "LogWriters.h"
#include "MarkerFiles.h"
#include "PictureLibraryFile.h"
#include "RendererSetup.h"
#include "SingleInstance.h"
#include "SplashPictures.h"
#include "SplashWindow.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"
#include "TSystemContainer.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcStartup, "zd740.startup", QtWarningMsg)

StartupSequence::StartupSequence(const QStringList& arguments)
    : arguments_(arguments), instance_(std::make_unique<SingleInstance>())
{}

StartupSequence::~StartupSequence() = default;

void StartupSequence::beforeMainWindow()
{
    instance_->start();
    splash_ =
        std::make_unique<SplashWindow>(AppPaths::programFolder(), QCoreApplication::applicationFilePath());
    splash_->showCentred();
    MarkerFiles::load();
    // The catalogue's models must be known before a project of one is opened.
    Devroll::Getokplccount();
    AppPaths::emptyScratchFolder();
    TakeTraceNumber();
    QApplication::setWindowIcon(applicationIcon(AppPaths::programFolder()));
    // Before the main window loads the language: a first start shows the
    // system's language, ticked in the Language menu.
    TLanguage::ChooseAtFirstStart();
}

void StartupSequence::showMainWindow(TFormmatinLCDNEW& window)
{
    // The pictures before the window's first paint; what is missing is said
    // over the window once the message loop runs, so that start-up (and the
    // other copies asking for this one) never waits for the user's OK.
    const QStringList messages = FileProblemText::startupFiles() + installRenderer() + missingFileMessages();
    window.show();
    if (!messages.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, messages] {
            for (const QString& message : messages)
                window.dialogs().message(&window, IShellDialogs::Icon::Warning, TFormmatinLCDNEW::Caption,
                                         message);
        });
    }
    openProjectArgument(window);
    if (splash_)
        splash_->finish();
    qCInfo(lcStartup, "main window shown");
}

void StartupSequence::shutdown()
{
    if (rendererInstalled_)
        UninstallRenderer();
    rendererInstalled_ = false;
    instance_->close();
    AppPaths::releaseScratchFolder();
}

QIcon StartupSequence::applicationIcon(const QString& programFolder)
{
    const QString file = AppPaths::resolveName(programFolder, QStringLiteral("icon.ico"));
    if (QFileInfo(file).isFile() && QImageReader(file).canRead())
        return QIcon(file);
    return BuiltInApplicationIcon();
}

QString StartupSequence::projectArgument(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return {};
    const QFileInfo file(arguments.at(1));
    return file.isFile() ? file.absoluteFilePath() : QString();
}

// The key, lamp and digit pictures; a missing picture pack is reported and
// the editor goes on without it. The main window has read the language and
// the panel's character metrics already.
QStringList StartupSequence::installRenderer()
{
    const auto loaded = InstallRenderer(AppPaths::libFolder());
    rendererInstalled_ = true;
    return PictureLoadMessages(loaded, TLanguage::number());
}

QStringList StartupSequence::missingFileMessages()
{
    // Without them the panel's system program and picture library cannot be
    // renewed; the editor works on, and a download says so again when it
    // needs the file.
    QStringList messages;
    const QString system = TSystemContainer::DefaultPath();
    if (!QFileInfo(system).isFile())
        messages << QStringLiteral("not found file: ") + system;
    if (!ReadLibraryVersion())
        messages << QStringLiteral("not found file: ") + TPanelPictureLibrary::DefaultPath();
    return messages;
}

void StartupSequence::openProjectArgument(TFormmatinLCDNEW& window)
{
    const QString project = projectArgument(arguments_);
    if (project.isEmpty())
        return;
    // Once the window is on the screen, so that what the opening reports
    // appears over it.
    QTimer::singleShot(0, &window, [&window, project] { window.openProject(project); });
}
