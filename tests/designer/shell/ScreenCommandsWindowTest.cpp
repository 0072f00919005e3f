// The screen commands through the main window on the demo project: the
// dialogs are answered by a script that fills their real fields and presses
// their real buttons; every command must be one undo step that puts the
// project back exactly, and the screen list must follow.

#include "Artefacts.h"
#include "GbkCodec.h"
#include "IShellDialogs.h"
#include "ProjectFile.h"
#include "ProjectJson.h"
#include "ShellTestFolder.h"
#include "TFormmatinLCDNEW.h"
#include "THEXSpinEdit.h"
#include "TProgramObj.h"
#include "TScreenPropertyPanel.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every Window opens this project unless another path is given.
const QString DemoProject = QStringLiteral(ZD740_DEMO_PROJECT);

// Answers the window's dialogs from a script and records what they showed.
class ScriptedDialogs : public IShellDialogs
{
public:
    // The script is shared by pointer between the test and the ScriptedDialogs the window owns.
    // Handlers can therefore be queued, and records read, after ownership has passed to the form.
    struct Script
    {
        // Each modal window shown takes the next handler; with none left it is cancelled.
        QList<std::function<void(QDialog&)>> windows;
        // Each question consumes the first queued answer. An empty list answers No.
        QList<bool> yesNo; // answers to questions (default No)
        QStringList shown; // object names of the modal windows shown
        // captions collects the captions of both message() and askYesNo() in call order, so a test
        // sees one combined sequence.
        QStringList messages, captions, questions;
    };

    explicit ScriptedDialogs(std::shared_ptr<Script> script) : script_(std::move(script)) {}

    void message(QWidget*, Icon, const QString& caption, const QString& text) override
    {
        script_->captions << caption;
        script_->messages << text;
    }
    bool askYesNo(QWidget*, const QString& caption, const QString& text) override
    {
        script_->captions << caption;
        script_->questions << text;
        // takeFirst removes the answer, so the next question gets the next one.
        return !script_->yesNo.isEmpty() && script_->yesNo.takeFirst();
    }
    Answer askYesNoCancel(QWidget*, const QString&, const QString& text) override
    {
        script_->questions << text;
        // Every three-way question is answered No, and only its text is recorded.
        return Answer::No;
    }
    // Neither file dialog ever returns a name; both give an empty string.
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    // The dialog is never run modally. Its name is recorded, its result is preset to Rejected, and
    // the next handler acts on it directly. With no handler, or a handler that presses nothing,
    // the command sees a cancelled dialog. A button press inside the handler sets the result
    // returned here.
    int execDialog(QDialog& dialog) override
    {
        script_->shown << dialog.objectName();
        dialog.setResult(QDialog::Rejected);
        if (!script_->windows.isEmpty())
            script_->windows.takeFirst()(dialog);
        return dialog.result();
    }

private:
    std::shared_ptr<Script> script_;
};

template <typename W> W* field(QDialog& dialog, const char* name)
{
    // EXPECT_NE fails the current test when the child is missing but does not abort it, so the
    // caller still receives null.
    W* found = dialog.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void press(QDialog& dialog, const char* button)
{
    // Only a button that was found is clicked. A missing one has already been reported by field.
    if (auto* b = field<QPushButton>(dialog, button))
        b->click();
}

// The demo project opened in a window whose dialogs follow a script.
struct Window
{
    // Both language files are copied in, so each Window can choose language 1 or 3.
    ShellTestFolder folder{{QStringLiteral("Lang001.dat"), QStringLiteral("Lang003.dat")}};
    std::shared_ptr<ScriptedDialogs::Script> script = std::make_shared<ScriptedDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;

    // The language is set before the form is created. A failing openProject is reported, but the
    // Window is still built.
    explicit Window(const QString& path = DemoProject, int language = 1)
    {
        folder.setLanguage(language);
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<ScriptedDialogs>(script));
        EXPECT_TRUE(form->openProject(path));
    }
    // Lets w->... reach the form's members directly.
    TFormmatinLCDNEW* operator->() const { return form.get(); }
    void trigger(const char* name) const { form->action(QString::fromLatin1(name))->trigger(); }
    // A compact JSON of the whole project. Equal byte arrays from two snapshots mean the project
    // was put back exactly.
    QByteArray json() const
    {
        return QJsonDocument(ProjectJson::toJson(*form->project(), {})).toJson(QJsonDocument::Compact);
    }
    // The screen numbers of the list, top to bottom, and the selected one.
    QList<int> listed() const
    {
        // Column 0 of each row holds the screen number as text.
        QList<int> numbers;
        for (int row = 0; row < form->screenList()->rowCount(); ++row)
            numbers << form->screenList()->item(row, 0)->text().toInt();
        return numbers;
    }
    int selected() const
    {
        const auto items = form->screenList()->selectedItems();
        // Returns -1 when no row is selected. Otherwise it reads column 0 of the first selected
        // item's row, whatever column that item sits in.
        return items.isEmpty() ? -1 : form->screenList()->item(items.first()->row(), 0)->text().toInt();
    }
    // The project's own screen order, compared with listed() to show the list follows the project.
    QList<int> numbers() const
    {
        QList<int> n;
        for (const auto& s : form->project()->Screens)
            n << s->ScreenNo;
        return n;
    }
    int undoCount() const { return form->undoStack()->count(); }
};

// Undo puts back before exactly and shows its screen; redo brings after back.
void expectUndoRedo(Window& w, const QByteArray& before, int screenBefore, const QByteArray& after,
                    int screenAfter)
{
    // One undo and then one redo, each checked against its snapshot, show the command is a single
    // step. The current screen, list and selection are checked after each.
    w->undoStack()->undo();
    EXPECT_EQ(w.json(), before);
    EXPECT_EQ(w->currentScreenNo(), screenBefore);
    EXPECT_EQ(w.listed(), w.numbers());
    EXPECT_EQ(w.selected(), screenBefore);
    w->undoStack()->redo();
    EXPECT_EQ(w.json(), after);
    EXPECT_EQ(w->currentScreenNo(), screenAfter);
    EXPECT_EQ(w.listed(), w.numbers());
    EXPECT_EQ(w.selected(), screenAfter);
}

} // namespace

// ---------------------------------------------------------------- new screen

TEST(ScreenCommandsWindow, TheScreenCommandsAreOfferedWithAProject)
{
    // updateNow is called before the action states are read, both with a project open and after
    // closing it. The tooltips must not contain the given phrase while the commands are offered.
    Window w;
    w->updateNow();
    for (const char* name : {"MU_NEWPAGE", "MU_DELPABE", "MU_COPYPABE", "MU_CHANGEPAGENO"}) {
        EXPECT_TRUE(w->action(QString::fromLatin1(name))->isEnabled()) << name;
        EXPECT_FALSE(w->action(QString::fromLatin1(name))->toolTip().contains("尚未提供")) << name;
    }
    ASSERT_TRUE(w->closeProject());
    w->updateNow();
    EXPECT_FALSE(w->action("MU_NEWPAGE")->isEnabled());
}

TEST(ScreenCommandsWindow, NewScreenAddsTheDialogsScreenAsOneStep)
{
    Window w;
    const QByteArray before = w.json();
    const int steps = w.undoCount();
    // The handler first checks the dialog's preset, then overwrites every field and presses OK. Up
    // 0 and down 1 are stored as typed; they are not worked out again from the number 10.
    w.script->windows << [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "新建画面");
        // The demo uses 1 to 3: the dialog proposes 4 between 3 and 5.
        EXPECT_EQ(field<QSpinBox>(d, "SpinPageNo")->value(), 4);
        EXPECT_EQ(field<QSpinBox>(d, "SpinUpPage")->value(), 3);
        EXPECT_EQ(field<QSpinBox>(d, "SpinDownPage")->value(), 5);
        EXPECT_EQ(field<QSpinBox>(d, "SpinPageNo")->maximum(), 255);
        EXPECT_TRUE(field<QLineEdit>(d, "EditDescription")->text().isEmpty());
        field<QSpinBox>(d, "SpinPageNo")->setValue(10);
        field<QLineEdit>(d, "EditDescription")->setText("报警画面");
        field<QSpinBox>(d, "SpinUpPage")->setValue(0);
        field<QSpinBox>(d, "SpinDownPage")->setValue(1);
        press(d, "BtnOk");
    };
    // trigger runs the command synchronously. execDialog has already run the handler by the time
    // it returns.
    w.trigger("MU_NEWPAGE");

    EXPECT_EQ(w.script->shown, QStringList{"FormpageNew"});
    EXPECT_TRUE(w.script->messages.isEmpty());
    const Tpageobj* made = w->project()->FindScreen(10);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GbkCodec::toUnicode(made->Description), "报警画面");
    EXPECT_EQ(made->UpScreen, 0);
    EXPECT_EQ(made->DownScreen, 1);
    EXPECT_TRUE(made->Objects.empty());
    EXPECT_EQ(w->currentScreenNo(), 10);
    // The list is sorted by number, so 10 follows 3 and row 3 shows its description in column 1.
    EXPECT_EQ(w.listed(), (QList<int>{1, 2, 3, 10}));
    EXPECT_EQ(w.selected(), 10);
    EXPECT_EQ(w->screenList()->item(3, 1)->text(), "报警画面");
    EXPECT_TRUE(w->project()->Modified);
    EXPECT_EQ(w.undoCount(), steps + 1);
    // The after snapshot is taken here, after the command. Undo must make screen 1 current again,
    // and redo must make screen 10 current.
    expectUndoRedo(w, before, 1, w.json(), 10);
}

TEST(ScreenCommandsWindow, NewScreenWithAUsedNumberOrCancelChangesNothing)
{
    Window w;
    const QByteArray before = w.json();
    // 2 is used, so OK is refused through message(), with the used-number caption and text, and no
    // screen is added.
    w.script->windows << [](QDialog& d) {
        field<QSpinBox>(d, "SpinPageNo")->setValue(2);
        press(d, "BtnOk");
    };
    w.trigger("MU_NEWPAGE");
    EXPECT_EQ(w.script->captions, QStringList{"画面号已存在"});
    EXPECT_EQ(w.script->messages, QStringList{"2号画面已经存在!"});

    // The second run presses Cancel, which rejects the dialog without any message.
    w.script->windows << [](QDialog& d) {
        press(d, "BtnCancel");
    };
    w.trigger("MU_NEWPAGE");
    // Two dialogs were shown, but there is still only the first message: a cancel says nothing.
    EXPECT_EQ(w.script->shown.size(), 2);
    EXPECT_EQ(w.script->messages.size(), 1);
    EXPECT_EQ(w.json(), before);
    // The freshly opened window had no steps, and neither the refusal nor the cancel pushed one.
    EXPECT_EQ(w.undoCount(), 0);
    EXPECT_EQ(w->currentScreenNo(), 1);
}

TEST(ScreenCommandsWindow, NewScreenWithEveryPanelNumberUsedSaysSoWithoutADialog)
{
    // Screens 2 to 255, plus the screen 1 a new project already holds, use every number. The
    // project is saved and reopened so the window loads it from a file.
    QTemporaryDir scratch;
    TProgramObj full;
    for (int n = 2; n <= 255; ++n)
        full.AddScreen(n, {}, n + 1, n - 1);
    const QString path = scratch.filePath(QStringLiteral("full.lzd"));
    ASSERT_TRUE(ProjectFile::save(full, path, 1).ok());
    Window w(path);
    w.trigger("MU_NEWPAGE");
    // With no free number the dialog is never shown, as the empty shown list confirms. Only the
    // message is recorded, and the screen count stays 255.
    EXPECT_TRUE(w.script->shown.isEmpty());
    EXPECT_EQ(w.script->messages, QStringList{"1到255号画面都已使用"});
    EXPECT_EQ(w->project()->ScreenCount(), 255);
}

// ---------------------------------------------------------------- delete screen

TEST(ScreenCommandsWindow, DeleteScreenCancelChangesNothing)
{
    Window w;
    const QByteArray before = w.json();
    // Answering No to the delete question must leave project, list and undo stack as they were.
    w.script->yesNo = {false};
    w.trigger("MU_DELPABE");
    EXPECT_EQ(w.script->captions, QStringList{"删除画面"});
    // The question names the current screen, which is 1 right after opening.
    EXPECT_EQ(w.script->questions, QStringList{"确实要删除第1号画面吗？"});
    EXPECT_EQ(w.json(), before);
    EXPECT_EQ(w.undoCount(), 0);
    EXPECT_EQ(w.listed(), (QList<int>{1, 2, 3}));
}

TEST(ScreenCommandsWindow, DeleteScreenShowsTheFirstRemainingScreen)
{
    Window w;
    const QByteArray before = w.json();
    // After screen 1 is deleted, the first remaining screen, 2, becomes current and selected. Undo
    // must bring screen 1 back as current.
    w.script->yesNo = {true};
    w.trigger("MU_DELPABE");
    EXPECT_EQ(w.numbers(), (QList<int>{2, 3}));
    EXPECT_EQ(w->currentScreenNo(), 2);
    EXPECT_EQ(w.listed(), (QList<int>{2, 3}));
    EXPECT_EQ(w.selected(), 2);
    EXPECT_EQ(w.undoCount(), 1);
    expectUndoRedo(w, before, 1, w.json(), 2);
}

TEST(ScreenCommandsWindow, DeletingEveryScreenLeavesAnEmptyScreenOne)
{
    Window w;
    // Three Yes answers delete screens 1, 2 and 3 in turn, each time the current one. The project
    // is not left empty: an empty screen 1 with links 0 and 2 takes their place, and all three
    // deletions remain steps.
    w.script->yesNo = {true, true, true};
    for (int i = 0; i < 3; ++i)
        w.trigger("MU_DELPABE");
    ASSERT_EQ(w.numbers(), QList<int>{1});
    const Tpageobj* left = w->project()->FirstScreen();
    EXPECT_TRUE(left->Objects.empty());
    EXPECT_EQ(left->UpScreen, 0);
    EXPECT_EQ(left->DownScreen, 2);
    EXPECT_EQ(w.listed(), QList<int>{1});
    EXPECT_EQ(w.undoCount(), 3);
}

// ---------------------------------------------------------------- copy screen

TEST(ScreenCommandsWindow, CopyToItsOwnNumberWarnsAndTheDialogStaysOpen)
{
    Window w;
    const QByteArray before = w.json();
    // The object count of screen 1 is kept so the copy can be compared with it.
    const size_t objects = w->project()->FindScreen(1)->Objects.size();
    int finished = 0;
    // The handler runs while the dialog is open. The first OK, on the source's own number, must
    // not finish it and must already have produced the warning. Only the later OK with 6 closes
    // it.
    w.script->windows << [&w, &finished](QDialog& d) {
        // Counts the finished signals, so staying open and closing can be told apart.
        QObject::connect(&d, &QDialog::finished, [&finished] { ++finished; });
        EXPECT_EQ(d.windowTitle(), "复制画面");
        EXPECT_EQ(field<QLabel>(d, "LabelCopy")->text(), "复制1号画面到：");
        // The preset is 4, the first number the demo leaves free.
        EXPECT_EQ(field<QSpinBox>(d, "SpinTarget")->value(), 4);
        EXPECT_EQ(field<QSpinBox>(d, "SpinTarget")->minimum(), 1);
        field<QSpinBox>(d, "SpinTarget")->setValue(1);
        press(d, "BtnOk");
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(w.script->captions, QStringList{"画面号相同"});
        EXPECT_EQ(w.script->messages, QStringList{"复制画面号与当前画面号相同!"});
        // 0 names no screen: the field does not take it.
        field<QSpinBox>(d, "SpinTarget")->setValue(0);
        EXPECT_EQ(field<QSpinBox>(d, "SpinTarget")->value(), 1);
        field<QSpinBox>(d, "SpinTarget")->setValue(6);
        press(d, "BtnOk");
        EXPECT_EQ(finished, 1);
    };
    w.trigger("MU_COPYPABE");

    EXPECT_EQ(w.script->messages.size(), 1);
    EXPECT_TRUE(w.script->questions.isEmpty()); // 6 was free
    const Tpageobj* copy = w->project()->FindScreen(6);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Objects.size(), objects);
    EXPECT_TRUE(copy->Description.isEmpty());
    // The copy gets links 5 and 7 around its own number and an empty description. Only the objects
    // come from screen 1.
    EXPECT_EQ(copy->UpScreen, 5);
    EXPECT_EQ(copy->DownScreen, 7);
    EXPECT_EQ(w->currentScreenNo(), 6);
    EXPECT_EQ(w.listed(), (QList<int>{1, 2, 3, 6}));
    EXPECT_EQ(w.selected(), 6);
    EXPECT_EQ(w.undoCount(), 1);
    expectUndoRedo(w, before, 1, w.json(), 6);
}

TEST(ScreenCommandsWindow, CopyOntoAnExistingScreenAsksFirst)
{
    Window w;
    const QByteArray before = w.json();
    // The same handler is queued twice: once for the answer No and once for Yes.
    const auto copyTo2 = [](QDialog& d) {
        field<QSpinBox>(d, "SpinTarget")->setValue(2);
        press(d, "BtnOk");
    };
    w.script->windows << copyTo2;
    // No to the overwrite question leaves the project and the undo stack untouched.
    w.script->yesNo = {false};
    w.trigger("MU_COPYPABE");
    EXPECT_EQ(w.script->captions, QStringList{"复制"});
    EXPECT_EQ(w.script->questions, QStringList{"2号画面已经存在，是否覆盖？"});
    EXPECT_EQ(w.json(), before);
    EXPECT_EQ(w.undoCount(), 0);

    w.script->windows << copyTo2;
    // Yes replaces screen 2 with a copy of screen 1's objects and an empty description. The screen
    // numbers stay {1, 2, 3}, screen 2 becomes current, and a single undo restores the old screen
    // 2.
    w.script->yesNo = {true};
    w.trigger("MU_COPYPABE");
    const Tpageobj* replaced = w->project()->FindScreen(2);
    EXPECT_EQ(replaced->Objects.size(), w->project()->FindScreen(1)->Objects.size());
    EXPECT_TRUE(replaced->Description.isEmpty());
    EXPECT_EQ(w.numbers(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(w->currentScreenNo(), 2);
    EXPECT_EQ(w.undoCount(), 1);
    expectUndoRedo(w, before, 1, w.json(), 2);
}

TEST(ScreenCommandsWindow, ACopyToTheLastScreenLinksOnlyToScreensThePanelHolds)
{
    Window w;
    w.script->windows << [](QDialog& d) {
        field<QSpinBox>(d, "SpinTarget")->setValue(255);
        press(d, "BtnOk");
    };
    w.trigger("MU_COPYPABE");
    const Tpageobj* copy = w->project()->FindScreen(255);
    ASSERT_NE(copy, nullptr);
    // The up link is 254, while down stays 255, because 256 lies beyond the panel's numbers.
    EXPECT_EQ(copy->UpScreen, 254);
    EXPECT_EQ(copy->DownScreen, 255);
}

// ---------------------------------------------------------------- set screen number

TEST(ScreenCommandsWindow, SetScreenNumberRenumbersAndTheListFollowsTheNewOrder)
{
    Window w;
    const QByteArray before = w.json();
    w.script->windows << [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "设置画面序号");
        // The field starts at the current screen's number, 1, and goes up to 255.
        EXPECT_EQ(field<QSpinBox>(d, "SpinNewNo")->value(), 1);
        EXPECT_EQ(field<QSpinBox>(d, "SpinNewNo")->maximum(), 255);
        field<QSpinBox>(d, "SpinNewNo")->setValue(9);
        press(d, "BtnOk");
    };
    w.trigger("MU_CHANGEPAGENO");
    EXPECT_TRUE(w.script->messages.isEmpty());
    // Screen 1 renumbered to 9 keeps its description. Both the project and the list move it after
    // 3.
    EXPECT_EQ(w.numbers(), (QList<int>{2, 3, 9}));
    EXPECT_EQ(w->currentScreenNo(), 9);
    EXPECT_EQ(w.listed(), (QList<int>{2, 3, 9}));
    EXPECT_EQ(w.selected(), 9);
    EXPECT_EQ(GbkCodec::toUnicode(w->project()->FindScreen(9)->Description), "主画面");
    EXPECT_EQ(w.undoCount(), 1);
    expectUndoRedo(w, before, 1, w.json(), 9);
}

TEST(ScreenCommandsWindow, SetScreenNumberToItsOwnOrAUsedNumber)
{
    Window w;
    const QByteArray before = w.json();
    const auto answer = [](int n) {
        return [n](QDialog& d) {
            field<QSpinBox>(d, "SpinNewNo")->setValue(n);
            press(d, "BtnOk");
        };
    };
    // Its own number: nothing changes and nothing is said.
    w.script->windows << answer(1);
    // setScreenNo is called directly here, not through the menu action.
    w->setScreenNo();
    EXPECT_EQ(w.script->shown, QStringList{"FormChangepageNo"});
    EXPECT_TRUE(w.script->messages.isEmpty());
    // Its own number is Unchanged: no message, no change to the project and no step.
    EXPECT_EQ(w.json(), before);
    EXPECT_EQ(w.undoCount(), 0);

    w.script->windows << answer(3);
    w->setScreenNo();
    // 3 belongs to another screen, so the answer is refused with a message, and screen 1 stays
    // current and unchanged.
    EXPECT_EQ(w.script->messages, QStringList{"画面号 3 已被其他画面使用!"});
    EXPECT_EQ(w.json(), before);
    EXPECT_EQ(w.undoCount(), 0);
    EXPECT_EQ(w->currentScreenNo(), 1);
}

TEST(ScreenCommandsWindow, TheScreenListsContextMenuRunsSetScreenNumber)
{
    Window w;
    // The context menu is found by its object name and must hold exactly one action, the one that
    // sets the screen number.
    auto* popup = w->findChild<QMenu*>(QStringLiteral("PopupMenu_page"));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->actions().size(), 1);
    w.script->windows << [](QDialog& d) {
        field<QSpinBox>(d, "SpinNewNo")->setValue(7);
        press(d, "BtnOk");
    };
    popup->actions().first()->trigger();
    EXPECT_EQ(w.script->shown, QStringList{"FormChangepageNo"});
    EXPECT_EQ(w.numbers(), (QList<int>{2, 3, 7}));
}

TEST(ScreenCommandsWindow, AScreenBeyondThePanelsNumbersOpensAndCanBeRenumbered)
{
    QTemporaryDir scratch;
    TProgramObj old;
    // The saved project holds screen 300 next to the screen 1 a new project starts with. Reopened,
    // the list shows 1 and then 300.
    old.AddScreen(300, QByteArrayLiteral("old"), 301, 299);
    const QString path = scratch.filePath(QStringLiteral("old.lzd"));
    ASSERT_TRUE(ProjectFile::save(old, path, 1).ok());
    Window w(path);
    ASSERT_EQ(w.numbers(), (QList<int>{1, 300}));
    // Selecting row 1 of the list makes screen 300 current, because the rows follow the numbers.
    w.form->screenList()->selectRow(1);
    ASSERT_EQ(w->currentScreenNo(), 300);

    w.script->windows << [](QDialog& d) {
        // The dialog cannot show 300: it proposes the first free number.
        EXPECT_EQ(field<QSpinBox>(d, "SpinNewNo")->value(), 2);
        // Pressing OK with the offered 2 renumbers screen 300 to 2, and its description stays
        // "old".
        press(d, "BtnOk");
    };
    w->setScreenNo();
    EXPECT_EQ(w.numbers(), (QList<int>{1, 2}));
    EXPECT_EQ(w->currentScreenNo(), 2);
    EXPECT_EQ(w->project()->FindScreen(2)->Description, "old");
}

// ---------------------------------------------------------------- the screen property panel

namespace {

QWidget* propertyArea(const Window& w)
{
    // The scroll area named Panelparent holds whichever editor is current. Null comes back when no
    // area is found.
    auto* area = w->findChild<QScrollArea*>(QStringLiteral("Panelparent"));
    return area ? area->widget() : nullptr;
}

TScreenPropertyPanel* shownPanel(const Window& w)
{
    // Returns null when the area shows something else, such as the placeholder.
    return qobject_cast<TScreenPropertyPanel*>(propertyArea(w));
}

template <typename W> W* panelField(const Window& w, const char* name)
{
    TScreenPropertyPanel* panel = shownPanel(w);
    // A missing panel or a missing child is reported as a failure, and null is returned.
    W* found = panel ? panel->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Types text as a user would: plain keys, and Chinese characters the way an
// input method delivers them.
void type(QWidget* widget, const QString& text)
{
    // keyClick takes a Latin-1 character, so characters at or above 0x80 are committed through a
    // QInputMethodEvent instead. Each character is sent as a separate event.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        QInputMethodEvent event;
        event.setCommitString(QString(c));
        QApplication::sendEvent(widget, &event);
    }
}

void showWindow(Window& w)
{
    // Typing, focus and geometry checks need the window shown and exposed first.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
}

} // namespace

TEST(ScreenCommandsPanel, ThePropertyAreaShowsTheCurrentScreenWhileNoObjectIsSelected)
{
    Window w;
    // Right after opening, with nothing selected, the area shows the panel for screen 1, and
    // showing it does not mark the project modified.
    ASSERT_NE(shownPanel(w), nullptr);
    EXPECT_EQ(shownPanel(w)->findChild<QGroupBox*>()->title(), "画面属性");
    EXPECT_EQ(panelField<QLineEdit>(w, "pty_pageno")->text(), "1");
    EXPECT_TRUE(panelField<QLineEdit>(w, "pty_pageno")->isReadOnly());
    EXPECT_EQ(panelField<QLineEdit>(w, "pty_pagedescription")->text(), "主画面");
    EXPECT_EQ(panelField<THEXSpinEdit>(w, "pty_upno")->GetValue(), 3);
    EXPECT_EQ(panelField<THEXSpinEdit>(w, "pty_downno")->GetValue(), 2);
    EXPECT_FALSE(w->project()->Modified);

    // Selecting another row of the list loads that screen into the same panel.
    w->screenList()->selectRow(1);
    EXPECT_EQ(panelField<QLineEdit>(w, "pty_pageno")->text(), "2");
    EXPECT_EQ(panelField<QLineEdit>(w, "pty_pagedescription")->text(), "趋势 Trend");

    // An object's editor takes the area; the screen comes back after it.
    w->showPropertyEditor(413);
    ASSERT_NE(propertyArea(w), nullptr);
    EXPECT_EQ(propertyArea(w)->objectName(), "PropertyPlaceholder");
    w->showPropertyEditor(TFormmatinLCDNEW::ScreenEditor);
    EXPECT_NE(shownPanel(w), nullptr);

    // After the project is closed, no screen panel is shown and the placeholder fills the area.
    ASSERT_TRUE(w->closeProject());
    EXPECT_EQ(shownPanel(w), nullptr);
    EXPECT_EQ(propertyArea(w)->objectName(), "PropertyPlaceholder");
}

TEST(ScreenCommandsPanel, TypingADescriptionIsOneUndoStepAndTheListFollows)
{
    Window w;
    showWindow(w);
    const QByteArray before = w.json();
    QLineEdit* description = panelField<QLineEdit>(w, "pty_pagedescription");
    description->setFocus();
    // Moves the cursor to the end, so the typed characters are appended to the existing
    // description.
    description->end(false);
    // One key click and one input-method commit together still make a single undo step. The list's
    // description cell follows the edit at once.
    type(description, QStringLiteral("一A"));
    EXPECT_EQ(GbkCodec::toUnicode(w->project()->FindScreen(1)->Description), "主画面一A");
    EXPECT_EQ(w->screenList()->item(0, 1)->text(), "主画面一A");
    EXPECT_TRUE(w->project()->Modified);
    EXPECT_EQ(w.undoCount(), 1);
    const QByteArray after = w.json();

    // Another field is another step.
    THEXSpinEdit* up = panelField<THEXSpinEdit>(w, "pty_upno");
    up->setFocus();
    // The new up link, 7, is stored at once, while the description is still one step.
    up->SetValue(7);
    EXPECT_EQ(w->project()->FindScreen(1)->UpScreen, 7);
    EXPECT_EQ(w.undoCount(), 2);

    // Undo goes back one field at a time, and the panel's widgets show the restored values after
    // each step.
    w->undoStack()->undo();
    EXPECT_EQ(w.json(), after);
    EXPECT_EQ(panelField<THEXSpinEdit>(w, "pty_upno")->GetValue(), 3);
    w->undoStack()->undo();
    EXPECT_EQ(w.json(), before);
    EXPECT_EQ(panelField<QLineEdit>(w, "pty_pagedescription")->text(), "主画面");
    EXPECT_EQ(w->screenList()->item(0, 1)->text(), "主画面");
    w->undoStack()->redo();
    EXPECT_EQ(w.json(), after);
    EXPECT_EQ(panelField<QLineEdit>(w, "pty_pagedescription")->text(), "主画面一A");
}

TEST(ScreenCommandsPanel, TypingBackWhatWasThereLeavesNoStep)
{
    Window w;
    showWindow(w);
    QLineEdit* description = panelField<QLineEdit>(w, "pty_pagedescription");
    description->setFocus();
    description->end(false);
    // After typing x and then Backspace, the text is back to what it was, and the undo stack must
    // hold no step.
    type(description, QStringLiteral("x"));
    QTest::keyClick(description, Qt::Key_Backspace);
    EXPECT_EQ(GbkCodec::toUnicode(w->project()->FindScreen(1)->Description), "主画面");
    EXPECT_EQ(w.undoCount(), 0);
}

TEST(ScreenCommandsPanel, TheDescriptionHoldsAtMost32Bytes)
{
    Window w;
    showWindow(w);
    QLineEdit* description = panelField<QLineEdit>(w, "pty_pagedescription");
    // A Chinese character takes two bytes; one that would end past the 32nd
    // byte cannot be typed, even when only its second byte is too many.
    const QString chinese(20, QChar(0x753B));
    const struct
    {
        const char* name;
        QString typed;
        QString kept;
    } rows[] = {
        {"40 x", QString(40, u'x'), QString(32, u'x')},
        {"33 x", QString(33, u'x'), QString(32, u'x')},
        {"20 Chinese", chinese, chinese.left(16)},
        {"x and 16 Chinese: the limit at an odd byte", u'x' + chinese.left(16), u'x' + chinese.left(15)},
        {"x, 16 Chinese, y", u'x' + chinese.left(16) + u'y', u'x' + chinese.left(15) + u'y'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        description->setFocus();
        description->selectAll();
        // The field is cleared before each row, so every row starts from an empty description.
        QTest::keyClick(description, Qt::Key_Delete);
        type(description, row.typed);
        EXPECT_EQ(description->text(), row.kept);
        // The project stores exactly the GBK bytes of the text the field kept.
        EXPECT_EQ(w->project()->FindScreen(1)->Description, GbkCodec::fromUnicode(row.kept));
    }

    // A longer text from a file is kept, may be shortened, never lengthened.
    w->project()->FindScreen(2)->Description = QByteArray(40, 'y');
    w->screenList()->selectRow(1);
    description = panelField<QLineEdit>(w, "pty_pagedescription");
    EXPECT_EQ(description->text(), QString(40, u'y'));
    description->setFocus();
    description->end(false);
    QTest::keyClick(description, Qt::Key_Backspace);
    type(description, QStringLiteral("zz"));
    // Backspace brings the text to 39 bytes, still above 32, so both z characters are refused. A
    // text can shrink, but it never grows past the limit.
    EXPECT_EQ(description->text(), QString(39, u'y'));
    EXPECT_EQ(w->project()->FindScreen(2)->Description, QByteArray(39, 'y'));
}

TEST(ScreenCommandsPanel, LinksStayWithinThePanelsScreens)
{
    Window w;
    THEXSpinEdit* up = panelField<THEXSpinEdit>(w, "pty_upno");
    THEXSpinEdit* down = panelField<THEXSpinEdit>(w, "pty_downno");
    EXPECT_EQ(up->MinValue(), 0);
    EXPECT_EQ(up->MaxValue(), 255);
    EXPECT_EQ(down->MaxValue(), 255);
    // 300 is clamped to 255 and -5 to 0, both in the field and in the project. Each SetValue is
    // one step, which gives two.
    down->SetValue(300);
    EXPECT_EQ(down->GetValue(), 255);
    EXPECT_EQ(w->project()->FindScreen(1)->DownScreen, 255);
    up->SetValue(-5);
    EXPECT_EQ(up->GetValue(), 0);
    EXPECT_EQ(w->project()->FindScreen(1)->UpScreen, 0);
    EXPECT_EQ(w.undoCount(), 2);

    // Typed, a negative number shows and stores 0.
    up->SetValue(4);
    up->setFocus();
    up->selectAll();
    // Typing -5 over the selected text leaves the field showing 0 and stores 0.
    QTest::keyClicks(up, "-5");
    EXPECT_EQ(w->project()->FindScreen(1)->UpScreen, 0);
    EXPECT_EQ(up->text(), "0");
}

TEST(ScreenCommandsPanel, ChangeRunsSetScreenNumber)
{
    Window w;
    w.script->windows << [](QDialog& d) {
        field<QSpinBox>(d, "SpinNewNo")->setValue(8);
        press(d, "BtnOk");
    };
    // The panel's change button opens the same set-number dialog. After renumbering to 8, the
    // panel shows the new number.
    panelField<QPushButton>(w, "pty_changeno")->click();
    EXPECT_EQ(w.script->shown, QStringList{"FormChangepageNo"});
    EXPECT_EQ(w->currentScreenNo(), 8);
    EXPECT_EQ(panelField<QLineEdit>(w, "pty_pageno")->text(), "8");
}

TEST(ScreenCommandsPanel, LoadingNothingLeavesThePanelAsItWas)
{
    Window w;
    TScreenPropertyPanel* panel = shownPanel(w);
    ASSERT_NE(panel, nullptr);
    // Loading null is ignored: the panel keeps screen 1 and its description, and no step is
    // pushed.
    panel->LoadScreen(nullptr);
    EXPECT_EQ(panel->screenNo(), 1);
    EXPECT_EQ(panelField<QLineEdit>(w, "pty_pagedescription")->text(), "主画面");
    EXPECT_EQ(w.undoCount(), 0);
}

TEST(ScreenCommandsPanel, TheNumberLooksReadOnlyBesideItsChangeButton)
{
    // Both languages are checked, so the layout holds for either set of texts.
    for (const int language : {1, 3}) {
        SCOPED_TRACE(language);
        Window w(DemoProject, language);
        showWindow(w);
        auto* number = panelField<QLineEdit>(w, "pty_pageno");
        auto* description = panelField<QLineEdit>(w, "pty_pagedescription");
        auto* change = panelField<QPushButton>(w, "pty_changeno");
        ASSERT_TRUE(number && description && change);

        // Grey like a field that takes no typing, and never given the keyboard.
        EXPECT_TRUE(number->isReadOnly());
        EXPECT_EQ(number->focusPolicy(), Qt::NoFocus);
        // The number field's base colour matches the window colour, and differs from the editable
        // description's, so it looks like a field that takes no typing.
        EXPECT_EQ(number->palette().color(QPalette::Base), number->palette().color(QPalette::Window));
        EXPECT_NE(number->palette().color(QPalette::Base), description->palette().color(QPalette::Base));
        EXPECT_FALSE(number->toolTip().isEmpty());
        // On one row with the button that changes it.
        EXPECT_EQ(number->parentWidget(), change->parentWidget());
        const QRect n = number->geometry(), c = change->geometry();
        // The number lies left of the button, with centres less than 4 pixels apart vertically, so
        // the two sit on one row.
        EXPECT_LT(n.right(), c.left());
        EXPECT_LT(std::abs(n.center().y() - c.center().y()), 4);

        // A picture of the panel is saved for each language as a test artefact.
        EXPECT_TRUE(shownPanel(w)->grab().save(
            ArtefactPath(QStringLiteral("screen-property-panel-%1.png").arg(language))));

        // A click does not give it the keyboard, and keys sent to it change nothing.
        QTest::mouseClick(number, Qt::LeftButton);
        EXPECT_FALSE(number->hasFocus());
        QTest::keyClicks(number, QStringLiteral("57"));
        EXPECT_EQ(number->text(), "1");
        EXPECT_EQ(w.undoCount(), 0);
        EXPECT_FALSE(w->project()->Modified);
    }
}
