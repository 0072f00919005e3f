// PLC selection on an open project: the PLC-changed dialog's rules for the
// new model's station range, and the command in the main window: the project
// converted to the new model, the status bar following, and Undo putting the
// whole change back in one step.

#include "Artefacts.h"
#include "ConfigFile.h"
#include "Devroll.h"
#include "LanguageText.h"
#include "PlcStatusText.h"
#include "ProjectCommands.h"
#include "ProjectJson.h"
#include "ScopedEnvironment.h"
#include "ShellTestFolder.h"
#include "TFakeDialogs.h"
#include "TFormNewProject.h"
#include "TFormmatinLCDNEW.h"
#include "TLcdLight.h"
#include "TMainStatusBar.h"
#include "TPlcChangedDialog.h"
#include "TProgramObj.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The fixture's folder holds the English language files. The constructor points
// ZD740_PROGRAM_FOLDER at it and calls Getokplccount; the destructor undoes that in reverse order,
// so later tests see the earlier catalogue again.
class PlcSelectFolder : public ShellTestFolder
{
public:
    PlcSelectFolder() : ShellTestFolder({"Lang003.dat", "defaultenglist.dat"})
    {
        // The language and the program folder are both set before TLanguage::Load, so the load
        // sees this folder's language 3.
        setLanguage(3);
        environment.set("ZD740_PROGRAM_FOLDER", QDir::toNativeSeparators(path()).toLocal8Bit());
        TLanguage::Load();
        // Catalogue models are known once devroll has scanned its folder.
        Devroll::Getokplccount();
    }
    ~PlcSelectFolder()
    {
        // The environment is restored before Getokplccount is called again, so this second scan
        // reads the folder that was set before the fixture.
        environment.restore();
        Devroll::Getokplccount();
    }

    ScopedEnvironment environment;
};

// This is a linear search of the model's PLC list for the entry with this code. It returns the
// entry's index, or -1 when no entry has it; that -1 goes straight into choosePlc.
int entryOf(const TPlcSelectModel& model, int plcCode)
{
    for (int i = 0; i < model.plcList().size(); ++i)
        if (model.plcList()[i].plcCode == plcCode)
            return i;
    return -1;
}

// What the user does in the two windows of PLC selection.
struct Answers
{
    // The default of 2 matches the project that Window creates, so an untouched Answers chooses
    // the same model again.
    int plcCode = 2;
    int baud = 0;               // 0: as the dialog shows it
    std::optional<bool> setAll; // the PLC-changed choice; unset: as offered
    std::optional<int> station; // the value to set every station to
    bool cancel = false;
    QStringList shown; // object names of the windows, in order
    QString changedCaption;
};

// The runner captures a by reference, so the Answers must outlive every call of the runner. It
// records each dialog's object name in the order the dialogs open.
ProjectCommands::DialogRunner answering(Answers& a)
{
    return [&a](QDialog& dialog) {
        a.shown << dialog.objectName();
        if (auto* form = dynamic_cast<TFormNewProject*>(&dialog)) {
            // Rejecting before choosePlc leaves the new-project dialog untouched, so the command
            // has nothing to apply.
            if (a.cancel)
                return int(QDialog::Rejected);
            form->choosePlc(entryOf(form->model(), a.plcCode));
            // A baud of 0 keeps the dialog's rate. Otherwise the rate is looked up in baudRates; a
            // rate missing from that list gives index -1.
            if (a.baud)
                form->model().setBaudIndex(int(TPlcSelectModel::baudRates().indexOf(a.baud)));
        }
        // The caption is read before the answers change the model. Every dialog that is not
        // rejected above returns Accepted, of whatever type.
        if (auto* changed = dynamic_cast<TPlcChangedDialog*>(&dialog)) {
            a.changedCaption = changed->windowTitle();
            if (a.setAll)
                changed->model().selectSetAll(*a.setAll);
            if (a.station)
                changed->model().setStation(*a.station);
        }
        return int(QDialog::Accepted);
    };
}

// A window with a new project for code 2 (stations 0 to 9999) holding a lamp
// at station 500 and an alarm entry at station 200.
struct Window
{
    // The script is shared with the TFakeDialogs that the form owns, so tests can still read
    // dialogsShown and set yesNoCancel through it.
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;
    TLcdLight* lamp = nullptr;

    // This builds the main window with fake dialogs and runs newProject with default Answers,
    // which choose code 2. It then puts in a lamp and an alarm whose stations lie outside code 8's
    // range.
    Window()
    {
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TFakeDialogs>(script));
        Answers start;
        commands()->setDialogRunner(answering(start));
        EXPECT_TRUE(commands()->newProject());
        lamp = static_cast<TLcdLight*>(project()->AddObject(1, 411, 4, 4));
        // 500 and 200 fit code 2's 0..9999 but lie above code 8's maximum of 99, so converting to
        // 8 has to change them.
        lamp->StationNo = 500;
        lamp->Addr1 = 300;
        TParameterALM alarm;
        alarm.AlarmStation = 200;
        alarm.AlarmText = "pump";
        project()->Alarms.push_back(alarm);
        // The runner is cleared because it refers to start, which ends with this constructor.
        commands()->setDialogRunner({});
    }
    TFormmatinLCDNEW* operator->() const { return form.get(); }
    TProgramObj* project() const { return form->project(); }
    ProjectCommands* commands() const { return form->findChild<ProjectCommands*>("ProjectCommands"); }
    QJsonObject json() const { return ProjectJson::toJson(*project(), {}); }
    TLcdLight* lampNow() const
    {
        // The lamp is read again from the project instead of using lamp, so checks after a
        // conversion, undo or redo see the object the project holds at that moment.
        return static_cast<TLcdLight*>(project()->FirstScreen()->Objects.at(0).get());
    }
};

} // namespace

// ---------------------------------------------------------------- the PLC-changed rules

TEST(PlcSelectChanged, OffersSettingEveryStationOnlyWhereTheModelAllowsIt)
{
    PlcSelectFolder folder;
    struct Case
    {
        int plcCode;
        bool editable;
        int min, max, def;
    };
    // Each case gives the code, whether stations can be edited, and the station minimum, maximum
    // and default. Code 18 has a range of 0..0.
    for (const Case& c : {Case{8, true, 1, 99, 1}, Case{3, true, 1, 126, 2}, Case{2, false, 0, 9999, 1},
                          Case{18, false, 0, 0, 0}, Case{30, true, 1, 99, 1}}) {
        TPlcChangedModel model(c.plcCode);
        EXPECT_EQ(model.changeEnabled(), c.editable) << c.plcCode;
        EXPECT_EQ(model.minimum(), c.min) << c.plcCode;
        EXPECT_EQ(model.maximum(), c.max) << c.plcCode;
        EXPECT_EQ(model.station(), c.def) << c.plcCode;
        // Setting every station is the first choice, where it is offered.
        EXPECT_EQ(model.setAllSelected(), c.editable) << c.plcCode;
        EXPECT_EQ(model.setStationFlag(), c.editable) << c.plcCode;
        // For code 8 the text is " [1 .. 99] "; codes without editable stations give an empty
        // text.
        EXPECT_EQ(model.rangeText(), c.editable ? QStringLiteral(" [%1 .. %2] ").arg(c.min).arg(c.max) : "");
        // selectSetAll(true) raises the flag only where stations can be edited, and
        // selectSetAll(false) clears it for every code.
        model.selectSetAll(true);
        EXPECT_EQ(model.setStationFlag(), c.editable) << c.plcCode;
        model.selectSetAll(false);
        EXPECT_FALSE(model.setStationFlag());
    }
    TPlcChangedModel model(8);
    // setStation clamps into the range: for code 8, 500 becomes 99 and -3 becomes 1.
    model.setStation(500);
    EXPECT_EQ(model.station(), 99);
    model.setStation(-3);
    EXPECT_EQ(model.station(), 1);
}

TEST(PlcSelectChanged, TheDialogShowsTheChoicesAndHasNoCancel)
{
    PlcSelectFolder folder;
    // Code 2's stations cannot be edited, so the change choice is disabled, the automatic choice
    // is checked and the range label is hidden.
    TPlcChangedDialog fixed(2, "FX");
    EXPECT_EQ(fixed.windowTitle(), "PLC: FX");
    EXPECT_FALSE(fixed.findChild<QRadioButton*>("RadioButton_change")->isEnabled());
    EXPECT_TRUE(fixed.findChild<QRadioButton*>("RadioButton_Autochange")->isChecked());
    EXPECT_TRUE(fixed.findChild<QLabel*>("Labelfanwei")->isHidden());

    TPlcChangedDialog open(8, "Koyo");
    auto* change = open.findChild<QRadioButton*>("RadioButton_change");
    EXPECT_TRUE(change->isEnabled());
    EXPECT_TRUE(change->isChecked());
    EXPECT_EQ(open.findChild<QLabel*>("Labelfanwei")->text(), " [1 .. 99] ");
    // Checking the radio button writes through to the dialog's model and clears its flag.
    open.findChild<QRadioButton*>("RadioButton_Autochange")->setChecked(true);
    EXPECT_FALSE(open.model().setStationFlag());
    // Closing the window is taken as OK.
    open.show();
    // Even reject() leaves the result Accepted, so the dialog cannot be cancelled.
    open.reject();
    EXPECT_EQ(open.result(), QDialog::Accepted);
}

// ---------------------------------------------------------------- the command

TEST(PlcSelectCommand, ConvertsTheProjectAndUndoPutsItBackInOneStep)
{
    PlcSelectFolder folder;
    Window w;
    const QJsonObject before = w.json();
    const QString statusBefore = w->mainStatusBar()->panelText(1);
    // The undo stack is cleared so that the count of 1 checked later is the PLC change alone.
    w->undoStack()->clear();

    Answers a;
    a.plcCode = 8; // stations 1 to 99
    // Without setting every station, stations are fitted into 1..99: the lamp's 500 and the
    // alarm's 200 both become 99.
    a.setAll = false;
    w.commands()->setDialogRunner(answering(a));
    ASSERT_TRUE(w.commands()->selectPlc());

    // The PLC-changed dialog appears because the code changed. A run that keeps the same code
    // shows only the first dialog.
    EXPECT_EQ(a.shown, (QStringList{"Formnewproject", "FormPlctypechanged"}));
    EXPECT_EQ(a.changedCaption, "PLC: " + LanguageText(3, 508));
    EXPECT_EQ(w.project()->PlcCode, 8);
    EXPECT_EQ(w.lampNow()->StationNo, 99);
    EXPECT_EQ(w.project()->Alarms.at(0).AlarmStation, 99);
    // The model's serial defaults came with it (8 data bits, odd parity).
    EXPECT_EQ(w.project()->Link.DataBits, 8);
    EXPECT_EQ(w.project()->Link.Parity, 1);
    EXPECT_EQ(w->mainStatusBar()->panelText(1), PlcStatusText(8, 3));
    EXPECT_NE(w->mainStatusBar()->panelText(1), statusBefore);
    int index = -1;
    // The chosen list entry is also written to the configuration; for code 8 that is index 6.
    ASSERT_TRUE(ReadConfigInt("PLC", "PLCindex", index));
    EXPECT_EQ(index, 6);

    // A single undo step covers the code, the stations, the alarms, the serial settings and the
    // status bar; after undo the whole JSON equals the snapshot.
    ASSERT_EQ(w->undoStack()->count(), 1);
    w->undoStack()->undo();
    EXPECT_EQ(w.json(), before);
    EXPECT_EQ(w.project()->PlcCode, 2);
    EXPECT_EQ(w->mainStatusBar()->panelText(1), statusBefore);
    w->undoStack()->redo();
    EXPECT_EQ(w.lampNow()->StationNo, 99);
    EXPECT_EQ(w->mainStatusBar()->panelText(1), PlcStatusText(8, 3));
}

TEST(PlcSelectCommand, SetsEveryStationToTheChosenValue)
{
    PlcSelectFolder folder;
    Window w;
    Answers a;
    a.plcCode = 8;
    // setAll is unset, so the dialog's offered choice is kept, which for code 8 means setting
    // every station; both the lamp and the alarm become 5.
    a.station = 5;
    w.commands()->setDialogRunner(answering(a));
    ASSERT_TRUE(w.commands()->selectPlc());
    EXPECT_EQ(w.lampNow()->StationNo, 5);
    EXPECT_EQ(w.project()->Alarms.at(0).AlarmStation, 5);
    // Addresses are fitted whichever station choice was made.
    EXPECT_EQ(w.lampNow()->Addr1, 300);
}

TEST(PlcSelectCommand, TheSameModelOnlyStoresTheSerialSettings)
{
    PlcSelectFolder folder;
    Window w;
    w->undoStack()->clear();
    Answers a;
    // Choosing the model the project already has skips the PLC-changed dialog and the station
    // fitting. The baud change is still one undo step, and undo brings back 9600.
    a.plcCode = 2;
    a.baud = 38400;
    w.commands()->setDialogRunner(answering(a));
    ASSERT_TRUE(w.commands()->selectPlc());
    EXPECT_EQ(a.shown, QStringList{"Formnewproject"});
    EXPECT_EQ(w.project()->Link.BaudRate, 38400);
    EXPECT_EQ(w.lampNow()->StationNo, 500);
    EXPECT_EQ(w->undoStack()->count(), 1);
    w->undoStack()->undo();
    EXPECT_EQ(w.project()->Link.BaudRate, 9600);
}

TEST(PlcSelectCommand, CancelChangesNothing)
{
    PlcSelectFolder folder;
    Window w;
    w->undoStack()->clear();
    const QJsonObject before = w.json();
    Answers a;
    a.cancel = true;
    w.commands()->setDialogRunner(answering(a));
    // selectPlc returns false on cancel. It leaves no undo step and the JSON is unchanged.
    EXPECT_FALSE(w.commands()->selectPlc());
    EXPECT_EQ(w.json(), before);
    EXPECT_EQ(w->undoStack()->count(), 0);
}

TEST(PlcSelectCommand, TheMenuEntryOpensTheDialogInChangeMode)
{
    PlcSelectFolder folder;
    Window w;
    EXPECT_TRUE(w->action("MU_DEVROLL")->isEnabled());
    // The scripted dialogs accept the window as the project has it: nothing
    // is converted and no PLC-changed question is asked.
    w->action("MU_DEVROLL")->trigger();
    EXPECT_EQ(w.script->dialogsShown, QStringList{"Formnewproject"});
    EXPECT_EQ(w.project()->PlcCode, 2);

    // The scripted No answers the question asked on closing, so closeProject goes ahead. With no
    // project open, the menu entry is disabled.
    w.script->yesNoCancel = {IShellDialogs::Answer::No};
    ASSERT_TRUE(w->closeProject());
    EXPECT_FALSE(w->action("MU_DEVROLL")->isEnabled());
}

TEST(PlcSelectCommand, ScreenshotForPeople)
{
    PlcSelectFolder folder;
    TPlcChangedDialog dialog(8, "Koyo");
    dialog.show();
    // The grab waits for the window to be exposed, so the saved picture shows the dialog laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.grab().save(ArtefactPath(QStringLiteral("plc-changed-dialog.png"))));
}
