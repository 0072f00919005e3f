// Key windows compared with reviewed pictures in reference/, in Chinese and
// English: the main window with the example project, the port dialog, the
// new-project dialog and About. A widget that moves, is cut off or goes
// missing fails here; a failure leaves this run's picture and a difference
// picture in the artefacts folder. After a layout change on purpose, rewrite
// the pictures with ZD740_UPDATE_REFERENCES=1 and look at each before
// committing it.

#include "Devroll.h"
#include "IniFile.h"
#include "ReferencePicture.h"
#include "ScopedEnvironment.h"
#include "SerialPortList.h"
#include "ShellTestFolder.h"
#include "TFakeDialogs.h"
#include "TFormNewProject.h"
#include "TFormabout.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"
#include "TPortSelectDialog.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Language
{
    int number;
    const char* suffix;
};
constexpr Language Languages[] = {{1, "zh"}, {3, "en"}};

QString reference(const QString& name)
{
    return QStringLiteral(ZD740_SOURCE_DIR "/tests/designer/shell/reference/") + name +
           QStringLiteral(".png");
}

QImage picture(QWidget& window)
{
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    return window.grab().toImage();
}

// A program folder in one language, with the build's catalogue for devroll,
// which is scanned again for the usual folder when the test ends.
class LanguageFolder : public ShellTestFolder
{
public:
    explicit LanguageFolder(int language)
        : ShellTestFolder({"Lang001.dat", "Lang003.dat", "defaultenglist.dat"})
    {
        setLanguage(language);
        env_.set("ZD740_PROGRAM_FOLDER", QDir::toNativeSeparators(path()).toLocal8Bit());
        TLanguage::Load();
    }
    ~LanguageFolder()
    {
        env_.restore();
        Devroll::Getokplccount();
    }

private:
    ScopedEnvironment env_;
};

} // namespace

TEST(ScreenshotReference, MainWindowWithTheExampleProject)
{
    for (const Language& l : Languages) {
        SCOPED_TRACE(l.suffix);
        LanguageFolder folder(l.number);
        TFormmatinLCDNEW window;
        window.setDialogs(std::make_unique<TFakeDialogs>(std::make_shared<TFakeDialogs::Script>()));
        window.resize(760, 600);
        ASSERT_TRUE(window.openProject(QStringLiteral(ZD740_DEMO_PROJECT)));
        window.updateNow();
        EXPECT_TRUE(ReferencePicture::matches(picture(window),
                                              reference(QStringLiteral("main-window-%1").arg(l.suffix))));
    }
}

TEST(ScreenshotReference, PortDialog)
{
    for (const Language& l : Languages) {
        SCOPED_TRACE(l.suffix);
        LanguageFolder folder(l.number);
        WriteConfigString(QStringLiteral("PORT"), QStringLiteral("TYPED1"), QStringLiteral("/dev/pts/12"));
        TPortSelectDialog dialog(
            PortChoiceList({QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")}));
        dialog.setDevice(QStringLiteral("/dev/ttyUSB0"));
        EXPECT_TRUE(ReferencePicture::matches(picture(dialog),
                                              reference(QStringLiteral("port-dialog-%1").arg(l.suffix))));
    }
}

TEST(ScreenshotReference, NewProjectDialog)
{
    for (const Language& l : Languages) {
        SCOPED_TRACE(l.suffix);
        LanguageFolder folder(l.number);
        TFormNewProject dialog(TFormNewProject::Mode::New);
        dialog.prepareNew(19, {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")},
                          QStringLiteral("/dev/ttyUSB0"));
        EXPECT_TRUE(ReferencePicture::matches(picture(dialog),
                                              reference(QStringLiteral("new-project-%1").arg(l.suffix))));
    }
}

// About shows this build's version and the system program's, which change
// from build to build: the picture carries fixed numbers in their place.
TEST(ScreenshotReference, AboutBox)
{
    for (const Language& l : Languages) {
        SCOPED_TRACE(l.suffix);
        LanguageFolder folder(l.number);
        TFormabout about;
        int replaced = 0;
        for (QLabel* label : about.findChildren<QLabel*>()) {
            if (label->text() == about.versionText()) {
                label->setText(label->text().section(u' ', 0, -2) + QStringLiteral(" 2.44.0.00"));
                ++replaced;
            } else if (label->text() == about.buildText()) {
                label->setText(label->text().section(u' ', 0, -2) + QStringLiteral(" 0.0.0"));
                ++replaced;
            }
        }
        EXPECT_EQ(replaced, 2) << "the version and the build lines";
        EXPECT_TRUE(
            ReferencePicture::matches(picture(about), reference(QStringLiteral("about-%1").arg(l.suffix))));
    }
}
