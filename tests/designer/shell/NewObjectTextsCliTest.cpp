// New objects take the language file's default texts in the window and in
// zd740 alike: a static and a dynamic text placed with the window's tools in
// English, and the same two objects written as JSON without their texts and
// made into a project by zd740 create, draw the same pictures in the window
// and in zd740 render, and zd740 build makes the same image of both files.

#include "PanelScreenPicture.h"
#include "ScopedEnvironment.h"
#include "ScreenPicture.h"
#include "ShellTestFolder.h"
#include "TCanvasView.h"
#include "TFakeDialogs.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"
#include "TProgramObj.h"
#include "Tpageobj.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString Zd740 = QStringLiteral(ZD740_BIN_DIR "/zd740");
constexpr int Wait = 60000;

class NewObjectTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.setLanguage(3);
        // zd740 reads the same program folder: its config.ini and language files.
        environment.set("ZD740_PROGRAM_FOLDER", folder.path().toLocal8Bit());
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TFakeDialogs>(script));
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        environment.restore();
    }

    // Chooses the tool and clicks the canvas at a dot, as the user places an object.
    void place(const char* tool, int x, int y)
    {
        form->action(QString::fromLatin1(tool))->trigger();
        TCanvasView* canvas = form->canvas();
        const QPoint at(int(x * 2.25 + 1), int(y * 2.25 + 1));
        for (auto [type, button, buttons] :
             {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons{}},
              std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons{Qt::LeftButton}},
              std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons{}}}) {
            QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, {});
            QApplication::sendEvent(canvas, &event);
        }
    }
    QString zd740(const QStringList& args)
    {
        QProcess run;
        run.start(Zd740, args);
        if (!run.waitForFinished(Wait))
            return QStringLiteral("did not finish");
        return run.exitCode() == 0 ? QString() : QString::fromUtf8(run.readAllStandardError());
    }
    QString path(const char* name) const { return folder.path(QString::fromLatin1(name)); }

    ShellTestFolder folder{{QStringLiteral("Lang003.dat")}};
    ScopedEnvironment environment;
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;
};

} // namespace

TEST_F(NewObjectTexts, TheWindowAndZd740GiveNewTextsTheSameDefaults)
{
    // The window: New project, then the two tools.
    auto made = std::make_unique<TProgramObj>(TLanguage::objectContext(0));
    made->ApplyPlcDefaults(0);
    made->FilePath = QStringLiteral("untitled1.lzd");
    form->adoptNewProject(std::move(made));
    place("MU_TEXT", 0, 0);
    place("MU_DTEXT", 0, 32);
    Tpageobj* screen = form->currentScreen();
    ASSERT_EQ(screen->Objects.size(), 2u);
    EXPECT_EQ(screen->Objects[0]->X, 0);
    EXPECT_EQ(screen->Objects[1]->Y, 32);
    screen->SelectAll(false);
    script->saveFiles = {path("window.lzd")};
    ASSERT_TRUE(form->saveProject());

    // zd740: the same objects without their texts.
    QFile json(path("cli.json"));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"PlcCode": 0, "Screens": [{"ScreenNo": 1, "UpScreen": 0, "DownScreen": 2, "Objects": [
                  {"TypeCode": 413, "X": 0, "Y": 0}, {"TypeCode": 414, "X": 0, "Y": 32}]}]})");
    json.close();
    ASSERT_EQ(zd740({"create", path("cli.json"), "-o", path("cli.lzd"), "--lang", "3"}), QString());

    // The pictures: the editor's, which shows both texts, and the panel's.
    ASSERT_EQ(zd740({"render", path("cli.lzd"), "-o", path("cli-editor.png"), "--lang", "3"}), QString());
    ASSERT_EQ(zd740({"render", path("cli.lzd"), "--panel", "-o", path("cli-panel.png"), "--lang", "3"}),
              QString());
    const QImage editor = EditorPicture(*screen).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QImage(path("cli-editor.png")).convertToFormat(QImage::Format_RGB32), editor);
    TEncodeContext context;
    context.screen = QStringLiteral("screen 1");
    const QImage panel = PanelScreenPicture(*screen, context).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QImage(path("cli-panel.png")).convertToFormat(QImage::Format_RGB32), panel);

    // The download image of each file.
    ASSERT_EQ(zd740({"build", path("window.lzd"), "-o", path("window.bin"), "--lang", "3"}), QString());
    ASSERT_EQ(zd740({"build", path("cli.lzd"), "-o", path("cli.bin"), "--lang", "3"}), QString());
    EXPECT_EQ(folder.read("cli.bin"), folder.read("window.bin"));
}
