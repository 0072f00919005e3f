// The file password (its dialog in both modes, the Protect command, the
// question on every open) and the built-in menu texts (the menu dialog, the
// text dialog, saving the user's set and the download that carries it),
// driven through their widgets, with screenshots of the three dialogs.

#include "Artefacts.h"
#include "BuildTextResourceImage.h"
#include "ConfigFile.h"
#include "EmulatedPanel.h"
#include "FilePassword.h"
#include "GbkCodec.h"
#include "ProjectFile.h"
#include "ShellTestFolder.h"
#include "TDownloadController.h"
#include "TFakeDialogs.h"
#include "TFilePasswordCommands.h"
#include "TFormImmanentres.h"
#include "TFormfileopenpassword.h"
#include "TFormmatinLCDNEW.h"
#include "TFormptyimmtext.h"
#include "THEXSpinEdit.h"
#include "TLCDBlockObj.h"
#include "TLanguage.h"
#include "TLcdText.h"
#include "TMenuTextCommands.h"
#include "TMenuTextRules.h"
#include "TProgramObj.h"
#include "TextSetFiles.h"
#include "Tpageobj.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

// Looks up a named child of the given type and returns it as found; EXPECT_NE records a failure
// carrying the name but lets the test go on, so a missing widget is reported by its object name.
template <typename T> T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// A program folder whose lib/ is a folder of its own (the build's files
// linked in one by one), so that the user's text set written there stays in
// the test.
class MenuTextFolder : public ShellTestFolder
{
public:
    // The base folder gets the two language files; lib is then rebuilt as a real folder of links
    // to the build's lib files, so the build's sets can be read while anything written to lib
    // stays in the test folder. The language is set before TLanguage::Load, so TLanguage::text
    // answers in that language.
    explicit MenuTextFolder(int language) : ShellTestFolder({"Lang001.dat", "Lang003.dat"})
    {
        // Clears whatever lib entry the base folder made, so the mkpath below creates a real
        // folder in its place.
        QFile::remove(path(QStringLiteral("lib")));
        QDir().mkpath(path(QStringLiteral("lib")));
        const QDir built(binDir(QStringLiteral("lib")));
        for (const QString& name : built.entryList(QDir::Files))
            QFile::link(built.filePath(name), path(QStringLiteral("lib/") + name));
        setLanguage(language);
        TLanguage::Load();
    }
    // Starts at -1, outside the 0 and 1 the tests expect, so a value left unwritten cannot pass as
    // either.
    int userMenu() const
    {
        int user = -1;
        ReadConfigInt(QStringLiteral("USERMENU"), QStringLiteral("USER"), user);
        return user;
    }
};

// ---------------------------------------------------------------- password dialog

struct PasswordCase
{
    // Label attached to every failure message of the row.
    const char* what;
    // 1 shows the protect box and both fields; 2 hides the box and the confirm field and asks for
    // the password once.
    int mode;
    // Passed through FilePassword::FromTyped, as the dialog receives it from a project.
    const char* stored; // typed form of the stored password
    int tick;           // -1 leave the box, 0 untick, 1 tick
    const char* first;  // nullptr: leave the field
    const char* confirm;
    bool accepted;
    // Language key whose text must be the one refusal in the script; compared through
    // TLanguage::text, so it follows the folder's language.
    int messageKey; // the refusal shown, 0 for none
    // Expected typed password after an accepted set-mode dialog, compared in FromTyped form; rows
    // that are refused or in ask mode do not use it.
    const char* result;
};

TEST(FilePasswordDialog, OkFollowsTheModeTheBoxAndWhatWasTyped)
{
    // Language 1, so refusals come from Lang001.dat.
    MenuTextFolder folder(1);
    const PasswordCase cases[] = {
        {"set a password", 1, "", 1, "abc", "abc", true, 0, "abc"},
        {"entries differ", 1, "", 1, "abc", "abd", false, 276, ""},
        {"entries differ in case", 1, "", 1, "abc", "ABC", false, 276, ""},
        {"ticked with nothing typed", 1, "", 1, "", "", false, 1120, ""},
        {"unticked: no password", 1, "", -1, nullptr, nullptr, true, 0, ""},
        {"protected, kept as shown", 1, "old", -1, nullptr, nullptr, true, 0, "old"},
        {"protected, unticked", 1, "old", 0, nullptr, nullptr, true, 0, ""},
        {"ask: the password", 2, "Key9", -1, "Key9", nullptr, true, 0, "Key9"},
        {"ask: the other case", 2, "Key9", -1, "key9", nullptr, false, 277, ""},
        {"ask: nothing", 2, "Key9", -1, "", nullptr, false, 277, ""},
        {"ask: recovery code", 2, "Key9", -1, "5301", nullptr, true, 0, ""},
    };
    // Each row gets its own script and dialog, so messages from one row never reach the next.
    for (const PasswordCase& c : cases) {
        auto script = std::make_shared<TFakeDialogs::Script>();
        TFakeDialogs dialogs(script);
        TFormfileopenpassword dialog(dialogs);
        dialog.setMode(c.mode);
        // An empty stored text goes through FromTyped too; those rows expect the box unticked and
        // both fields empty.
        dialog.setStoredPassword(FilePassword::FromTyped(QString::fromLatin1(c.stored)));
        dialog.show();
        auto* box = child<QCheckBox>(dialog, "CheckBox_protect");
        auto* first = child<QLineEdit>(dialog, "Editfirst");
        auto* confirm = child<QLineEdit>(dialog, "EditConfirm");
        if (c.mode == 1) {
            // Shown as stored: ticked exactly when protected, the password in both fields.
            EXPECT_EQ(box->isChecked(), *c.stored != '\0') << c.what;
            EXPECT_EQ(first->text(), QLatin1String(c.stored)) << c.what;
            EXPECT_EQ(confirm->text(), QLatin1String(c.stored)) << c.what;
            EXPECT_EQ(first->isEnabled(), box->isChecked()) << c.what;
        } else {
            EXPECT_FALSE(box->isVisible()) << c.what;
            EXPECT_FALSE(confirm->isVisible()) << c.what;
            EXPECT_TRUE(first->text().isEmpty()) << c.what;
        }
        EXPECT_EQ(first->echoMode(), QLineEdit::Password);
        EXPECT_EQ(first->maxLength(), 10); // a longer password cannot be typed
        // click toggles, so the box is clicked only when its state differs from the row's; -1
        // leaves it as shown.
        if (c.tick >= 0 && box->isChecked() != bool(c.tick))
            box->click();
        // In ask mode the field is enabled whatever the hidden box holds; in set mode it follows
        // the box after the click.
        EXPECT_EQ(first->isEnabled(), c.mode == 2 || box->isChecked()) << c.what;
        // nullptr leaves the field as shown, so "protected, kept as shown" accepts with "old"
        // still in both fields.
        if (c.first)
            first->setText(QLatin1String(c.first));
        if (c.confirm)
            confirm->setText(QLatin1String(c.confirm));
        child<QPushButton>(dialog, "BitBtnok")->click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.what;
        // A refused dialog stays open for another try; an accepted one closes.
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.what;
        if (c.messageKey) {
            ASSERT_EQ(script->messages.size(), 1) << c.what;
            EXPECT_EQ(script->messages[0], TLanguage::text(c.messageKey)) << c.what;
            // Guards against a key missing from the language file, where two empty texts would
            // compare equal.
            EXPECT_FALSE(script->messages[0].isEmpty()) << c.what;
            EXPECT_EQ(script->captions[0], QStringLiteral("ZD740")) << c.what;
        } else {
            EXPECT_TRUE(script->messages.isEmpty()) << c.what;
        }
        if (c.accepted && c.mode == 1) {
            // An unticked box means no password, whatever the fields still hold.
            const QByteArray password = dialog.protectTicked() ? dialog.resultPassword() : QByteArray();
            EXPECT_EQ(password, FilePassword::FromTyped(QLatin1String(c.result))) << c.what;
        }
    }
}

TEST(FilePasswordDialog, EnterMovesOnAndNeverAccepts)
{
    MenuTextFolder folder(3);
    TFakeDialogs dialogs(std::make_shared<TFakeDialogs::Script>());
    TFormfileopenpassword dialog(dialogs);
    dialog.setMode(TFormfileopenpassword::SetMode);
    dialog.show();
    // Focus is only reported inside an active window, so the dialog must be active before setFocus
    // and the hasFocus checks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    child<QCheckBox>(dialog, "CheckBox_protect")->click();
    auto* first = child<QLineEdit>(dialog, "Editfirst");
    first->setFocus();
    QTest::keyClicks(first, QStringLiteral("pw"));
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>(dialog, "EditConfirm")->hasFocus());
    // Focus has moved to the confirm field, so the key goes to whatever widget holds it now.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(child<QPushButton>(dialog, "BitBtnok")->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
}

// ---------------------------------------------------------------- password on the main window

// The user at the password dialog: types each text in turn and presses OK,
// until one is taken or the texts run out (then Cancel).
TFilePasswordCommands::DialogRunner typing(QStringList texts, int* asked = nullptr)
{
    // mutable because takeFirst uses up the captured copy of the list: a runner called again goes
    // on with the texts left over. asked counts dialogs shown, not presses of OK. With {"sesame",
    // ""} against "Sesame", both presses are refused, one dialog counts and Rejected comes back.
    return [texts, asked](QDialog& dialog) mutable {
        if (asked)
            ++*asked;
        dialog.show();
        // The runner is only handed password dialogs; the cast relies on that.
        auto* password = static_cast<TFormfileopenpassword*>(&dialog);
        // In set mode the box starts unticked for an unprotected project, and the fields would
        // stay disabled without the tick.
        if (password->mode() == TFormfileopenpassword::SetMode)
            child<QCheckBox>(dialog, "CheckBox_protect")->setChecked(true);
        while (!texts.isEmpty()) {
            const QString text = texts.takeFirst();
            child<QLineEdit>(dialog, "Editfirst")->setText(text);
            // The same text goes into both fields so that set mode's two entries always agree.
            child<QLineEdit>(dialog, "EditConfirm")->setText(text);
            child<QPushButton>(dialog, "BitBtnok")->click();
            if (dialog.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
        }
        dialog.reject();
        return int(QDialog::Rejected);
    };
}

class FilePasswordWindow : public ::testing::Test
{
protected:
    // The fake dialogs share the fixture's script, so answers queued in the script reach the
    // window; a missing command object stops the test at once.
    void SetUp() override
    {
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TFakeDialogs>(script));
        commands = form->findChild<TFilePasswordCommands*>();
        ASSERT_NE(commands, nullptr);
    }

    // Declared first, so the folder and its language exist before the window is built and outlive
    // it, since members are destroyed in reverse order.
    MenuTextFolder folder{3};
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;
    TFilePasswordCommands* commands = nullptr;
};

TEST_F(FilePasswordWindow, AProtectedProjectOpensOnlyWithItsPasswordAndStaysProtected)
{
    ASSERT_TRUE(form->openProject(QStringLiteral(ZD740_DEMO_PROJECT)));
    // Action states are refreshed here, so the check below sees the opened project.
    form->updateNow();
    ASSERT_TRUE(form->action(QStringLiteral("Menu_Protectfile"))->isEnabled());

    // Protecting is a change of the project: marked, one undo step.
    commands->setDialogRunner(typing({QStringLiteral("Sesame")}));
    const int steps = form->undoStack()->count();
    // Cleared so that the flag checked after the trigger can only have been set by protecting.
    form->project()->Modified = false;
    form->action(QStringLiteral("Menu_Protectfile"))->trigger();
    EXPECT_EQ(form->project()->FilePassword, FilePassword::FromTyped(QStringLiteral("Sesame")));
    EXPECT_TRUE(form->project()->Modified);
    EXPECT_EQ(form->undoStack()->count(), steps + 1);
    form->undoStack()->undo();
    EXPECT_TRUE(form->project()->FilePassword.isEmpty());
    form->undoStack()->redo();
    EXPECT_FALSE(form->project()->FilePassword.isEmpty());

    const QString path = folder.path(QStringLiteral("guarded.lzd"));
    // The queued path answers the save dialog that saveProjectAs shows.
    script->saveFiles << path;
    ASSERT_TRUE(form->saveProjectAs());
    // Reads back the password stored in the saved file.
    EXPECT_EQ(ProjectFile::CheckProjectFile(path).password,
              FilePassword::FromTyped(QStringLiteral("Sesame")));
    // The prefix carries the picture library's version as the library says it.
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The fourth byte of the file's prefix, index 3.
    EXPECT_EQ(std::uint8_t(saved.read(4)[3]), 12);
    ASSERT_TRUE(form->closeProject());

    // Wrong twice, then Cancel: nothing opens and nothing is reported.
    int asked = 0;
    commands->setDialogRunner(typing({QStringLiteral("sesame"), QStringLiteral("")}, &asked));
    EXPECT_FALSE(form->openProject(path));
    EXPECT_EQ(form->project(), nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(script->messages.size(), 2); // the two refusals in the dialog, nothing more

    // The recent-files list takes the same way: the right password opens it.
    commands->setDialogRunner(typing({QStringLiteral("Sesame")}, &asked));
    QMenu* recent = form->menu(QStringLiteral("menu_reopenfile"));
    ASSERT_NE(recent, nullptr);
    ASSERT_FALSE(recent->actions().isEmpty());
    // The first entry of the recent-files menu, expected to open with the runner's password.
    recent->actions().first()->trigger();
    ASSERT_NE(form->project(), nullptr);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(form->project()->FilePassword, FilePassword::FromTyped(QStringLiteral("Sesame")));

    // Saved again and opened from the open dialog with the recovery code.
    ASSERT_TRUE(form->saveProject());
    ASSERT_TRUE(form->closeProject());
    // Only the recovery code is typed; the project opened with it must still hold Sesame as its
    // password.
    commands->setDialogRunner(typing({QStringLiteral("5301")}, &asked));
    script->openFiles << path;
    form->action(QStringLiteral("MU_OPEN"))->trigger();
    ASSERT_NE(form->project(), nullptr);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(form->project()->FilePassword, FilePassword::FromTyped(QStringLiteral("Sesame")));

    // Removing the protection: unticked, OK.
    commands->setDialogRunner([](QDialog& dialog) {
        dialog.show();
        child<QCheckBox>(dialog, "CheckBox_protect")->click();
        child<QPushButton>(dialog, "BitBtnok")->click();
        return dialog.result();
    });
    // Called directly rather than through the menu action, with the same dialog runner.
    EXPECT_TRUE(commands->protectFile());
    EXPECT_TRUE(form->project()->FilePassword.isEmpty());
    EXPECT_TRUE(form->project()->Modified);
}

// ---------------------------------------------------------------- menu texts

TEST(MenuTextRules, EachTextNumberHasItsLimits)
{
    struct Case
    {
        int textNo;
        int maxChars;
        bool xEnabled;
        int xMin;
        bool yEnabled;
    };
    // Texts 1002 to 1004 allow 18 characters and keep X fixed at 48; every row shares xMax 183 and
    // yMax 48.
    const Case cases[] = {
        {1001, 24, true, 0, true},    {1002, 18, false, 48, false}, {1003, 18, false, 48, false},
        {1004, 18, false, 48, false}, {1005, 24, true, 0, false},   {1006, 24, true, 0, true},
        {1012, 24, true, 0, true},    {1020, 24, true, 0, true},
    };
    for (const Case& c : cases) {
        const TMenuTextRules r = TMenuTextRules::ForText(c.textNo);
        EXPECT_EQ(r.maxChars, c.maxChars) << c.textNo;
        EXPECT_EQ(r.xEnabled, c.xEnabled) << c.textNo;
        EXPECT_EQ(r.xMin, c.xMin) << c.textNo;
        EXPECT_EQ(r.xMax, 183) << c.textNo;
        EXPECT_EQ(r.yEnabled, c.yEnabled) << c.textNo;
        EXPECT_EQ(r.yMax, 48) << c.textNo;
    }
    // Pixel to dot at 2.25 pixels per dot: (225, 90) gives (100, 40); a pixel past the right edge
    // and one above the top land on dot 191 and dot 0.
    const std::pair<QPoint, QPoint> presses[] = {{{431, 143}, {191, 63}},
                                                 {{2, 0}, {1, 0}},
                                                 {{0, 0}, {0, 0}},
                                                 {{500, -3}, {191, 0}},
                                                 {{225, 90}, {100, 40}}};
    for (const auto& [pixel, dot] : presses)
        EXPECT_EQ(TMenuTextRules::DotAt(pixel), dot) << pixel.x() << "," << pixel.y();
    // Text 1003 at X = 100 fits 92 dots, 207 pixels in the editor.
    EXPECT_EQ(TMenuTextRules::WidthsFor(false, 100).panel, 92);
    EXPECT_EQ(TMenuTextRules::WidthsFor(false, 100).editor, 207);
    EXPECT_EQ(TMenuTextRules::WidthsFor(true, 100).panel, 192);
    EXPECT_EQ(TMenuTextRules::WidthsFor(true, 100).editor, 432);
}

// A small user set: screen 1 with a bitmap and the text 1003 at X = 100.
void writeSmallUserSet()
{
    TProgramObj set;
    set.FindScreen(1)->Description = GbkCodec::fromUnicode(QStringLiteral("Menu"));
    // The bitmap object at the top left, the first object of screen 1.
    set.AddObject(1, 418, 0, 0);
    auto* text = static_cast<TLcdText*>(set.AddObject(1, 413, 100, 24));
    text->SetText("2.Off");
    // The object's size is updated from the new text before the set is saved.
    text->UpdateStaticSize();
    // Ties the object to text number 1003, whose rules allow 18 characters and a fixed X.
    text->SpareInt = 1003;
    // The user set's folder is created before saving into it.
    QDir().mkpath(QFileInfo(TextSetFiles::UserSetPath()).absolutePath());
    ASSERT_TRUE(ProjectFile::save(set, TextSetFiles::UserSetPath(), 3).ok());
}

// Dot to pixel, one pixel into the dot: dot 102 gives int(229.5) + 1 = 230, and dot 2 gives 5.
QPoint pixelOf(int dotX, int dotY)
{
    return {int(dotX * 2.25) + 1, int(dotY * 2.25) + 1};
}

class MenuTexts : public ::testing::Test
{
protected:
    void show(TFormImmanentres& dialog)
    {
        // Language and lib folder are set before show, so the dialog is shown with both in place.
        dialog.setLanguage(3);
        dialog.setLibFolder(folder.path(QStringLiteral("lib")));
        dialog.show();
    }

    MenuTextFolder folder{3};
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    // Declared after script, so the member initialiser hands it an already built pointer.
    TFakeDialogs dialogs{script};
};

TEST_F(MenuTexts, TheTextDialogKeepsEachTextWhereThePanelShowsIt)
{
    writeSmallUserSet();
    TFormImmanentres dialog(dialogs);
    show(dialog);
    ASSERT_NE(dialog.project(), nullptr);
    dialog.selectScreen(1);
    EXPECT_EQ(dialog.hint()->toPlainText(), QStringLiteral(" [0][1]"));

    // A bitmap is selected by a press, but double-clicking it opens nothing.
    int opened = 0;
    QString shown;
    // Captures by reference, so the count and the shown text can be checked after each
    // double-click.
    dialog.setTextDialogRunner([&](TFormptyimmtext& text) {
        ++opened;
        EXPECT_FALSE(text.xField()->isEnabled());
        EXPECT_FALSE(text.yField()->isEnabled());
        EXPECT_EQ(text.textField()->maxLength(), 18);
        // Typed text is cut to the 92 dots from X = 100 to the right edge.
        text.textField()->setText(QStringLiteral("2.Password off now"));
        shown = text.text();
        return int(QDialog::Accepted);
    });
    // Dot (2, 2) lies on the bitmap at the top left of screen 1.
    QTest::mouseDClick(dialog.picture(), Qt::LeftButton, {}, pixelOf(2, 2));
    EXPECT_TRUE(dialog.project()->FindScreen(1)->Objects[0]->Selected);
    EXPECT_EQ(opened, 0);

    // Dot (102, 26) lies inside the text placed at (100, 24).
    QTest::mouseDClick(dialog.picture(), Qt::LeftButton, {}, pixelOf(102, 26));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(shown, QStringLiteral("2.Password ")); // 11 characters of 8 dots fit, 12 do not
    auto* text = static_cast<TLcdText*>(dialog.project()->FindScreen(1)->Objects[1].get());
    EXPECT_EQ(text->Text, QByteArray("2.Password "));
    EXPECT_FALSE(text->Selected);

    // An empty text is refused and the object keeps what it had.
    dialog.setTextDialogRunner([](TFormptyimmtext& t) {
        t.textField()->setText(QStringLiteral("   "));
        return int(QDialog::Accepted);
    });
    // Selects the text with a press, then opens the text dialog without a double-click.
    dialog.pressAt(pixelOf(102, 26));
    dialog.editText();
    // The refusal is expected in this fixed wording, though the folder's language is 3.
    EXPECT_EQ(script->messages.value(0), QStringLiteral("不能为空"));
    EXPECT_EQ(text->Text, QByteArray("2.Password "));
}

TEST_F(MenuTexts, DefaultSaveAndTheBoxFollowTheirRules)
{
    writeSmallUserSet();
    // Written as 0 first, so the box starts unticked and each click below can be checked against a
    // known value.
    WriteConfigInt(QStringLiteral("USERMENU"), QStringLiteral("USER"), 0);
    TFormImmanentres dialog(dialogs);
    show(dialog);
    // The small user set has one screen, so one child under the top item.
    ASSERT_EQ(dialog.tree()->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(dialog.tree()->topLevelItem(0)->text(0), TLanguage::text(353));

    // The box counts at once.
    dialog.userMenuBox()->click();
    EXPECT_EQ(folder.userMenu(), 1);
    dialog.userMenuBox()->click();
    EXPECT_EQ(folder.userMenu(), 0);

    // "default" loads the language's set; nothing is written until Save.
    const QByteArray before = folder.read(QStringLiteral("lib/defaultimm.dat"));
    child<QPushButton>(dialog, "Buttdefault")->click();
    // The language's set has seven screens, against the one of the small set.
    EXPECT_EQ(dialog.tree()->topLevelItem(0)->childCount(), 7);
    EXPECT_EQ(folder.read(QStringLiteral("lib/defaultimm.dat")), before);

    // A save that cannot write leaves the option as it was.
    dialog.userMenuBox()->setChecked(true);
    // Putting a non-empty folder where the file goes makes the save fail to write; the option must
    // stay 0 though the box is ticked.
    QFile::remove(folder.path(QStringLiteral("lib/defaultimm.dat")));
    QDir().mkpath(folder.path(QStringLiteral("lib/defaultimm.dat/blocked")));
    EXPECT_FALSE(dialog.save());
    EXPECT_EQ(folder.userMenu(), 0);
    // With the obstacle gone the same save succeeds, and only then does the option become 1.
    QDir(folder.path(QStringLiteral("lib/defaultimm.dat"))).removeRecursively();
    EXPECT_TRUE(dialog.save());
    EXPECT_EQ(folder.userMenu(), 1);
    const auto saved = ProjectFile::open(TextSetFiles::UserSetPath());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.project->ScreenCount(), 7);
    EXPECT_EQ(std::uint8_t(saved.prefix[3]), 12); // the picture library's 1.2, not 120
}

TEST_F(MenuTexts, AMissingOrDamagedSetFile)
{
    writeSmallUserSet();
    TFormImmanentres dialog(dialogs);
    // The language's set is missing: said with its path, the tree stays.
    dialog.setLanguage(5);
    dialog.setLibFolder(folder.path(QStringLiteral("lib")));
    dialog.show();
    child<QPushButton>(dialog, "Buttdefault")->click();
    ASSERT_EQ(script->messages.size(), 1);
    EXPECT_EQ(script->messages[0],
              QStringLiteral("not found the file :") + folder.path(QStringLiteral("lib/Imm_menu5.dat")));
    EXPECT_EQ(dialog.tree()->topLevelItem(0)->childCount(), 1);
    EXPECT_TRUE(dialog.saveButton()->isEnabled());

    // A damaged set: no project, an empty tree, nothing to save.
    QByteArray damaged = folder.read(QStringLiteral("lib/defaultimm.dat"));
    // Cutting the last 30 bytes makes the file unreadable as a project.
    damaged.truncate(damaged.size() - 30);
    folder.write(QStringLiteral("lib/defaultimm.dat"), damaged);
    dialog.loadSet(true);
    EXPECT_EQ(dialog.project(), nullptr);
    EXPECT_EQ(dialog.tree()->topLevelItem(0)->childCount(), 0);
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    // With no project the save is refused, and the damaged file is left byte for byte as it was.
    EXPECT_FALSE(dialog.save());
    EXPECT_EQ(folder.read(QStringLiteral("lib/defaultimm.dat")), damaged);
}

TEST_F(MenuTexts, AnEditedTextIsSavedAndTheNextDownloadCarriesIt)
{
    TFormmatinLCDNEW form;
    form.setDialogs(std::make_unique<TFakeDialogs>(script));
    auto* commands = form.findChild<TMenuTextCommands*>();
    ASSERT_NE(commands, nullptr);
    // No user set exists yet, so the dialog must build one from the English set.
    ASSERT_FALSE(QFile::exists(TextSetFiles::UserSetPath()));
    commands->setDialogRunner([](QDialog& d) {
        auto& dialog = static_cast<TFormImmanentres&>(d);
        dialog.show();
        // The user's set starts as the English set: the password prompt.
        EXPECT_EQ(dialog.tree()->topLevelItem(0)->childCount(), 7);
        dialog.selectScreen(3);
        // Held before the edit; only its X and Y are read, to aim the double-click.
        const TLCDBlockObj& prompt = *dialog.project()->FindScreen(3)->Objects[0];
        dialog.setTextDialogRunner([](TFormptyimmtext& text) {
            // Text 1005 allows X to change but not Y, as in the rules table above.
            EXPECT_EQ(text.textNo(), 1005);
            EXPECT_EQ(text.text(), QStringLiteral("Enter password"));
            EXPECT_TRUE(text.xField()->isEnabled());
            EXPECT_FALSE(text.yField()->isEnabled());
            text.textField()->setText(QStringLiteral("Code, please"));
            return int(QDialog::Accepted);
        });
        QTest::mouseDClick(dialog.picture(), Qt::LeftButton, {}, pixelOf(prompt.X + 2, prompt.Y + 2));
        dialog.userMenuBox()->setChecked(true);
        // Saving happens inside the dialog; returning Rejected afterwards shows that closing with
        // Cancel does not undo the file or the option written by Save.
        child<QPushButton>(dialog, "ButtSave")->click();
        return int(QDialog::Rejected);
    });
    form.action(QStringLiteral("MENU_Immanentresource"))->trigger();
    ASSERT_EQ(folder.userMenu(), 1);
    // Read as the download reads it: in the language the texts are drawn for.
    TObjectContext english;
    english.language = 3;
    const auto saved = ProjectFile::open(TextSetFiles::UserSetPath(), english);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(static_cast<const TLcdText&>(*saved.project->FindScreen(3)->Objects[0]).Text,
              QByteArray("Code, please"));
    const TTextResourceImage expected = BuildTextResourceImage(*saved.project);
    ASSERT_TRUE(expected.ok());
    const auto language = ProjectFile::open(folder.path(QStringLiteral("lib/Imm_menu3.dat")), english);
    ASSERT_TRUE(language.ok());
    // The user's image must differ from the language set's image, or the check of panel memory
    // below could not tell the two apart.
    ASSERT_NE(BuildTextResourceImage(*language.project).bytes, expected.bytes);

    // The download sends the user's set at 0xF200.
    EmulatedPanel panel;
    ASSERT_TRUE(panel.start({"--language", "3"}));
    TDownloadRequest request;
    request.device = panel.device();
    request.settings.language = 3;
    request.settings.systemPolicy = TSystemPolicy::Never;
    // The option is read from the configuration, as the window would fill the request.
    ReadConfigInt(QStringLiteral("USERMENU"), QStringLiteral("USER"), request.settings.userMenu);
    TDownloadController controller(*saved.project, request);
    bool ended = false, success = false;
    QString message;
    QObject::connect(&controller, &TDownloadController::finished,
                     [&](bool ok, const QString&, const QString& m) {
                         ended = true;
                         success = ok;
                         message = m;
                     });
    controller.start();
    // Waits up to EmulatedPanel::Wait for the finished signal; the download's message is printed
    // if it failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, EmulatedPanel::Wait));
    ASSERT_TRUE(success) << message.toStdString();
    // The panel is stopped before its memory is read.
    ASSERT_TRUE(panel.stop());
    const QByteArray memory = panel.memory();
    EXPECT_EQ(memory.mid(0xF200, expected.bytes.size()), expected.bytes);
    EXPECT_EQ(std::uint8_t(memory[0x0802]), 250); // the image names the user's set
}

// ---------------------------------------------------------------- screenshots

void saveScreenshots(int language, const char* suffix)
{
    MenuTextFolder folder(language);
    TFakeDialogs dialogs(std::make_shared<TFakeDialogs::Script>());
    // Creates a user set in lib, so the menu dialog has a set to show with the user option on.
    TMenuTextCommands::prepareUserSet(folder.path(QStringLiteral("lib")), language);

    TFormfileopenpassword password(dialogs);
    password.setMode(TFormfileopenpassword::SetMode);
    // A stored password makes the set-mode dialog open with the box ticked and both fields filled.
    password.setStoredPassword(FilePassword::FromTyped(QStringLiteral("abc")));
    TFormImmanentres menu(dialogs);
    menu.setLanguage(language);
    menu.setLibFolder(folder.path(QStringLiteral("lib")));
    menu.setUserMenu(true);
    TFormptyimmtext text;
    text.setLanguage(language);
    text.setTextNo(1002);
    // Text 1002's default text, at X = 48, the only X its rules allow.
    text.setValues(48, 8, false, false, TMenuTextRules::DefaultText(1002));

    const std::pair<QDialog*, const char*> shots[] = {
        {&password, "file-password"}, {&menu, "menu-texts"}, {&text, "menu-text-property"}};
    for (const auto& [dialog, name] : shots) {
        dialog->show();
        // Waits until the window is exposed, so the grab holds the painted dialog.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        if (dialog == &menu) {
            menu.selectScreen(2);
            // Selects screen 2 and presses a text there after show, so the picture shows a
            // selection.
            menu.pressAt(pixelOf(50, 26));
        }
        EXPECT_TRUE(dialog->grab().save(ArtefactPath(QStringLiteral("%1-%2.png").arg(name, suffix))));
        // Hidden so the next dialog is grabbed with none of the others shown.
        dialog->hide();
    }
}

} // namespace

TEST(MenuTextAndPasswordDialogs, ScreenshotsForPeople)
{
    // Language 1 gives the pictures named zh, language 3 those named en.
    saveScreenshots(1, "zh");
    saveScreenshots(3, "en");
}
