// The Alarm list, Auto jump to screen(D) and Auto jump to screen(M) commands
// on the example project: each dialog is edited through its widgets, OK is
// one undo step that marks the project and undo gives the old lists back,
// Cancel changes nothing, and what the panel cannot take keeps the dialog open.

#include "Artefacts.h"
#include "ProjectJson.h"
#include "ShellTestFolder.h"
#include "TAlarmListPresenter.h"
#include "TFakeDialogs.h"
#include "TFormALMlist.h"
#include "TFormALMlistMpage.h"
#include "TFormmatinLCDNEW.h"
#include "THEXSpinEdit.h"
#include "TJumpListPresenter.h"
#include "TLanguage.h"
#include "TProgramObj.h"
#include "Tformjumptopage.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Plays the user of every modal window: the command's dialog and the input
// boxes it opens. Each player answers the window's result.
class TUserDialogs : public TFakeDialogs
{
public:
    using Player = std::function<int(QDialog&)>;
    // Players are keyed by the dialog's object name, so one map covers the command's dialog and
    // every input box it opens.
    TUserDialogs(std::shared_ptr<Script> script, std::map<QString, Player> players)
        : TFakeDialogs(std::move(script)), players_(std::move(players))
    {}
    int execDialog(QDialog& dialog) override
    {
        // The base class sees every dialog first, before any player acts.
        TFakeDialogs::execDialog(dialog);
        const auto it = players_.find(dialog.objectName());
        // A dialog without a player is answered as Rejected, the same as the user cancelling.
        return it == players_.end() ? int(QDialog::Rejected) : it->second(dialog);
    }

private:
    std::map<QString, Player> players_;
};

// A missing widget is reported with its name but not stopped on; callers must check for null, as
// click does.
template <typename T> T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void click(QWidget& dialog, const char* button)
{
    if (auto* b = child<QPushButton>(dialog, button))
        b->click();
}

void typeCell(QWidget& dialog, const char* grid, int row, int column, const QString& text)
{
    auto* table = child<QTableWidget>(dialog, grid);
    ASSERT_NE(table, nullptr);
    // An ASSERT here only returns from this helper; the calling player goes on.
    ASSERT_LT(row, table->rowCount());
    table->item(row, column)->setText(text);
}

QString cell(QWidget& dialog, const char* grid, int row, int column)
{
    auto* table = dialog.findChild<QTableWidget*>(QString::fromLatin1(grid));
    return table && row < table->rowCount() && table->item(row, column) ? table->item(row, column)->text()
                                                                        : QStringLiteral("<none>");
}

// The input box answers with a text.
TUserDialogs::Player typing(std::shared_ptr<QStringList> texts)
{
    // The shared list is consumed one text per box opened; once it is empty the box is cancelled.
    return [texts](QDialog& box) {
        if (texts->isEmpty())
            return int(QDialog::Rejected);
        child<QLineEdit>(box, "Edit1")->setText(texts->takeFirst());
        return int(QDialog::Accepted);
    };
}

// Each test calls open first with its players. After that, json, trigger and the expect helpers
// compare against the state open recorded.
class AlarmCommands : public ::testing::Test
{
protected:
    void open(std::map<QString, TUserDialogs::Player> players)
    {
        folder.setLanguage(3);
        // Language 3 is selected in the folder before the texts are loaded, so the dialogs and
        // messages use that file.
        TLanguage::Load();
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TUserDialogs>(script, std::move(players)));
        ASSERT_TRUE(form->openProject(QStringLiteral(ZD740_DEMO_PROJECT)));
        // Clearing the flag after opening means only the command under test can set it again.
        form->project()->Modified = false;
        before = json();
        steps = form->undoStack()->count();
    }
    QJsonObject json() const { return ProjectJson::toJson(*form->project(), {}); }
    void trigger(const char* name)
    {
        QAction* a = form->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        // The actions' state is refreshed before the check, so it reflects the project just
        // opened.
        form->updateNow();
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // One undo step that marks the project; undo gives the project back.
    void expectOneStepAndUndo()
    {
        EXPECT_TRUE(form->project()->Modified);
        EXPECT_EQ(form->undoStack()->count(), steps + 1);
        EXPECT_NE(json(), before);
        // Undo goes through the menu action, so the undo command is exercised too.
        trigger("MU_UNDO");
        EXPECT_EQ(json(), before);
    }
    void expectNothingChanged()
    {
        EXPECT_EQ(json(), before);
        EXPECT_FALSE(form->project()->Modified);
        EXPECT_EQ(form->undoStack()->count(), steps);
    }

    ShellTestFolder folder{{"Lang003.dat"}};
    // The script is shared with the fake dialogs, so tests read the messages that were shown.
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;
    QJsonObject before;
    int steps = 0;
};

std::string text(const QJsonArray& a)
{
    // A compact string keeps field order and gives a readable failure message, unlike comparing
    // arrays directly.
    return QJsonDocument(a).toJson(QJsonDocument::Compact).toStdString();
}

QJsonObject alarm(int row, int station, int addr1, const char* text)
{
    // Every field, as the project's JSON writes it.
    return QJsonObject{{"AlarmRow", row},     {"AlarmStation", station},
                       {"AlarmAddr1", addr1}, {"AlarmAddr2", 0},
                       {"AlarmAddr3", 0},     {"AlarmAddrType", 0},
                       {"AlarmFlag", 0},      {"AlarmText", QString::fromUtf8(text)}};
}

} // namespace

// With an empty player map, any dialog a command opened would be rejected, but this test only
// checks the actions.
TEST_F(AlarmCommands, TheThreeCommandsAreOfferedWithAProject)
{
    open({});
    form->updateNow();
    for (const char* name : {"MU_SETWARNINGLIST", "JumptoScreenlist1", "JumptoScreenlistM1"}) {
        QAction* a = form->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled()) << name;
        EXPECT_TRUE(a->isVisible()) << name; // the example's model has the jump-support marker
        EXPECT_FALSE(a->toolTip().contains(QStringLiteral("not available"))) << name;
    }
}

TEST_F(AlarmCommands, AlarmListEditedThroughTheDialogKeepsEachTextAtItsBit)
{
    auto input = std::make_shared<QStringList>(QStringList{QStringLiteral("Fan stopped")});
    QStringList shownBits;
    open({{QStringLiteral("FormALMlist"),
           [&](QDialog& d) {
               // The example's three alarms from M100, the free row after them.
               EXPECT_EQ(cell(d, "StringGrid1", 0, 2), QStringLiteral("温度过高"));
               // Row 3 (zero-based) is the free row after the example's alarms, so it is blank.
               EXPECT_EQ(cell(d, "StringGrid1", 3, 2), QString());
               // Moving the start address relabels the bit column before any text is typed;
               // shownBits records that.
               child<THEXSpinEdit>(d, "FparAdd1")->SetValue(200);
               for (int r = 0; r < 4; ++r)
                   shownBits << cell(d, "StringGrid1", r, 1);
               // Clearing row 1 leaves a gap: the expected list has no entry for that row, and
               // later rows keep their row numbers.
               typeCell(d, "StringGrid1", 1, 2, {}); // leaves a gap
               // BtnAdd opens the ptALMFormAdd box, whose player supplies "Fan stopped" for the
               // free row.
               click(d, "BtnAdd");
               // The 26-byte text is expected back shortened to the twelve characters given in
               // expected.
               typeCell(d, "StringGrid1", 0, 2, QStringLiteral("一二三四五六七八九十一二三")); // 26 bytes
               click(d, "BitBtnok");
               return d.result();
           }},
          {QStringLiteral("ptALMFormAdd"), typing(input)}});
    trigger("MU_SETWARNINGLIST");

    EXPECT_EQ(shownBits, (QStringList{"M200", "M201", "M202", "M203"}));
    // The example's third text stays at row 3 and moves with the start address to M202, and the
    // added text lands at row 4, bit 203.
    const QJsonArray expected{alarm(1, 1, 200, "一二三四五六七八九十一二"), alarm(3, 1, 202, "Door open"),
                              alarm(4, 1, 203, "Fan stopped")};
    EXPECT_EQ(text(json().value("Alarms").toArray()), text(expected));
    expectOneStepAndUndo();
}

TEST_F(AlarmCommands, AlarmListCancelChangesNothing)
{
    open({{QStringLiteral("FormALMlist"), [](QDialog& d) {
               typeCell(d, "StringGrid1", 0, 2, QStringLiteral("changed"));
               // Deleting and then cancelling must throw away both the edit and the deletion.
               click(d, "Btndel");
               click(d, "BitBtncancel");
               return d.result();
           }}});
    trigger("MU_SETWARNINGLIST");
    expectNothingChanged();
}

// The first OK is refused and the dialog stays open. The player checks the result, clears the
// named rows and presses OK again.
TEST_F(AlarmCommands, ScreenJumpOkNamesTheRowsItCannotTakeAndStaysOpen)
{
    int okPresses = 0;
    open({{QStringLiteral("formjumptopage"), [&](QDialog& d) {
               EXPECT_EQ(cell(d, "grid_DtextStringGrid", 0, 0), QStringLiteral("1"));
               EXPECT_EQ(cell(d, "grid_DtextStringGrid", 99, 0), QStringLiteral("100"));
               // Row 3 shows "3" in the target column before any edit, so the grid is filled from
               // the example.
               EXPECT_EQ(cell(d, "grid_DtextStringGrid", 2, 2), QStringLiteral("3")); // the example's rows
               child<QSpinBox>(d, "sedelay")->setValue(8);
               child<THEXSpinEdit>(d, "FparStation")->SetValue(5);
               typeCell(d, "grid_DtextStringGrid", 0, 1, QStringLiteral("5"));
               // The surrounding spaces are expected to be trimmed: this row is saved as value 7,
               // target 4.
               typeCell(d, "grid_DtextStringGrid", 1, 1, QStringLiteral(" 7 "));
               typeCell(d, "grid_DtextStringGrid", 1, 2, QStringLiteral(" 4 "));
               // Row 3 gets a non-number value, and row 5 a target with no value; these are the
               // two rows the message names.
               typeCell(d, "grid_DtextStringGrid", 2, 1, QStringLiteral("x"));
               typeCell(d, "grid_DtextStringGrid", 4, 2, QStringLiteral("6"));
               click(d, "btnok");
               ++okPresses;
               if (d.result() == QDialog::Accepted)
                   return d.result();
               // Told which rows, the user clears them.
               typeCell(d, "grid_DtextStringGrid", 2, 1, {});
               typeCell(d, "grid_DtextStringGrid", 2, 2, {});
               typeCell(d, "grid_DtextStringGrid", 4, 2, {});
               click(d, "btnok");
               ++okPresses;
               return d.result();
           }}});
    trigger("JumptoScreenlist1");

    EXPECT_EQ(okPresses, 2);
    ASSERT_EQ(script->messages.size(), 1);
    // One message, listing rows 3 and 5 as "3, 5", comes from the refused OK.
    EXPECT_TRUE(script->messages[0].contains(QStringLiteral("3, 5"))) << script->messages[0].toStdString();
    const QJsonArray jumps{QJsonObject{{"JumpValue", 5}, {"JumpTarget", 1}},
                           QJsonObject{{"JumpValue", 7}, {"JumpTarget", 4}}};
    // Only the rows with both columns filled are saved, in grid order.
    EXPECT_EQ(json().value("Jumps").toArray(), jumps);
    EXPECT_EQ(form->project()->JumpDelay, 8);
    EXPECT_EQ(form->project()->JumpStation, 5);
    expectOneStepAndUndo();
}

TEST_F(AlarmCommands, ScreenJumpCancelKeepsEvenTheStation)
{
    open({{QStringLiteral("formjumptopage"), [](QDialog& d) {
               // The station and start address are changed too, to show that Cancel drops changes
               // made outside the grid as well.
               child<THEXSpinEdit>(d, "FparStation")->SetValue(9);
               child<THEXSpinEdit>(d, "FparAdd1")->SetValue(77);
               typeCell(d, "grid_DtextStringGrid", 0, 1, QStringLiteral("42"));
               click(d, "btncancel");
               return d.result();
           }}});
    trigger("JumptoScreenlist1");
    expectNothingChanged();
}

TEST_F(AlarmCommands, AlarmPageRefusesWhatIsNoScreenNumber)
{
    // The first text is refused by the box and the second has spaces around it; the box is opened
    // once per BtnAdd press.
    auto input = std::make_shared<QStringList>(QStringList{QStringLiteral("abc"), QStringLiteral(" 12 ")});
    QStringList seen;
    open({{QStringLiteral("FormALMlistMpage"),
           [&](QDialog& d) {
               // The example's entry holds a text that is no screen number.
               seen << cell(d, "StringGrid1", 0, 2);
               // The delay shown is the example's, 2.
               EXPECT_EQ(child<QSpinBox>(d, "sedelay")->value(), 2);
               // OK is refused while the first entry holds a text that is not a screen number, so
               // the result recorded is Rejected.
               click(d, "BitBtnok");
               seen << QString::number(d.result());
               // After 300 is typed, the cell reads back "0", as the expected list shows.
               typeCell(d, "StringGrid1", 0, 2, QStringLiteral("300"));
               seen << cell(d, "StringGrid1", 0, 2);
               click(d, "BtnAdd"); // "abc": refused
               click(d, "BtnAdd"); // " 12 "
               seen << cell(d, "StringGrid1", 1, 2);
               child<QSpinBox>(d, "sedelay")->setValue(7);
               click(d, "BitBtnok");
               return d.result();
           }},
          {QStringLiteral("ptALMFormAdd"), [&](QDialog& box) {
               // Each input box opens with "0" already in it.
               EXPECT_EQ(child<QLineEdit>(box, "Edit1")->text(), QStringLiteral("0"));
               return typing(input)(box);
           }}});
    trigger("JumptoScreenlistM1");

    EXPECT_EQ(seen, (QStringList{QStringLiteral("看图片"), QString::number(QDialog::Rejected), "0", "12"}));
    ASSERT_EQ(script->messages.size(), 2);
    // The refused OK's message carries "(0)"; the second message is the input box's refusal of
    // "abc".
    EXPECT_TRUE(script->messages[0].contains(QStringLiteral("(0)"))) << script->messages[0].toStdString();
    EXPECT_EQ(script->messages[1], QStringLiteral("The screen NO. must be a whole number from 0 to 255"));
    // The saved entries are the corrected first one and the trimmed "12" at the next bit.
    const QJsonArray pages{alarm(1, 1, 200, "0"), alarm(2, 1, 201, "12")};
    EXPECT_EQ(text(json().value("BitJumps").toArray()), text(pages));
    EXPECT_EQ(form->project()->JumpDelay, 7);
    expectOneStepAndUndo();
}

// ---------------------------------------------------------------- pictures

namespace {

void saveScreenshots(int language, const char* suffix)
{
    // The folder holds both language files, so either language can be chosen.
    ShellTestFolder folder({"Lang001.dat", "Lang003.dat"});
    folder.setLanguage(language);
    TLanguage::Load();
    TFakeDialogs dialogs(std::make_shared<TFakeDialogs::Script>());
    TFormmatinLCDNEW window;
    ASSERT_TRUE(window.openProject(QStringLiteral(ZD740_DEMO_PROJECT)));
    const TProgramObj& demo = *window.project();

    // Each dialog is built directly from a presenter loaded with the example project, not through
    // the main window's command. So the shots show the example's own lists.
    TAlarmListPresenter alarms;
    alarms.Prepare(demo.PlcCode);
    alarms.Load(demo.Alarms);
    TFormALMlist list(alarms, dialogs);
    list.showAll();
    TAlarmListPresenter pages(TAlarmListPresenter::Content::ScreenNumbers);
    pages.Prepare(demo.PlcCode);
    pages.Load(demo.BitJumps);
    TFormALMlistMpage page(pages, dialogs);
    page.setDelay(demo.JumpDelay);
    page.showAll();
    TJumpListPresenter jumps;
    jumps.Prepare(demo.PlcCode);
    jumps.Load(demo);
    Tformjumptopage jump(jumps, dialogs);
    jump.showAll();
    const std::pair<QDialog*, const char*> shots[] = {
        {&list, "alarm-list"}, {&page, "alarm-page"}, {&jump, "screen-jump"}};
    // Each dialog is shown and waited on until exposed, because grab needs a painted window. It is
    // hidden again before the next one.
    for (const auto& [dialog, name] : shots) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // Files are named by dialog and language suffix, for example alarm-list-en.png.
        EXPECT_TRUE(dialog->grab().save(ArtefactPath(QStringLiteral("%1-%2.png").arg(name, suffix))));
        dialog->hide();
    }
}

} // namespace

// Languages 1 and 3 are saved under the suffixes zh and en.
TEST(AlarmDialogs, ScreenshotsForPeople)
{
    saveScreenshots(1, "zh");
    saveScreenshots(3, "en");
}
