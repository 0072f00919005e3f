// The run window on the example project, which has no driver module of its
// own and so runs against the virtual PLC; a run without any module; the
// trace pane's limit; and the pictures of the window for people to look at.

#include "Artefacts.h"
#include "RunPicture.h"
#include "RunTexts.h"
#include "RunWindowFixture.h"
#include "TFormRunPaintBox.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TLCDBlockObj* objectOfType(const TProgramObj& project, int screenNo, int typeCode)
{
    for (const auto& object : project.FindScreen(screenNo)->Objects)
        if (object->TypeCode == typeCode)
            return object.get();
    return nullptr;
}

QRect pixelsOf(const TLCDBlockObj& object)
{
    return {int(object.X * 2.25), int(object.Y * 2.25), int(object.Width * 2.25), int(object.Height * 2.25)};
}

} // namespace

TEST(RunWindowVirtual, DemoScreenShowsLiveValuesAndSaysItIsTheVirtualPlc)
{
    RunFolder folder;
    auto demo = OpenDemo();
    ASSERT_TRUE(demo);
    TLCDBlockObj* reg = objectOfType(*demo, 1, 415);
    ASSERT_NE(reg, nullptr);
    RunWindow w(*demo, 1, folder.devices(), QString(), 3);
    const QImage before = RunPicture(*demo->FindScreen(1));
    ASSERT_TRUE(w.showAndStart());
    EXPECT_TRUE(w.script->messages.isEmpty()) << w.script->messages.join(u'|').toStdString();
    ASSERT_TRUE(w.waitForFirstCycle());

    // The register's first value from the virtual PLC is its address (100),
    // drawn over the editor's placeholder.
    EXPECT_EQ(w->controller().value(*reg), 100);
    EXPECT_NE(w->paintBox()->picture().copy(pixelsOf(*reg)), before.copy(pixelsOf(*reg)));
    EXPECT_EQ(w->alarmPane()->toPlainText(), w->controller().activeAlarmTexts().join(u'\n'));
    EXPECT_EQ(w->panelText(TFormRun::DriverPanel), "ZD740DLL.so  " + RunTexts::Text(RunTexts::VirtualPlc, 3));
    EXPECT_EQ(w->panelText(TFormRun::VersionPanel), "driver ver :1.00");
}

TEST(RunWindowVirtual, EnteredValueOutsideTheLimitsIsRefusedAndAnInsideOneWritten)
{
    RunFolder folder;
    auto demo = OpenDemo();
    ASSERT_TRUE(demo);
    auto* reg = static_cast<TLcdFText*>(objectOfType(*demo, 2, 415)); // input 0..1000
    ASSERT_NE(reg, nullptr);
    ASSERT_TRUE(reg->InputEnabled);
    RunWindow w(*demo, 2, folder.devices(), QString(), 3);
    ASSERT_TRUE(w.showAndStart());
    ASSERT_TRUE(w.waitForFirstCycle());

    w.script->typedTexts = QStringList{"2000", "250"};
    w.doubleClick(*reg);
    EXPECT_EQ(w.script->messages, QStringList{"Invalid input"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->controller().value(*reg) == 250; }, WaitMs));

    // Cancel writes nothing.
    w.script->typedTexts.clear();
    w.doubleClick(*reg);
    EXPECT_EQ(w->controller().pendingWrite(), 0);
    EXPECT_EQ(w.script->windowsShown, QStringList({"FormRunFextInput", "FormRunFextInput"}));
}

TEST(RunWindowVirtual, MissingDriverModuleIsReportedAndNothingRuns)
{
    RunFolder folder;
    auto demo = OpenDemo();
    ASSERT_TRUE(demo);
    RunWindow w(*demo, 1, folder.path(QStringLiteral("NoDevices/")), QString(), 1);
    ASSERT_TRUE(w.showAndStart());
    ASSERT_EQ(w.script->messages.size(), 1);
    EXPECT_TRUE(w.script->messages.first().startsWith("调入驱动失败!"));
    EXPECT_FALSE(w->controller().timerRunning());
    EXPECT_EQ(w->panelText(TFormRun::StatePanel), "没有驱动");
    // Black, as the run draws nothing without a driver.
    QImage black = w->paintBox()->picture();
    black.fill(Qt::black);
    EXPECT_EQ(w->paintBox()->picture(), black);
    // Nothing to stop, step or time.
    EXPECT_FALSE(w->stepButton()->isEnabled());
    EXPECT_FALSE(w->stopRunButton()->isEnabled());
    EXPECT_FALSE(w->timerButton()->isEnabled());
}

TEST(RunWindowVirtual, TracePaneStartsAgainEmptyPastItsLimit)
{
    RunFolder folder;
    auto demo = OpenDemo();
    ASSERT_TRUE(demo);
    RunWindow w(*demo, 1, folder.devices(), QString(), 3);
    for (int i = 0; i <= TFormRun::TraceLineLimit; ++i)
        w->addTraceLine(QStringLiteral("line %1").arg(i));
    EXPECT_EQ(w.trace().size(), TFormRun::TraceLineLimit + 1);
    w->addTraceLine(QStringLiteral("next"));
    EXPECT_EQ(w.trace(), QStringList{"next"});
}

TEST(RunWindowVirtual, DotsOfPixels)
{
    // 2.25 pixels per dot, rounded to the nearest dot.
    const struct
    {
        QPoint pixel;
        QPoint dot;
    } cases[] = {
        {{0, 0}, {0, 0}}, {{2, 2}, {1, 1}}, {{1, 3}, {0, 1}}, {{431, 143}, {192, 64}}, {{100, 50}, {44, 22}}};
    for (const auto& c : cases)
        EXPECT_EQ(TFormRunPaintBox::DotOf(c.pixel), c.dot) << c.pixel.x() << "," << c.pixel.y();
}

// Pictures of the running window in Chinese and English, after a whole cycle.
TEST(RunWindowVirtual, Screenshots)
{
    for (const int language : {1, 3}) {
        for (const int screenNo : {1, 2}) {
            RunFolder folder({"Lang001.dat", "Lang003.dat"});
            folder.setLanguage(language);
            TLanguage::Load();
            auto demo = OpenDemo();
            ASSERT_TRUE(demo);
            RunWindow w(*demo, screenNo, folder.devices(), QString(), language);
            ASSERT_TRUE(w.showAndStart());
            // The first cycle: the virtual PLC's blinking alarm bit is on.
            ASSERT_TRUE(w.waitForFirstCycle());
            const QString name = QStringLiteral("run-window-screen%1-lang%2.png").arg(screenNo).arg(language);
            EXPECT_TRUE(w->grab().save(ArtefactPath(name))) << name.toStdString();
        }
    }
}
