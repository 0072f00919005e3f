// The main job through the main window, with real mouse events on the canvas:
// a new project for a chosen model, screens, one object of every type,
// moving, resizing, aligning, copy and paste, undo and redo, save, close and
// reopen; the reopened project is the edited one, also for zd740 info; and
// the download window takes it into zd740-panel as zd740 build compiles it.

#include "Artefacts.h"
#include "ConfigFile.h"
#include "Devroll.h"
#include "EmulatedPanel.h"
#include "ProjectCommands.h"
#include "ProjectJson.h"
#include "ScopedEnvironment.h"
#include "ShellTestFolder.h"
#include "TCanvasView.h"
#include "TDownloadCommands.h"
#include "TDownloadController.h"
#include "TFakeDialogs.h"
#include "TFormNewProject.h"
#include "TFormcomm.h"
#include "TFormmatinLCDNEW.h"
#include "TLCDBlockObj.h"
#include "TPlcSelectModel.h"
#include "TProgramObj.h"
#include "Tpageobj.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr double Zoom = 2.25;

QPoint pixelOf(int dotX, int dotY)
{
    return {int(dotX * Zoom + 1), int(dotY * Zoom + 1)};
}

class MainJob : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // devroll finds the catalogue models of the program folder through this.
        environment.set("ZD740_PROGRAM_FOLDER", folder.path().toLocal8Bit());
        Devroll::Getokplccount();
        // The language zd740 build is told, so the download is comparable.
        folder.setLanguage(1);
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TFakeDialogs>(script));
        form->show();
        canvas = form->canvas();
    }

    void TearDown() override
    {
        form.reset();
        environment.restore();
        Devroll::Getokplccount();
    }

    void trigger(const char* name)
    {
        QAction* a = form->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        form->updateNow(); // the enable rules, as the idle update applies them
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    void mouse(QEvent::Type type, QPoint pixel, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(type, pixel, canvas->mapToGlobal(pixel), button, buttons, modifiers);
        QApplication::sendEvent(canvas, &event);
    }
    void click(int dotX, int dotY, Qt::KeyboardModifiers modifiers = {})
    {
        const QPoint at = pixelOf(dotX, dotY);
        mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, modifiers);
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Chooses a tool and clicks where the object goes.
    void place(const char* tool, int dotX, int dotY)
    {
        trigger(tool);
        click(dotX, dotY);
    }
    Tpageobj& screen() const { return *form->currentScreen(); }
    TLCDBlockObj* objectOfType(int typeCode) const
    {
        for (const auto& o : screen().Objects)
            if (o->TypeCode == typeCode)
                return o.get();
        return nullptr;
    }
    QJsonObject json() const { return ProjectJson::toJson(*form->project(), {}); }

    ShellTestFolder folder{{"Lang001.dat"}};
    ScopedEnvironment environment; // ZD740_PROGRAM_FOLDER while the test runs
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;
    TCanvasView* canvas = nullptr;
};

TEST_F(MainJob, NewProjectEditedWithTheMouseSavedAndReopened)
{
    // A new project for the model with PLC code 28, the one with time displays.
    auto* commands = form->findChild<ProjectCommands*>(QStringLiteral("ProjectCommands"));
    ASSERT_NE(commands, nullptr);
    commands->setDialogRunner([](QDialog& dialog) {
        if (auto* f = dynamic_cast<TFormNewProject*>(&dialog)) {
            const auto& list = f->model().plcList();
            for (int i = 0; i < list.size(); ++i)
                if (list[i].plcCode == 28)
                    f->choosePlc(i);
        }
        return int(QDialog::Accepted);
    });
    trigger("MU_NEW");
    ASSERT_NE(form->project(), nullptr);
    ASSERT_EQ(form->project()->PlcCode, 28);

    // Two more screens (the dialogs take their proposed numbers), then back to the first.
    trigger("MU_NEWPAGE");
    trigger("MU_NEWPAGE");
    ASSERT_EQ(form->project()->ScreenCount(), 3) << script->messages.join(" | ").toStdString();
    form->projectRestored(form->project()->FirstScreenNo());

    // One object of every type, each placed with a click.
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString bmp = folder.path(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(picture.save(bmp, "BMP"));
    script->openFiles << bmp;
    const struct
    {
        const char* tool;
        int type, x, y;
    } objects[] = {
        {"MU_light", 411, 0, 0},       {"MU_key", 412, 176, 48},  {"MU_TEXT", 413, 20, 0},
        {"MU_DTEXT", 414, 72, 0},      {"MU_FTEXT", 415, 140, 0}, {"MU_RECTANGLE", 416, 0, 8},
        {"MU_TENDENCY", 417, 20, 16},  {"MU_BMP", 418, 120, 20},  {"MU_lightDtext", 420, 140, 20},
        {"MU_Timetype", 421, 100, 48},
    };
    for (const auto& o : objects) {
        place(o.tool, o.x, o.y);
        EXPECT_NE(objectOfType(o.type), nullptr) << o.tool;
    }
    EXPECT_EQ(screen().CountByType(-1), 10);
    EXPECT_EQ(form->currentTool(), TFormmatinLCDNEW::SelectTool);

    // Move the lamp by exactly (3, 1) dots.
    TLCDBlockObj* lamp = objectOfType(411);
    const QPoint lampAt(lamp->X, lamp->Y);
    drag(pixelOf(lamp->X + 4, lamp->Y + 4), pixelOf(lamp->X + 7, lamp->Y + 5));
    lamp = objectOfType(411);
    EXPECT_EQ(QPoint(lamp->X, lamp->Y), lampAt + QPoint(3, 1));

    // Resize the bar graph by its bottom handle: 8 dots shorter.
    click(4, 30);
    TLCDBlockObj* bar = objectOfType(416);
    ASSERT_TRUE(bar->Selected);
    const int barHeight = bar->Height;
    const QPoint handle(int((2 * bar->X + bar->Width) * Zoom / 2), int((bar->Y + bar->Height) * Zoom));
    drag(handle, handle - QPoint(0, int(8 * Zoom)));
    bar = objectOfType(416);
    EXPECT_EQ(bar->Height, std::max(16, barHeight - 8));

    // Align the register and the message display on their tops.
    TLCDBlockObj* reg = objectOfType(415);
    TLCDBlockObj* message = objectOfType(420);
    click(reg->X + 2, reg->Y + 2);
    click(message->X + 2, message->Y + 2, Qt::ShiftModifier);
    ASSERT_EQ(screen().CountSelected(), 2);
    trigger("MUAlignmenttop");
    EXPECT_EQ(objectOfType(415)->Y, objectOfType(420)->Y);
    // An edited screen with a selection, for people to look at.
    form->grab().save(ArtefactPath(QStringLiteral("main-job-edited.png")));

    // Copy the lamp and paste it: 6 dots right, 4 down on the same screen.
    lamp = objectOfType(411);
    click(lamp->X + 2, lamp->Y + 2);
    trigger("MU_COPY");
    const QJsonObject beforePaste = json();
    trigger("MU_PASTE");
    ASSERT_EQ(screen().CountByType(411), 2);
    const QJsonObject afterPaste = json();

    // Undo and redo the paste.
    trigger("MU_UNDO");
    EXPECT_EQ(json(), beforePaste);
    trigger("MU_REDO");
    EXPECT_EQ(json(), afterPaste);

    // Save, close, reopen: the same project, also for zd740 info.
    const QString path = folder.path(QStringLiteral("job.lzd"));
    script->saveFiles << path;
    trigger("MU_SAVE");
    ASSERT_TRUE(QFile::exists(path));
    const QJsonObject saved = json();
    trigger("MU_CLOSEPRO");
    ASSERT_EQ(form->project(), nullptr);
    ASSERT_TRUE(form->openProject(path));
    EXPECT_EQ(json(), saved);

    QProcess info;
    info.start(QStringLiteral(ZD740_BIN_DIR "/zd740"), {"info", path, "--json"});
    ASSERT_TRUE(info.waitForFinished(60000));
    QJsonObject fromTool = QJsonDocument::fromJson(info.readAllStandardOutput()).object();
    fromTool.remove(QStringLiteral("FilePrefix"));
    QJsonObject expected = saved;
    expected.remove(QStringLiteral("FilePrefix"));
    EXPECT_EQ(fromTool, expected);

    // Download through the download window into the emulator: the panel holds
    // what zd740 build makes of the project, marked valid.
    EmulatedPanel panel;
    ASSERT_TRUE(panel.start());
    WriteConfigString(QStringLiteral("PORT"), QStringLiteral("DEVICE"), panel.device());
    script->messages.clear();
    trigger("MU_DOWNLOAD");
    TFormcomm* window = form->findChild<TDownloadCommands*>()->downloadWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->isRunning(); }, EmulatedPanel::Wait));
    EXPECT_EQ(script->messages, QStringList{"下载数据成功!"});
    ASSERT_TRUE(panel.stop());
    QString errors;
    const QByteArray image = panel.buildImage(*form->project(), &errors);
    ASSERT_GT(image.size(), 2) << errors.toStdString();
    const QByteArray memory = panel.memory();
    ASSERT_EQ(memory.size(), 0x10000);
    EXPECT_EQ(memory.mid(0x0800, 2), QByteArray::fromHex("55AA"));
    EXPECT_EQ(memory.mid(0x0800, image.size()),
              EmulatedPanel::heldImage(image, TDownloadController::lastTextSetId()));
}

} // namespace
