// What the main window says about a project it cannot open, in Chinese and
// in English: a damaged or cut file gets a message of its own naming the
// file and the place (never the resource-library text), and a folder or a
// FIFO given as a project is named for what it is without waiting on it.
// The files Designer reads at start say the same when they are no files.

#include "AppPaths.h"
#include "Artefacts.h"
#include "FileProblemText.h"
#include "LanguageText.h"
#include "ProjectFile.h"
#include "ShellTestFolder.h"
#include "SplashWindow.h"
#include "TCanvasEditPicture.h"
#include "TFakeDialogs.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"
#include "TProgramObj.h"
#include "TRecentFiles.h"
#include "Watchdog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct Window
{
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;

    Window()
    {
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TFakeDialogs>(script));
    }
    TFormmatinLCDNEW* operator->() const { return form.get(); }
};

// A project with a second screen whose object count is made negative: the
// load stops at that count, so the place is known.
QByteArray damagedProject(qsizetype* countAt)
{
    TProgramObj project;
    project.AddScreen(2, "S2", 1, 3);
    QByteArray bytes = ProjectFile::encode(project, ProjectFile::makePrefix(1));
    *countAt = bytes.indexOf(QByteArray("S2") + '\0') + 3 + 4 * 4;
    qToLittleEndian<std::int32_t>(-1, bytes.data() + *countAt);
    return bytes;
}

QByteArray cutProject()
{
    TProgramObj project;
    project.AddScreen(2, "S2", 1, 3);
    return ProjectFile::encode(project, ProjectFile::makePrefix(1)).left(150);
}

struct Language
{
    int number;
    const char* file;
    QString damaged; // first line, with %1 for the path
    QString place;   // second line, with %1 for the byte
    QString cut;     // first line of the cut file, %1 path
    QString fifo;    // %1 path
    QString folder;  // %1 path
};

const Language Languages[] = {
    {1, "Lang001.dat", QStringLiteral("工程文件 %1 已损坏，无法打开。"),
     QStringLiteral("位置：第 %1 字节（screen object count）。"),
     QStringLiteral("工程文件 %1 不完整，无法打开：文件在 150 字节后就结束了。"),
     QStringLiteral("%1 不是普通文件（可能是管道或设备），不予读取。"),
     QStringLiteral("%1 是文件夹，不是文件。")},
    {3, "Lang003.dat", QStringLiteral("The project file %1 is damaged and cannot be opened."),
     QStringLiteral("Where: byte %1 (screen object count)."),
     QStringLiteral("The project file %1 is cut short and cannot be opened: it ends after 150 bytes."),
     QStringLiteral("%1 is not a regular file (it may be a FIFO or a device) and is not read."),
     QStringLiteral("%1 is a folder, not a file.")},
};

} // namespace

TEST(DamagedProjectMessage, NamesTheFileAndThePlaceInEachLanguage)
{
    for (const Language& l : Languages) {
        ShellTestFolder folder({QString::fromLatin1(l.file)});
        folder.setLanguage(l.number);
        Watchdog watchdog; // a FIFO waited on ends the run
        Window w;
        qsizetype countAt = 0;
        folder.write("damaged.lzd", damagedProject(&countAt));
        folder.write("cut.lzd", cutProject());
        ASSERT_EQ(::mkfifo(QFile::encodeName(folder.path("fifo.lzd")).constData(), 0600), 0);
        ASSERT_TRUE(QDir().mkpath(folder.path("folder.lzd")));

        for (const char* name : {"damaged.lzd", "cut.lzd", "fifo.lzd", "folder.lzd"})
            EXPECT_FALSE(w->openProject(folder.path(QString::fromLatin1(name)))) << name;
        const QStringList& shown = w.script->messages;
        ASSERT_EQ(shown.size(), 4) << l.file;

        const QStringList damaged = shown[0].split(QLatin1Char('\n'));
        ASSERT_GE(damaged.size(), 3) << shown[0].toStdString();
        EXPECT_EQ(damaged[0], l.damaged.arg(folder.path("damaged.lzd")));
        EXPECT_EQ(damaged[1], l.place.arg(countAt + 4));
        EXPECT_TRUE(damaged[2].contains(QLatin1String("negative count -1"))) << damaged[2].toStdString();

        EXPECT_EQ(shown[1].section(QLatin1Char('\n'), 0, 0), l.cut.arg(folder.path("cut.lzd")));
        EXPECT_TRUE(
            shown[1].section(QLatin1Char('\n'), 1, 1).contains(QRegularExpression(QStringLiteral("\\d+"))))
            << shown[1].toStdString();
        EXPECT_EQ(shown[2], l.fifo.arg(folder.path("fifo.lzd")));
        EXPECT_EQ(shown[3], l.folder.arg(folder.path("folder.lzd")));
        // None of them borrows the resource-library text.
        for (const QString& message : shown) {
            EXPECT_FALSE(message.contains(TLanguage::text(293))) << message.toStdString();
            EXPECT_FALSE(message.contains(TLanguage::text(294))) << message.toStdString();
        }
        EXPECT_EQ(w->project(), nullptr);

        // For people to look at: the damaged-project message as a box shows it.
        QMessageBox box(QMessageBox::Warning, w.script->captions[0], shown[0]);
        box.show();
        QApplication::processEvents();
        box.grab().save(ArtefactPath(QStringLiteral("damaged-project-%1.png").arg(l.number)));
    }
}

TEST(DamagedProjectMessage, FilesReadAtStartThatAreNoFilesAreSaidAndNeverWaitedOn)
{
    for (const Language& l : Languages) {
        ShellTestFolder folder({QString::fromLatin1(l.file)});
        folder.setLanguage(l.number);
        TLanguage::Load();
        Watchdog watchdog;
        EXPECT_TRUE(FileProblemText::startupFiles().isEmpty());

        // config.ini a FIFO: the language in force stays, nothing waits.
        QFile::remove(AppPaths::configFile());
        ASSERT_EQ(::mkfifo(QFile::encodeName(AppPaths::configFile()).constData(), 0600), 0);
        TLanguage::Load();
        EXPECT_EQ(TLanguage::number(), l.number);
        EXPECT_EQ(FileProblemText::startupFiles(), QStringList{l.fifo.arg(AppPaths::configFile())});

        // The recent-files log a FIFO too: no entries, no wait.
        QFile::remove(AppPaths::recentFilesFile());
        ASSERT_EQ(::mkfifo(QFile::encodeName(AppPaths::recentFilesFile()).constData(), 0600), 0);
        EXPECT_TRUE(TRecentFiles::Paths().isEmpty());
    }

    // A language file that is a folder: as if there were none, and said in
    // the words the program carries itself.
    ShellTestFolder folder({"defaultenglist.dat"});
    folder.setLanguage(3);
    ASSERT_TRUE(QDir().mkpath(LanguageFilePath(3)));
    Watchdog watchdog;
    TLanguage::Load();
    EXPECT_FALSE(TLanguage::fileExists());
    EXPECT_TRUE(QFileInfo(LanguageFilePath(3)).isDir()) << "not replaced by the template";
    EXPECT_EQ(FileProblemText::startupFiles(), QStringList{LanguageFilePath(3) + " is a folder"});
}

// Pictures read from the program folder or picked by the user: a FIFO is
// passed by (the splash) or refused with what it is (the bitmap tool).
TEST(DamagedProjectMessage, PicturesThatAreFifosAreNeverWaitedOn)
{
    ShellTestFolder folder;
    Watchdog watchdog;
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.path("flash.bmp")).constData(), 0600), 0);
    const SplashWindow splash(folder.path(), QStringLiteral("/opt/zd740/designer"));
    EXPECT_FALSE(splash.picture().isNull()) << "the built-in picture instead";

    const TCanvasEditPicture::Loaded loaded = TCanvasEditPicture::Load(folder.path("flash.bmp"));
    EXPECT_TRUE(loaded.picture.isNull());
    EXPECT_EQ(loaded.error, folder.path("flash.bmp") + " is not a regular file (a FIFO)");
}
