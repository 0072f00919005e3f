// The Download command end to end: the main window with the demo project,
// the download window, and zd740-panel on a real pseudo-terminal. What the
// panel holds afterwards, the Cancel question, the port question when no port
// is chosen, and the downloads that are refused before anything is sent.

#include "Artefacts.h"
#include "EmulatedPanel.h"
#include "IniFile.h"
#include "ProjectFile.h"
#include "SerialPortList.h"
#include "ShellTestFolder.h"
#include "TDownloadCommands.h"
#include "TDownloadController.h"
#include "TDownloadQuestion.h"
#include "TFakeDialogs.h"
#include "TFormcomm.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"
#include "TPortSelectDialog.h"
#include "TWidgetDialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString Zd740 = QStringLiteral(ZD740_BIN_DIR "/zd740");
const QString Demo = QStringLiteral(ZD740_DEMO_PROJECT);
constexpr int Wait = 120000;

// The fake message boxes, also keeping each box's icon, and a hook for the
// windows the commands show modally (the port selection dialog).
class DownloadTestDialogs : public TFakeDialogs
{
public:
    struct Extra
    {
        QList<Icon> icons;
        std::function<int(QDialog&)> onDialog; // unset: the dialog is cancelled
    };

    DownloadTestDialogs(std::shared_ptr<Script> script, std::shared_ptr<Extra> extra)
        : TFakeDialogs(std::move(script)), extra_(std::move(extra))
    {}
    void message(QWidget* parent, Icon icon, const QString& caption, const QString& text) override
    {
        extra_->icons << icon;
        TFakeDialogs::message(parent, icon, caption, text);
    }
    int execDialog(QDialog& dialog) override
    {
        TFakeDialogs::execDialog(dialog);
        return extra_->onDialog ? extra_->onDialog(dialog) : int(QDialog::Rejected);
    }

private:
    std::shared_ptr<Extra> extra_;
};

// The Cancel question, answered from a list (default OK).
class ScriptedQuestion : public TDownloadQuestion
{
public:
    bool askOkCancel(QWidget*, const QString& caption, const QString& text) override
    {
        captions << caption;
        texts << text;
        if (whileAsked)
            whileAsked();
        return answers.isEmpty() || answers.takeFirst();
    }

    QList<bool> answers;
    QStringList captions;
    QStringList texts;
    std::function<void()> whileAsked;
};

// Notes whether a window was ever shown.
class ShowWatcher : public QObject
{
public:
    explicit ShowWatcher(QWidget* watched) : watched_(watched) { watched_->installEventFilter(this); }
    ~ShowWatcher() override { watched_->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        shown |= event->type() == QEvent::Show;
        return false;
    }
    bool shown = false;

private:
    QWidget* watched_;
};

// Accepts the port selection dialog with device typed into its path field.
std::function<int(QDialog&)> choosePort(const QString& device)
{
    return [device](QDialog& dialog) {
        auto* select = qobject_cast<TPortSelectDialog*>(&dialog);
        if (!select)
            return int(QDialog::Rejected);
        select->deviceField()->setText(device);
        return int(QDialog::Accepted);
    };
}

// The message box the user would see, for people to look at.
void saveMessageBox(const QString& name, IShellDialogs::Icon icon, const QString& caption,
                    const QString& text)
{
    QMessageBox box(TWidgetDialogs::boxIcon(icon), caption, text, QMessageBox::Ok);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.grab().save(ArtefactPath(name));
}

// Every text of a shown window has the room it needs: a wrapped label the
// height its text takes at its width, any other label and button its size hint.
void expectTextsFit(QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        } else {
            EXPECT_LE(label->sizeHint().width(), label->width());
            EXPECT_LE(label->sizeHint().height(), label->height());
        }
        EXPECT_TRUE(window.rect().contains(QRect(label->mapTo(&window, QPoint(0, 0)), label->size())));
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(button->sizeHint().width(), button->width());
    }
}

class DownloadWindow : public ::testing::Test
{
protected:
    // The language of `zd740 build --lang 1`, which the image is compared with.
    virtual int language() const { return 1; }

    void SetUp() override
    {
        folder.setLanguage(language());
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<DownloadTestDialogs>(script, extra));
        commands = form->findChild<TDownloadCommands*>();
        ASSERT_NE(commands, nullptr);
        window()->setQuestion(question);
    }

    void TearDown() override { form.reset(); }

    TFormcomm* window() const { return commands->downloadWindow(); }

    bool startPanel(const QStringList& options = {})
    {
        if (!panel.start(options))
            return false;
        device = panel.device();
        return true;
    }
    void stopPanel() { ASSERT_TRUE(panel.stop()); }

    void openDemo()
    {
        ASSERT_TRUE(form->openProject(Demo));
        form->updateNow();
    }

    void configurePort(const QString& path) const
    {
        WriteConfigString(QStringLiteral("PORT"), QStringLiteral("DEVICE"), path);
    }

    void trigger(const char* name) const
    {
        QAction* a = form->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    bool waitForEnd() const
    {
        return QTest::qWaitFor([this] { return !window()->isRunning(); }, Wait);
    }

    // Waits until the download itself (not the status query) has had frames answered.
    bool waitForFrames(int answered) const
    {
        return QTest::qWaitFor(
            [this, answered] {
                return !window()->isRunning() || window()->frameGauge()->value() >= answered;
            },
            Wait);
    }

    // Whether the port was open when the running download reported its end.
    std::shared_ptr<std::optional<bool>> watchPortAtEnd() const
    {
        auto open = std::make_shared<std::optional<bool>>();
        TDownloadController* controller = window()->controller();
        EXPECT_NE(controller, nullptr);
        if (controller)
            QObject::connect(controller, &TDownloadController::finished, controller,
                             [open, controller] { *open = controller->link().port().isOpen(); });
        return open;
    }

    // What zd740 build makes of the project as the window holds it: painting
    // on the canvas refits some objects (a Windows-font caption takes the size
    // of its text), so the file as opened is not what the window downloads.
    QByteArray builtImage()
    {
        QString errors;
        const QByteArray image = panel.buildImage(*form->project(), &errors);
        EXPECT_FALSE(image.isEmpty()) << errors.toStdString();
        return image;
    }

    QString path(const QString& name) const { return panel.path(name); }
    QByteArray read(const QString& name) const { return panel.read(name); }
    int framesLogged(const QString& start) const
    {
        int n = 0;
        for (const QString& line : QString::fromUtf8(read("panel.log")).split(u'\n'))
            n += line.startsWith(start);
        return n;
    }

    ShellTestFolder folder{{QStringLiteral("Lang001.dat"), QStringLiteral("Lang003.dat")}};
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::shared_ptr<DownloadTestDialogs::Extra> extra = std::make_shared<DownloadTestDialogs::Extra>();
    std::shared_ptr<ScriptedQuestion> question = std::make_shared<ScriptedQuestion>();
    std::unique_ptr<TFormmatinLCDNEW> form;
    TDownloadCommands* commands = nullptr;
    EmulatedPanel panel;
    QString device;
};

} // namespace

TEST_F(DownloadWindow, TheDemoProjectReachesThePanelMarkedValid)
{
    ASSERT_TRUE(startPanel());
    openDemo();
    configurePort(device);

    // Both gauges are seen full at some point of the download.
    bool preparedFully = false, sentFully = false;
    QObject::connect(window()->preparationGauge(), &QProgressBar::valueChanged, [&](int value) {
        preparedFully |= value > 0 && value == window()->preparationGauge()->maximum();
    });
    QObject::connect(window()->frameGauge(), &QProgressBar::valueChanged, [&](int value) {
        sentFully |= value > 1 && value == window()->frameGauge()->maximum();
    });

    trigger("MU_DOWNLOAD");
    ASSERT_TRUE(window()->isRunning());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window()->windowTitle(), "下载数据");
    const auto portOpenAtEnd = watchPortAtEnd();

    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(portOpenAtEnd->value_or(true), false);
    EXPECT_EQ(script->messages, QStringList{"下载数据成功!"});
    EXPECT_EQ(script->captions, QStringList{"下载数据"});
    EXPECT_EQ(extra->icons, QList<IShellDialogs::Icon>{IShellDialogs::Icon::Information});
    EXPECT_TRUE(question->texts.isEmpty());
    EXPECT_TRUE(preparedFully);
    EXPECT_TRUE(sentFully);
    EXPECT_TRUE(window()->decisionLines().join(u'\n').contains("系统程序: 保留"))
        << window()->decisionLines().join(u'\n').toStdString();
    // What the builder left out of the demo goes with the decisions.
    EXPECT_TRUE(window()->decisionLines().contains("注意: data is not integer value!"))
        << window()->decisionLines().join(u'\n').toStdString();
    // The window is ready for the next download.
    EXPECT_EQ(window()->frameGauge()->value(), 0);

    stopPanel();
    const QByteArray image = builtImage();
    const QByteArray memory = read("memory.bin");
    ASSERT_GT(image.size(), 2);
    ASSERT_EQ(memory.size(), 0x10000);
    EXPECT_EQ(memory.mid(0x0800, 2), QByteArray::fromHex("55AA"));
    EXPECT_EQ(memory.mid(0x0800, image.size()),
              EmulatedPanel::heldImage(image, TDownloadController::lastTextSetId()));
}

TEST_F(DownloadWindow, ConfirmedCancelAsksOnceClosesThePortAndSaysThePanelNeedsADownload)
{
    ASSERT_TRUE(startPanel({"--delay", "200"}));
    openDemo();
    configurePort(device);
    trigger("MU_DOWNLOAD");
    ASSERT_TRUE(waitForFrames(2));
    ASSERT_TRUE(window()->isRunning());
    const auto portOpenAtEnd = watchPortAtEnd();

    auto* cancel = window()->findChild<QPushButton*>(QStringLiteral("BtnCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "取消");
    QTest::mouseClick(cancel, Qt::LeftButton);

    EXPECT_EQ(question->texts, QStringList{"确实要取消下载数据吗？"});
    EXPECT_EQ(question->captions, QStringList{"下载数据"});
    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(portOpenAtEnd->value_or(true), false);
    // The panel holds half an image: the user is told, after the window closed.
    EXPECT_EQ(script->messages,
              QStringList{"下载已取消\n屏内的画面数据现在不完整，屏不能正常工作，请重新下载。"});
    EXPECT_EQ(extra->icons, QList<IShellDialogs::Icon>{IShellDialogs::Icon::Warning});
    EXPECT_EQ(script->captions, QStringList{"下载数据"});

    // The port is free again: the next download goes through on it.
    script->messages.clear();
    trigger("MU_DOWNLOAD");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(script->messages, QStringList{"下载数据成功!"});
    EXPECT_EQ(question->texts.size(), 1);
}

// A cancel while the panel is only being asked for its status leaves the
// panel as it was, and the message says so.
TEST_F(DownloadWindow, CancelBeforeTheDownloadListSaysThePanelKeepsItsImage)
{
    ASSERT_TRUE(startPanel({"--silent"}));
    openDemo();
    configurePort(device);
    trigger("MU_DOWNLOAD");
    ASSERT_TRUE(window()->isRunning());
    window()->BtnCancelClick();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(script->messages, QStringList{"下载已取消\n还没有向屏写入数据，屏内的数据保持不变。"});
    EXPECT_EQ(extra->icons, QList<IShellDialogs::Icon>{IShellDialogs::Icon::Information});
}

// The panel goes away in the middle of the download (the emulator ends, as a
// panel does when its cable is pulled): the failure says the line was lost.
TEST_F(DownloadWindow, APanelThatGoesAwayIsALostLine)
{
    ASSERT_TRUE(startPanel({"--delay", "100"}));
    openDemo();
    configurePort(device);
    trigger("MU_DOWNLOAD");
    ASSERT_TRUE(waitForFrames(2));
    ASSERT_TRUE(window()->isRunning());
    stopPanel();
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(script->messages.size(), 1);
    EXPECT_EQ(script->messages[0], "通讯出错\n通信线路中断：通信口已关闭或被拔出。");
    EXPECT_EQ(extra->icons, QList<IShellDialogs::Icon>{IShellDialogs::Icon::Error});
}

TEST_F(DownloadWindow, WhileTheCancelQuestionIsOpenNothingIsSentAndCancelGoesOn)
{
    ASSERT_TRUE(startPanel({"--delay", "200"}));
    openDemo();
    configurePort(device);
    trigger("MU_DOWNLOAD");
    ASSERT_TRUE(waitForFrames(2));
    TDownloadController* controller = window()->controller();
    ASSERT_NE(controller, nullptr);

    int written = 0;
    QObject::connect(&controller->link().port(), &TSerialPort::frameWritten, controller,
                     [&written] { ++written; });
    bool timerStoppedWhileAsked = false;
    question->answers = {false};
    question->whileAsked = [&] {
        // No time-out runs while the user is asked, so nothing can be resent.
        const TDownloadProtocol& protocol = controller->link().protocol();
        timerStoppedWhileAsked = protocol.cancelState() == TCancelState::Asking && !protocol.timerRunning();
        // The window in the middle of a download, for people to look at.
        window()->grab().save(ArtefactPath(QStringLiteral("download-window.png")));
    };
    window()->BtnCancelClick();
    EXPECT_TRUE(timerStoppedWhileAsked);
    // Withdrawn: the time-out runs again and the download goes on.
    EXPECT_EQ(controller->link().protocol().cancelState(), TCancelState::None);
    EXPECT_TRUE(controller->link().protocol().timerRunning());

    ASSERT_TRUE(waitForEnd());
    EXPECT_GT(written, 0);
    EXPECT_EQ(script->messages, QStringList{"下载数据成功!"});
    stopPanel();
    EXPECT_EQ(read("memory.bin").mid(0x0800, 2), QByteArray::fromHex("55AA"));
}

TEST_F(DownloadWindow, WithoutAPortTheUserIsAskedForOneFirst)
{
    ASSERT_TRUE(startPanel());
    openDemo();

    // The port dialog cancelled: no download, nothing said, nothing stored.
    trigger("MU_DOWNLOAD");
    EXPECT_EQ(script->dialogsShown, QStringList{"Formcomselect"});
    EXPECT_FALSE(window()->isRunning());
    EXPECT_TRUE(script->messages.isEmpty());
    EXPECT_TRUE(ConfiguredPortDevice().isEmpty());

    extra->onDialog = choosePort(device);
    trigger("MU_DOWNLOAD");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(script->messages, QStringList{"下载数据成功!"});
    EXPECT_EQ(ConfiguredPortDevice(), device);
    // Chosen once, kept for the next download.
    trigger("MU_DOWNLOAD");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(script->dialogsShown.size(), 2);
    EXPECT_EQ(script->messages.size(), 2);
}

TEST_F(DownloadWindow, DownWithoutSysSkipsTheStatusQueryInMaintenanceMode)
{
    ASSERT_TRUE(startPanel());
    MarkerFiles::Flags flags;
    flags.maintenance = true;
    MarkerFiles::setFlags(flags);
    openDemo();
    configurePort(device);
    EXPECT_TRUE(form->action("muen_debug_notwritsys")->isVisible());

    trigger("muen_debug_notwritsys");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(script->messages, QStringList{"下载数据成功!"});
    stopPanel();
    EXPECT_EQ(framesLogged("command 5 "), 0);
    EXPECT_EQ(framesLogged("command 1 "), 0);
    EXPECT_EQ(read("memory.bin").mid(0x0800, 2), QByteArray::fromHex("55AA"));
}

// Downloads that end before a frame is sent: the window never shows and the
// reason is the only message.
TEST_F(DownloadWindow, RefusedDownloadsSayWhyWithoutShowingTheWindow)
{
    // A bar graph whose scale is flat: refused before anyone is asked for a port.
    QFile json(path("flat.json"));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"PlcCode": 2, "Screens": [{"ScreenNo": 4, "Objects": [
                  {"TypeCode": 416, "X": 0, "Y": 0, "Width": 16, "Height": 48, "FullScale": 5, "ZeroScale": 5}]}]})");
    json.close();
    QProcess create;
    create.start(Zd740, {"create", path("flat.json"), "-o", path("flat.lzd")});
    ASSERT_TRUE(create.waitForFinished(Wait));
    ASSERT_EQ(create.exitCode(), 0) << create.readAllStandardError().toStdString();

    struct Case
    {
        QString project;
        QString port;
        QString says;
        IShellDialogs::Icon icon;
    };
    const Case cases[] = {
        {path("flat.lzd"), QString(), QStringLiteral("[4]"), IShellDialogs::Icon::Warning},
        {Demo, QStringLiteral("/dev/zd740-no-such-port"), QStringLiteral("无法打开通信口"),
         IShellDialogs::Icon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        script->messages.clear();
        extra->icons.clear();
        configurePort(c.port);
        ASSERT_TRUE(form->openProject(c.project));
        form->updateNow();
        ShowWatcher watcher(window());
        trigger("MU_DOWNLOAD");
        EXPECT_FALSE(window()->isRunning());
        EXPECT_FALSE(watcher.shown);
        EXPECT_TRUE(script->dialogsShown.isEmpty());
        ASSERT_EQ(script->messages.size(), 1);
        EXPECT_TRUE(script->messages[0].contains(c.says)) << script->messages[0].toStdString();
        EXPECT_EQ(extra->icons, QList<IShellDialogs::Icon>{c.icon});
    }
}

// ---------------------------------------------------------------- communication settings

TEST_F(DownloadWindow, CommSettingsStoreTheChosenDevice)
{
    // OK stores the typed device; the dialog opens with it next time.
    extra->onDialog = choosePort(QStringLiteral("/dev/pts/77"));
    trigger("MU_COMSELECT");
    EXPECT_EQ(ConfiguredPortDevice(), "/dev/pts/77");
    EXPECT_EQ(IniFile(folder.path("config.ini")).readString("PORT", "DEVICE"), "/dev/pts/77");

    QString shownWith;
    QStringList listed;
    extra->onDialog = [&](QDialog& dialog) {
        auto& select = static_cast<TPortSelectDialog&>(dialog);
        shownWith = select.device();
        for (int row = 0; row < select.portList()->count(); ++row)
            listed << select.portList()->item(row)->text();
        select.deviceField()->setText(QStringLiteral("/dev/ttyUSB9"));
        return int(QDialog::Rejected);
    };
    trigger("MU_COMSELECT");
    EXPECT_EQ(shownWith, "/dev/pts/77");
    EXPECT_EQ(ConfiguredPortDevice(), "/dev/pts/77"); // Cancel keeps the old choice
    // The typed device is in the list now, after the machine's own ports.
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_TRUE(listed.back().endsWith("/dev/pts/77")) << listed.join(u'|').toStdString();

    // An empty choice leaves no port at all.
    extra->onDialog = choosePort(QStringLiteral("  "));
    trigger("MU_COMSELECT");
    const IniFile config(folder.path("config.ini"));
    EXPECT_EQ(config.readInt("PORT", "COMM", 0), -1);
    EXPECT_TRUE(config.readString("PORT", "DEVICE").isEmpty());
    EXPECT_TRUE(ConfiguredPortDevice().isEmpty());
    EXPECT_EQ(script->dialogsShown.size(), 3);
}

TEST(DownloadWindowPortDialog, TheListAndThePathFieldFollowEachOther)
{
    ShellTestFolder folder;
    const QStringList ports{"/dev/ttyS0", "/dev/ttyUSB0"};
    TPortSelectDialog dialog(ports);
    ASSERT_EQ(dialog.portList()->count(), 2);
    EXPECT_TRUE(dialog.portList()->item(0)->text().startsWith("1 "));
    EXPECT_TRUE(dialog.portList()->item(1)->text().endsWith("/dev/ttyUSB0"));
    // Until told otherwise the first port is the choice.
    EXPECT_EQ(dialog.device(), "/dev/ttyS0");
    EXPECT_EQ(dialog.portNumber(), 1);

    dialog.setDevice("/dev/ttyUSB0");
    EXPECT_EQ(dialog.portList()->currentRow(), 1);
    EXPECT_EQ(dialog.portNumber(), 2);

    // A device the list does not hold: nothing selected, the path kept.
    dialog.setDevice("/dev/pts/3");
    EXPECT_TRUE(dialog.portList()->selectedItems().isEmpty());
    EXPECT_EQ(dialog.device(), "/dev/pts/3");
    EXPECT_EQ(dialog.portNumber(), -1);

    dialog.portList()->setCurrentRow(0);
    EXPECT_EQ(dialog.device(), "/dev/ttyS0");
    dialog.setDevice(QString());
    EXPECT_EQ(dialog.portNumber(), -1);
}

// ---------------------------------------------------------------- in each language

// The messages of a failed and a cancelled download and the port dialog, in
// Chinese (1) and English (3); their pictures go to the artefacts.
class DownloadWindowInLanguage : public DownloadWindow, public ::testing::WithParamInterface<int>
{
protected:
    int language() const override { return GetParam(); }
    QString suffix() const { return GetParam() == 1 ? QStringLiteral("zh") : QStringLiteral("en"); }
};

TEST_P(DownloadWindowInLanguage, AFailedDownloadSaysWhatHappened)
{
    ASSERT_TRUE(startPanel({"--nak", "1000"}));
    openDemo();
    configurePort(device);
    trigger("MU_DOWNLOAD");
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(script->messages.size(), 1);
    EXPECT_EQ(script->messages[0], TLanguage::text(379) + u'\n' + TLanguage::text(1231));
    EXPECT_EQ(script->captions, QStringList{TLanguage::text(372)});
    EXPECT_EQ(extra->icons, QList<IShellDialogs::Icon>{IShellDialogs::Icon::Error});
    saveMessageBox(QStringLiteral("download-failed-%1.png").arg(suffix()), extra->icons[0],
                   script->captions[0], script->messages[0]);
}

TEST_P(DownloadWindowInLanguage, ACancelledDownloadAsksForANewOne)
{
    ASSERT_TRUE(startPanel({"--delay", "200"}));
    openDemo();
    configurePort(device);
    trigger("MU_DOWNLOAD");
    ASSERT_TRUE(waitForFrames(2));
    window()->BtnCancelClick();
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(script->messages.size(), 1);
    EXPECT_EQ(script->messages[0], TLanguage::text(1115) + u'\n' + TLanguage::text(1233));
    EXPECT_EQ(extra->icons, QList<IShellDialogs::Icon>{IShellDialogs::Icon::Warning});
    saveMessageBox(QStringLiteral("download-cancelled-%1.png").arg(suffix()), extra->icons[0],
                   script->captions[0], script->messages[0]);
    stopPanel();
    EXPECT_NE(read("memory.bin").mid(0x0800, 2), QByteArray::fromHex("55AA"));
}

TEST_P(DownloadWindowInLanguage, ThePortDialogShowsEveryLineOfItsTexts)
{
    WriteConfigString(QStringLiteral("PORT"), QStringLiteral("TYPED1"), QStringLiteral("/dev/pts/12"));
    TPortSelectDialog dialog(PortChoiceList({QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")}));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.portList()->count(), 3);
    dialog.grab().save(ArtefactPath(QStringLiteral("port-dialog-%1.png").arg(suffix())));
    // As it opens, and made as small as the user can make it.
    expectTextsFit(dialog);
    dialog.resize(dialog.minimumSizeHint());
    QCoreApplication::processEvents();
    SCOPED_TRACE("smallest");
    expectTextsFit(dialog);
    dialog.grab().save(ArtefactPath(QStringLiteral("port-dialog-smallest-%1.png").arg(suffix())));
}

INSTANTIATE_TEST_SUITE_P(Languages, DownloadWindowInLanguage, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("Chinese") : std::string("English");
                         });
