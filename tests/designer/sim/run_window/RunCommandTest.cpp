// The main window's Run command: offered with a project, it hides the main
// window, runs the current screen in the run window with every object in
// run state, and afterwards clears the run state and shows the main window
// again. A model with a driver module of its own asks for a port first when
// none is configured, as Download does.

#include "RunWindowFixture.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

struct MainWindow
{
    std::shared_ptr<RunTestDialogs::Script> script = std::make_shared<RunTestDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;

    MainWindow()
    {
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<RunTestDialogs>(script));
    }
    TFormmatinLCDNEW* operator->() const { return form.get(); }
    QAction* run() const { return form->action(QStringLiteral("Bt_Run")); }
};

bool anyObject(const TProgramObj& project, const std::function<bool(const TLCDBlockObj&)>& test)
{
    for (const auto& screen : project.Screens)
        for (const auto& object : screen->Objects)
            if (test(*object))
                return true;
    return false;
}

} // namespace

TEST(RunCommand, RunsTheCurrentScreenWithTheMainWindowHidden)
{
    RunFolder folder({"Lang001.dat"});
    folder.setLanguage(1);
    MainWindow w;
    EXPECT_FALSE(w.run()->isVisible());
    EXPECT_FALSE(w.run()->isEnabled());
    ASSERT_TRUE(w->openProject(QStringLiteral(ZD740_DEMO_PROJECT)));
    w->show();
    w->updateNow();
    EXPECT_TRUE(w.run()->isVisible());
    EXPECT_TRUE(w.run()->isEnabled());
    EXPECT_EQ(w.run()->text(), "模拟运行(&R)");

    bool mainHidden = false;
    bool allInRunState = false;
    QString title;
    QStringList trace;
    w.script->onWindow = [&](QDialog& dialog) {
        auto* run = qobject_cast<TFormRun*>(&dialog);
        if (!run)
            return int(QDialog::Rejected);
        mainHidden = !w->isVisible();
        allInRunState = !anyObject(*w->project(), [](const TLCDBlockObj& o) { return !o.Simulating; });
        title = run->windowTitle();
        run->show();
        // The demo's model has no module: the virtual PLC answers.
        const bool answered =
            QTest::qWaitFor([&] { return run->tracePane()->toPlainText().contains("DLL->EXE:"); }, WaitMs);
        EXPECT_TRUE(answered);
        trace = run->tracePane()->toPlainText().split(u'\n');
        run->close();
        return int(QDialog::Rejected);
    };
    w.run()->trigger();

    EXPECT_EQ(w.script->windowsShown, QStringList{"FormRun"});
    EXPECT_TRUE(w.script->messages.isEmpty()) << w.script->messages.join(u'|').toStdString();
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(allInRunState);
    EXPECT_EQ(title, "模拟运行 - 画面 1");
    EXPECT_TRUE(trace.first().startsWith("Exe->Dll:"));
    // Back in the editor: shown, and nothing of the run is left on the objects.
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(anyObject(*w->project(), [](const TLCDBlockObj& o) { return o.Simulating; }));
    EXPECT_FALSE(anyObject(*w->project(), [](const TLCDBlockObj& o) {
        return o.TypeCode == 411 && static_cast<const TLcdLight&>(o).LiveState;
    }));
}

TEST(RunCommand, AModelWithItsOwnModuleAsksForAPortFirst)
{
    RunFolder folder({"Lang003.dat"});
    folder.setLanguage(3);
    TProgramObj modbus;
    modbus.SetPlcCode(10);
    const QString path = folder.path(QStringLiteral("modbus.lzd"));
    ASSERT_TRUE(ProjectFile::save(modbus, path, 3).ok());
    MainWindow w;
    ASSERT_TRUE(w->openProject(path));
    w->show();
    w->updateNow();
    EXPECT_EQ(w.run()->text(), "&Run");

    // No port is configured and the user cancels the port choice: no run.
    w.run()->trigger();
    EXPECT_EQ(w.script->windowsShown, QStringList{"Formcomselect"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(anyObject(*w->project(), [](const TLCDBlockObj& o) { return o.Simulating; }));
}
