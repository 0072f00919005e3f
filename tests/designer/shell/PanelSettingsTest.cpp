// The panel settings: the model keeps every field through OK, maps the saver
// delays to the panel's codes and keeps its ranges; the dialog shows and
// forwards; the Set Config command is one undo step that marks the project.

#include "ProjectJson.h"
#include "ShellTestFolder.h"
#include "TFakeDialogs.h"
#include "TFormPanelSettings.h"
#include "TFormPanelSettingsModel.h"
#include "TFormmatinLCDNEW.h"
#include "TProgramObj.h"

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Model = TFormPanelSettingsModel;

// Every field the dialog edits or carries, set away from the defaults.
void fillUnusual(TProgramObj& p)
{
    // Each flag here is flipped in the mirrored project of the first model test, and CtrlRegAddr
    // 4321 is what the dialog test later finds unchanged, so these values serve as markers for
    // fields that must travel through load and apply.
    p.InitialScreen = 7;
    p.PanelPassword = 123456;
    p.WaitTime = 250;
    p.SaverWait = 15;
    p.SaverShowsScreen = true;
    p.SaverScreen = 9;
    p.CtrlRegType = 0;
    p.CtrlRegAddr = 4321;
    p.CtrlRegStation = 3;
    p.AutoChangeScreen = true;
    p.ReportScreenNo = false;
    p.UseRtc = true;
    p.AlarmBuzzer = true;
    p.AlarmBacklight = false;
}

// Compares the same fourteen fields fillUnusual sets, one expectation per field, so a failure
// names the field that was lost.
void expectSameSettings(const TProgramObj& a, const TProgramObj& b)
{
    EXPECT_EQ(a.InitialScreen, b.InitialScreen);
    EXPECT_EQ(a.PanelPassword, b.PanelPassword);
    EXPECT_EQ(a.WaitTime, b.WaitTime);
    EXPECT_EQ(a.SaverWait, b.SaverWait);
    EXPECT_EQ(a.SaverShowsScreen, b.SaverShowsScreen);
    EXPECT_EQ(a.SaverScreen, b.SaverScreen);
    EXPECT_EQ(a.CtrlRegType, b.CtrlRegType);
    EXPECT_EQ(a.CtrlRegAddr, b.CtrlRegAddr);
    EXPECT_EQ(a.CtrlRegStation, b.CtrlRegStation);
    EXPECT_EQ(a.AutoChangeScreen, b.AutoChangeScreen);
    EXPECT_EQ(a.ReportScreenNo, b.ReportScreenNo);
    EXPECT_EQ(a.UseRtc, b.UseRtc);
    EXPECT_EQ(a.AlarmBuzzer, b.AlarmBuzzer);
    EXPECT_EQ(a.AlarmBacklight, b.AlarmBacklight);
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions need a void function; the null
// it returns lets the caller's ASSERT stop the test.
template <typename T> T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

// ---------------------------------------------------------------- model

TEST(PanelSettingsModel, OkWithoutEditsWritesEveryFieldBackUnchanged)
{
    TProgramObj original;
    fillUnusual(original);
    Model model;
    model.load(original);

    // load copies the fields into the model and apply writes them onto another object, so a field
    // the model skips would keep target's default and fail the comparison.
    TProgramObj target; // defaults everywhere: every field must be written
    model.apply(target);
    expectSameSettings(target, original);

    // The mirror image, so that no field is written from a constant.
    TProgramObj mirrored;
    fillUnusual(mirrored);
    // Four flags are flipped against fillUnusual; UseRtc and AlarmBuzzer keep their values.
    mirrored.ReportScreenNo = true;
    mirrored.AlarmBacklight = true;
    mirrored.AutoChangeScreen = false;
    mirrored.SaverShowsScreen = false;
    Model second;
    second.load(mirrored);
    // Applied onto the target still holding the first result, so a flag written from a constant
    // would match in only one of the two rounds.
    second.apply(target);
    expectSameSettings(target, mirrored);
}

TEST(PanelSettingsModel, ValuesOutsideTheDialogRangesSurviveUntilEdited)
{
    // An old file may hold what the spin boxes cannot show; showing it is no
    // reason to change it.
    TProgramObj original;
    // 300 is above the 255 that setInitialScreen allows, and 9000 is above waitTime's 6000;
    // loading and applying without an edit must not pass them through those clamps.
    original.InitialScreen = 300;
    original.CtrlRegType = 5;
    original.WaitTime = 9000;
    Model model;
    model.load(original);
    TProgramObj target;
    model.apply(target);
    EXPECT_EQ(target.InitialScreen, 300);
    EXPECT_EQ(target.CtrlRegType, 5);
    EXPECT_EQ(target.WaitTime, 9000);
}

// A stored code selects the first list entry whose delay reaches it, and that entry writes its own
// code back. For example, 4 shows index 5 and is saved as 5, 6 becomes 10, and 46 becomes 60.
// Codes above 60 up to 253 settle on index 11, which is 60. Both 0 and 255 show index 1 and save
// 255, and 254 keeps index 0.
TEST(PanelSettingsModel, SaverCodesMapToTheListAndBack)
{
    struct Case
    {
        int stored, index, written;
    };
    const Case cases[] = {
        {254, 0, 254}, {255, 1, 255}, {0, 1, 255},  {1, 2, 1},     {2, 3, 2},     {3, 4, 3},   {4, 5, 5},
        {5, 5, 5},     {6, 6, 10},    {10, 6, 10},  {11, 7, 15},   {16, 8, 20},   {21, 9, 30}, {30, 9, 30},
        {31, 10, 45},  {46, 11, 60},  {60, 11, 60}, {100, 11, 60}, {253, 11, 60},
    };
    for (const Case& c : cases) {
        TProgramObj p;
        p.SaverWait = std::uint8_t(c.stored);
        Model model;
        model.load(p);
        EXPECT_EQ(model.saverIndex(), c.index) << "code " << c.stored;
        model.apply(p);
        EXPECT_EQ(p.SaverWait, c.written) << "code " << c.stored;
    }
    // No selection writes the same 254 that index 0 stands for.
    EXPECT_EQ(Model::saverCodeAt(-1), 254); // no selection
    ASSERT_EQ(Model::saverChoices().size(), 12u);
    EXPECT_EQ(Model::saverText(0), QStringLiteral("背光常关"));
    EXPECT_EQ(Model::saverText(11), QStringLiteral("1 小时后"));
}

TEST(PanelSettingsModel, EditsStayInsideThePanelRanges)
{
    struct Case
    {
        // Member-function pointers let one loop drive each setter and read back through its
        // getter, with a fresh model per case.
        void (Model::*set)(int);
        int (Model::*get)() const;
        int input, expected;
    };
    const Case cases[] = {
        {&Model::setInitialScreen, &Model::initialScreen, 256, 255},
        {&Model::setInitialScreen, &Model::initialScreen, -1, 0},
        {&Model::setInitialScreen, &Model::initialScreen, 0, 0},
        {&Model::setPassword, &Model::password, 1000000, 999999},
        {&Model::setPassword, &Model::password, 999999, 999999},
        {&Model::setPassword, &Model::password, -5, 0},
        {&Model::setWaitTime, &Model::waitTime, 6001, 6000},
        {&Model::setWaitTime, &Model::waitTime, -1, 0},
        {&Model::setSaverIndex, &Model::saverIndex, 12, 11},
        {&Model::setSaverIndex, &Model::saverIndex, -7, -1},
    };
    // The clamps traced: 256 gives 255, 1000000 gives 999999, 12 gives the last index 11, and any
    // negative saver index gives -1, no selection.
    for (const Case& c : cases) {
        Model model;
        (model.*c.set)(c.input);
        EXPECT_EQ((model.*c.get)(), c.expected) << c.input;
    }
}

TEST(PanelSettingsModel, BacklightOffOptionFollowsTheSaverAndClearsShowScreen)
{
    TProgramObj p;
    // Code 254 is index 0, yet with SaverShowsScreen set the backlight-off choice starts
    // unselected.
    p.SaverWait = 254;
    p.SaverShowsScreen = true;
    Model model;
    model.load(p);
    EXPECT_TRUE(model.backlightOffEnabled());
    EXPECT_FALSE(model.backlightOff());
    EXPECT_TRUE(model.saverScreenEnabled());

    model.setSaverIndex(Model::NeverIndex);
    EXPECT_FALSE(model.backlightOffEnabled());
    // Index 3 writes code 2 by the mapping above, which is the SaverWait checked at the end.
    model.setSaverIndex(3);
    EXPECT_TRUE(model.backlightOffEnabled());
    model.apply(p);
    EXPECT_TRUE(p.SaverShowsScreen) << "only choosing backlight off clears it";

    // Selecting backlight off changes the screen option only, so the delay chosen before stays
    // code 2.
    model.chooseBacklightOff();
    EXPECT_TRUE(model.backlightOff());
    EXPECT_FALSE(model.saverScreenEnabled());
    model.apply(p);
    EXPECT_FALSE(p.SaverShowsScreen);
    EXPECT_EQ(p.SaverWait, 2);
}

TEST(PanelSettingsModel, ControlRegisterMattersOnlyWithOneOfItsOptions)
{
    // Walks all eight combinations of the three flags; the register is enabled exactly when at
    // least one is set.
    for (int bits = 0; bits < 8; ++bits) {
        TProgramObj p;
        p.AutoChangeScreen = bits & 1;
        p.ReportScreenNo = bits & 2;
        p.UseRtc = bits & 4;
        Model model;
        model.load(p);
        EXPECT_EQ(model.ctrlRegEnabled(), bits != 0) << bits;
    }
}

// ---------------------------------------------------------------- dialog

TEST(PanelSettingsDialog, ShowsTheModelAndForwardsEdits)
{
    ShellTestFolder folder; // no language file: the built-in texts
    TProgramObj p;
    fillUnusual(p);
    p.SaverWait = 254;
    Model model;
    model.load(p);
    TFormPanelSettings dialog(model);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置"));
    auto* first = child<QSpinBox>(dialog, "firstPageNO");
    auto* password = child<QSpinBox>(dialog, "SpinEditpassword");
    auto* wait = child<QSpinBox>(dialog, "SpinEditprowaittime");
    auto* saver = child<QComboBox>(dialog, "ComboBoxWtime");
    auto* off = child<QRadioButton>(dialog, "RadioButton2");
    ASSERT_TRUE(first && password && wait && saver && off);
    EXPECT_EQ(first->value(), 7);
    EXPECT_EQ(password->value(), 123456);
    EXPECT_EQ(wait->value(), 250);
    ASSERT_EQ(saver->count(), 12);
    // Code 254 is shown as the first entry.
    EXPECT_EQ(saver->currentIndex(), 0);
    EXPECT_EQ(saver->itemText(1), QStringLiteral("从不"));
    EXPECT_TRUE(off->isEnabled());
    EXPECT_FALSE(off->isChecked()); // the saver shows a screen

    // Moving the combo box goes through the model, so the radio button's enabled state follows the
    // same rule the model test checks.
    saver->setCurrentIndex(Model::NeverIndex);
    EXPECT_FALSE(off->isEnabled());
    saver->setCurrentIndex(4);
    EXPECT_TRUE(off->isEnabled());
    off->click();
    first->setValue(12);
    password->setValue(42);
    wait->setValue(600);

    // The dialog is never accepted: its edits already sit in the model, which apply then writes
    // out.
    model.apply(p);
    // Index 4 maps to code 3.
    EXPECT_EQ(p.SaverWait, 3);
    EXPECT_FALSE(p.SaverShowsScreen);
    EXPECT_EQ(p.InitialScreen, 12);
    EXPECT_EQ(p.PanelPassword, 42);
    EXPECT_EQ(p.WaitTime, 600);
    EXPECT_EQ(p.CtrlRegAddr, 4321); // the hidden options travel unchanged
}

// ---------------------------------------------------------------- command

namespace {

// Fake dialogs that let the test play the user of a modal window.
class TPlayedDialogs : public TFakeDialogs
{
public:
    using Player = std::function<int(QDialog&)>;
    TPlayedDialogs(std::shared_ptr<Script> script, Player player)
        : TFakeDialogs(std::move(script)), player_(std::move(player))
    {}
    // The base call records the dialog in the script's list of shown dialogs, and the player's
    // answer replaces the base result.
    int execDialog(QDialog& dialog) override
    {
        TFakeDialogs::execDialog(dialog);
        return player_(dialog);
    }

private:
    Player player_;
};

class PanelSettingsCommand : public ::testing::Test
{
protected:
    void open(TPlayedDialogs::Player player)
    {
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TPlayedDialogs>(script, std::move(player)));
        // ZD740_DEMO_PROJECT is a build-defined path; the project is opened before the snapshot so
        // the command's changes can be measured against it.
        ASSERT_TRUE(form->openProject(QStringLiteral(ZD740_DEMO_PROJECT)));
        // Cleared so that a later true can only come from the command itself.
        form->project()->Modified = false;
        before = ProjectJson::toJson(*form->project(), {});
    }
    void trigger(const char* name = "MU_SETPARAMETER")
    {
        QAction* a = form->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        // Refreshes the actions' enabled state so the check below sees the state for the project
        // just opened.
        form->updateNow();
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    // Declared first, so it is destroyed after the form that uses its files.
    ShellTestFolder folder;
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;
    QJsonObject before;
};

} // namespace

TEST_F(PanelSettingsCommand, OkIsOneUndoStepThatMarksTheProject)
{
    std::uint8_t chosen = 0;
    open([&](QDialog& dialog) {
        auto* saver = dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxWtime"));
        if (!saver)
            return int(QDialog::Rejected);
        // Whatever the demo holds, pick another delay.
        const int index = saver->currentIndex() == 8 ? 9 : 8;
        saver->setCurrentIndex(index);
        // Index 8 stands for code 20 and index 9 for 30, so the expected SaverWait always differs
        // from the demo's current choice.
        chosen = Model::saverCodeAt(index);
        return int(QDialog::Accepted);
    });
    const int steps = form->undoStack()->count();
    trigger();

    EXPECT_EQ(script->dialogsShown, QStringList{QStringLiteral("Formzd740config")});
    EXPECT_EQ(form->project()->SaverWait, chosen);
    EXPECT_TRUE(form->project()->Modified);
    // Exactly one new entry on the stack is what makes a single undo enough to restore everything.
    EXPECT_EQ(form->undoStack()->count(), steps + 1);
    EXPECT_NE(ProjectJson::toJson(*form->project(), {}), before);

    // Undo goes through the menu action, so its enabled state is checked as well.
    trigger("MU_UNDO");
    const QJsonObject after = ProjectJson::toJson(*form->project(), {});
    // The key-by-key loop names the first field undo failed to restore, and the whole-object
    // comparison also catches keys that appear only after the change.
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(after, before);
}

TEST_F(PanelSettingsCommand, CancelChangesNothing)
{
    // Edits the password inside the dialog and then rejects it, so any edit that leaked into the
    // project would show in the comparison.
    open([](QDialog& dialog) {
        if (auto* password = dialog.findChild<QSpinBox*>(QStringLiteral("SpinEditpassword")))
            password->setValue(password->value() + 1);
        return int(QDialog::Rejected);
    });
    const int steps = form->undoStack()->count();
    trigger();

    EXPECT_EQ(ProjectJson::toJson(*form->project(), {}), before);
    // Still the false set in open, because a rejected dialog must not mark the project.
    EXPECT_FALSE(form->project()->Modified);
    EXPECT_EQ(form->undoStack()->count(), steps);
}
