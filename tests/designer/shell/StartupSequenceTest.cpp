/*
 * Tests the start-up path in three parts. The first part covers static helpers: the project taken
 * from the command line, the icon, the splash picture and the messages about missing library
 * files. The second part is one full run through beforeMainWindow, showMainWindow and shutdown, in
 * that order, against a bare temporary program folder. In that run, PrivateRuntimeFolder moves the
 * instance socket away from any Designer the user has open, and QuietDialogs collects what the
 * main window says.
 */
#include "StartupSequence.h"

#include "AppPaths.h"
#include "IShellDialogs.h"
#include "IniFile.h"
#include "MarkerFiles.h"
#include "ScopedEnvironment.h"
#include "SingleInstance.h"
#include "SplashWindow.h"
#include "TFormmatinLCDNEW.h"
#include "TProgramObj.h"
#include "TempProgramFolder.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int Wait = 10000; // generous: the machine may be busy

// Keeps the copies a test starts away from a Designer the user runs.
class PrivateRuntimeFolder
{
public:
    PrivateRuntimeFolder() { environment_.set("XDG_RUNTIME_DIR", dir_.path().toLocal8Bit()); }

private:
    // dir_ is declared before environment_, so it is destroyed after it: the variable is restored
    // before the folder it pointed at is removed.
    QTemporaryDir dir_;
    ScopedEnvironment environment_; // unset again when it was unset
};

// Answers the main window's questions without a window and keeps its messages.
class QuietDialogs : public IShellDialogs
{
public:
    // Every question gets the negative answer and every file dialog returns an empty name.
    // execDialog returns 0, so modal dialogs count as rejected. Message texts are kept for the
    // test to compare.
    void message(QWidget*, Icon, const QString&, const QString& text) override { messages << text; }
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    Answer askYesNoCancel(QWidget*, const QString&, const QString&) override { return Answer::No; }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    int execDialog(QDialog&) override { return 0; }

    QStringList messages;
};

const QString DemoProject = QStringLiteral(ZD740_BIN_DIR "/../examples/demo.lzd");

} // namespace

TEST(StartupProjectArgument, OnlyAnExistingFileIsOpened)
{
    TempProgramFolder folder;
    folder.write("Projects/demo.lzd", "project");
    const QString project = folder.path("Projects/demo.lzd");
    struct Case
    {
        QStringList arguments;
        QString opened;
    };
    // Only the second argument counts: extra arguments are ignored, and a missing file, a folder
    // or an empty string gives an empty result.
    const Case cases[] = {
        {{"designer"}, {}},
        {{"designer", project}, project},
        {{"designer", project, "other.lzd"}, project},
        {{"designer", folder.path("Projects/missing.lzd")}, {}},
        {{"designer", folder.path("Projects")}, {}},
        {{"designer", ""}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartupSequence::projectArgument(c.arguments), c.opened)
            << c.arguments.join(' ').toStdString();

    // A relative name is taken from the folder the program was started in.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(folder.path("Projects"));
    EXPECT_EQ(StartupSequence::projectArgument({"designer", "demo.lzd"}), project);
    // The saved folder is restored even when the check above fails, because EXPECT does not
    // return, so later tests see the usual working folder.
    QDir::setCurrent(saved);
}

TEST(StartupIcon, IconIcoInTheProgramFolderElseTheBuiltInOne)
{
    TempProgramFolder folder;
    // The folder holds no ICON.ico, so the result must come from the built-in icon.
    const QIcon builtIn = StartupSequence::applicationIcon(folder.path());
    EXPECT_FALSE(builtIn.isNull());

    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.path("ICON.ico"), "ICO"));
    const QIcon own = StartupSequence::applicationIcon(folder.path());
    EXPECT_EQ(own.pixmap(40, 40).toImage().pixelColor(20, 20), QColor(Qt::red));

    // A file that is not a picture must still give a non-null icon, not an empty one.
    folder.write("ICON.ico", "not a picture");
    EXPECT_FALSE(StartupSequence::applicationIcon(folder.path()).isNull());
}

TEST(StartupSplash, ShowsFlashBmpElseItsOwnPictureUnderItsOwnName)
{
    struct Case
    {
        const char* executable;
        bool builtIn;
    };
    // With no flash.bmp present, picture() is null exactly when showsBuiltInPicture is false; the
    // names listed are the cases checked.
    const Case cases[] = {
        {"/opt/zd-740/designer", true}, {"ZD740.exe", true},  {"oem-zd740-tool", true},
        {"/usr/bin/XYZPanel", false},   {"designer2", false},
    };
    TempProgramFolder folder;
    for (const Case& c : cases) {
        EXPECT_EQ(SplashWindow::showsBuiltInPicture(c.executable), c.builtIn) << c.executable;
        EXPECT_EQ(SplashWindow(folder.path(), c.executable).picture().isNull(), !c.builtIn) << c.executable;
    }

    // flash.bmp wins, whatever the name, stretched over the whole window.
    QImage flash(10, 10, QImage::Format_RGB32);
    flash.fill(Qt::blue);
    ASSERT_TRUE(flash.save(folder.path("flash.bmp"), "BMP"));
    // XYZPanel gets no built-in picture, so the picture here can only come from flash.bmp. The
    // 10×10 picture fills the 280×120 window, which the blue pixels near opposite corners confirm.
    SplashWindow splash(folder.path(), "XYZPanel");
    ASSERT_EQ(splash.picture().size(), QSize(10, 10));
    splash.showCentred();
    EXPECT_EQ(splash.size(), QSize(280, 120));
    const QImage shown = splash.grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(shown.pixelColor(277, 117), QColor(Qt::blue));
}

TEST(StartupSequence, PreparesEverythingTheMainWindowNeedsAndUndoesItAtTheEnd)
{
    PrivateRuntimeFolder runtime;
    TempProgramFolder folder;
    // The temp files must be deleted while their folders stay. The marker file is expected to show
    // up as runTool in MarkerFiles::flags().
    folder.touch("temp/PackCode1.txt");
    folder.touch("temp/sub/deeper/bmp0.bmp");
    folder.touch("RunASzd740.tmp");
    ASSERT_FALSE(QFile::exists(folder.path("config.ini")));

    StartupSequence startup({"designer", DemoProject});
    startup.beforeMainWindow();
    EXPECT_TRUE(startup.instance().isListening());
    ASSERT_NE(startup.splash(), nullptr);
    EXPECT_TRUE(startup.splash()->isVisible());
    EXPECT_TRUE(MarkerFiles::flags().runTool);
    EXPECT_FALSE(QFile::exists(folder.path("temp/PackCode1.txt")));
    EXPECT_FALSE(QFile::exists(folder.path("temp/sub/deeper/bmp0.bmp")));
    EXPECT_TRUE(QFileInfo(folder.path("temp/sub/deeper")).isDir());
    EXPECT_FALSE(QApplication::windowIcon().isNull());

    {
        TFormmatinLCDNEW window;
        auto dialogs = std::make_unique<QuietDialogs>();
        // The reference is taken before ownership moves into the window. It stays valid only
        // inside this block, while the window lives.
        const QuietDialogs& said = *dialogs;
        window.setDialogs(std::move(dialogs));
        startup.showMainWindow(window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(IniFile(folder.path("config.ini")).readInt("Option", "SystemDefaultLangID", -1) > 0);

        // The project named on the command line, once the window is up.
        QTRY_VERIFY_WITH_TIMEOUT(window.project() != nullptr, Wait);
        EXPECT_EQ(QFileInfo(window.project()->FilePath).canonicalFilePath(),
                  QFileInfo(DemoProject).canonicalFilePath());
        // The program folder is bare: each missing file is said once, over the window.
        const QStringList missing{folder.path("lib/kelvo.rcc"), folder.path("lib/glyphbin.rcc")};
        // Four messages are expected: first the two .rcc files, each ending with its path, then
        // sysbin.dll and tuku.lis as "not found file:" lines.
        EXPECT_TRUE(QTest::qWaitFor([&] { return said.messages.size() >= 4; }, Wait));
        ASSERT_EQ(said.messages.size(), 4) << said.messages.join('\n').toStdString();
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(said.messages[i].endsWith(u' ' + missing[i])) << said.messages[i].toStdString();
        EXPECT_EQ(said.messages[2], "not found file: " + folder.path("lib/sysbin.dll"));
        EXPECT_EQ(said.messages[3], "not found file: " + folder.path("lib/tuku.lis"));
        QTRY_VERIFY_WITH_TIMEOUT(!startup.splash()->isVisible(), Wait);

        // A copy started now finds this one and is still let in.
        SingleInstance second(startup.instance().serverName());
        // The started instance still listens at this point, so a new copy finds it, and start()
        // returns true to let that copy run anyway.
        EXPECT_TRUE(second.start());
        // shutdown runs while the window still exists. After it, the listener must be closed and
        // temp/.instances/main.lock removed.
        startup.shutdown();
    }
    EXPECT_FALSE(startup.instance().isListening());
    EXPECT_FALSE(QFile::exists(folder.path("temp/.instances/main.lock")));
}

TEST(StartupSequence, ReportsAMissingSystemProgramAndPictureLibrary)
{
    TempProgramFolder folder;
    EXPECT_EQ(StartupSequence::missingFileMessages(),
              (QStringList{"not found file: " + folder.path("lib/sysbin.dll"),
                           "not found file: " + folder.path("lib/tuku.lis")}));
    folder.write("lib/sysbin.dll", "a container");
    EXPECT_EQ(StartupSequence::missingFileMessages(),
              QStringList{"not found file: " + folder.path("lib/tuku.lis")});
    // Too short to hold a version is as good as missing.
    folder.write("lib/tuku.lis", QByteArray("\x00\x01", 2));
    EXPECT_EQ(StartupSequence::missingFileMessages().size(), 1);
    folder.write("lib/tuku.lis", QByteArray("\x00\x00\x01\x03", 4));
    EXPECT_TRUE(StartupSequence::missingFileMessages().isEmpty());
}
