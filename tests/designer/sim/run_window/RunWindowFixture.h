#pragma once

// What the run window tests share: a program folder with the build's
// pictures, fonts and driver modules, projects to run, and the window.

#include "GbkCodec.h"
#include "ProjectFile.h"
#include "RunTestDialogs.h"
#include "ShellTestFolder.h"
#include "TFormRun.h"
#include "TFormRunPaintBox.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "TRunCommands.h"
#include "Tpageobj.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Generous: a loaded machine may take its time, and a wait never passes early by luck.
constexpr int WaitMs = 20000;

class RunFolder : public ShellTestFolder
{
public:
    explicit RunFolder(const QStringList& langFiles = {}) : ShellTestFolder(langFiles)
    {
        QFile::link(binDir(QStringLiteral("Devices")), path(QStringLiteral("Devices")));
    }
    QString devices() const { return path(QStringLiteral("Devices/")); }
};

inline std::unique_ptr<TProgramObj> OpenDemo()
{
    ProjectFile::Result opened = ProjectFile::open(QStringLiteral(ZD740_DEMO_PROJECT));
    EXPECT_TRUE(opened.ok()) << opened.message().toStdString();
    return std::move(opened.project);
}

// The dot's centre of an object as a pixel of the paint box.
inline QPoint PixelOf(const TLCDBlockObj& object)
{
    return {int((object.X + object.Width / 2.0) * 2.25), int((object.Y + object.Height / 2.0) * 2.25)};
}

// One run window on a project, in run state while it lives.
struct RunWindow
{
    std::shared_ptr<RunTestDialogs::Script> script = std::make_shared<RunTestDialogs::Script>();
    RunTestDialogs dialogs{script};
    TProgramObj& project;
    std::unique_ptr<TFormRun> form;
    int cycles = 0; // cycles finished since the window was made

    RunWindow(TProgramObj& runProject, int screenNo, const QString& devices, const QString& device,
              int language)
        : project(runProject)
    {
        TRunCommands::SetRunState(project, true);
        form = std::make_unique<TFormRun>(project, screenNo, TFormRun::Settings{devices, device, language},
                                          dialogs);
        form->resize(900, 620);
        QObject::connect(&form->controller(), &TRunController::cycleFinished, [this] { ++cycles; });
    }
    ~RunWindow()
    {
        form.reset();
        TRunCommands::SetRunState(project, false);
    }

    TFormRun* operator->() const { return form.get(); }

    bool showAndStart() const
    {
        form->show();
        return QTest::qWaitFor([this] { return form->started(); }, WaitMs);
    }
    QStringList trace() const { return form->tracePane()->toPlainText().split(u'\n', Qt::SkipEmptyParts); }
    bool waitForTrace(const QRegularExpression& line) const
    {
        return QTest::qWaitFor([&] { return trace().indexOf(line) >= 0; }, WaitMs);
    }
    // Waits until the run has finished its first cycle (which may have
    // come before the window was seen to start).
    bool waitForFirstCycle() const
    {
        return QTest::qWaitFor([this] { return cycles > 0; }, WaitMs);
    }
    // Does what action does, then waits until the chain comes to rest at
    // the end of a cycle.
    bool waitForCycle(const std::function<void()>& action = {}) const
    {
        const int before = cycles;
        if (action)
            action();
        return QTest::qWaitFor([&] { return cycles > before; }, WaitMs);
    }
    void doubleClick(const TLCDBlockObj& object) const
    {
        QTest::mouseDClick(form->paintBox(), Qt::LeftButton, Qt::NoModifier, PixelOf(object));
    }
};
