// The main window end to end: start-up with and without options and language
// files, the language switch, opening, closing and saving projects through
// scripted dialogs, the screen list and canvas, and the view commands.

#include "Artefacts.h"
#include "ConfigFile.h"
#include "Devroll.h"
#include "GbkCodec.h"
#include "IniFile.h"
#include "LanguageKeys.h"
#include "MainCommands.h"
#include "ProjectFile.h"
#include "ShellTestFolder.h"
#include "SystemProgram.h"
#include "TCanvasView.h"
#include "TFakeDialogs.h"
#include "TFormabout.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"
#include "TMainStatusBar.h"
#include "TProgramObj.h"
#include "TRecentFiles.h"
#include "Version.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Path from the build. The tests below rely on it holding 3 screens, the first numbered 1 and
// named 主画面.
const QString DemoProject = QStringLiteral(ZD740_DEMO_PROJECT);

// `script` is declared before `form`, so it exists when the constructor hands it to TFakeDialogs.
// The test and the fake share it: answers are queued before a command runs, and the messages,
// questions and dialogs it records are read afterwards.
struct Window
{
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;

    Window()
    {
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TFakeDialogs>(script));
    }
    // Lets a test write `w->action(...)` as if Window were the form itself.
    TFormmatinLCDNEW* operator->() const { return form.get(); }
    void trigger(const char* name) const { form->action(QString::fromLatin1(name))->trigger(); }
};

// Pixels that are neither black nor a white grid point's colour... any lit
// pixel away from the grid rows and columns.
int litPixels(const QImage& picture)
{
    // The grid points sit every 18 pixels and are 2 pixels wide. `x % 18 > 1` and `y % 18 > 1`
    // skip them: (19,19) is skipped, (20,20) is counted if it is not black.
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (QColor(picture.pixel(x, y)) != Qt::black && x % 18 > 1 && y % 18 > 1)
                ++lit;
    return lit;
}

QString projectWithPlc(const ShellTestFolder& folder, int plcCode)
{
    TProgramObj project;
    project.SetPlcCode(plcCode);
    const QString path = folder.path(QStringLiteral("plc%1.lzd").arg(plcCode));
    // EXPECT is used, not ASSERT, because gtest's ASSERT macros only work in functions that return
    // void.
    EXPECT_TRUE(ProjectFile::save(project, path, 1).ok());
    return path;
}

// Every caption the language sets: actions with a caption key and menus.
QStringList captions(const TFormmatinLCDNEW& form)
{
    // Texts come out in MainCommands order and then language order, so two calls on one form can
    // be compared entry by entry. Specs without a name or a caption key are skipped.
    QStringList texts;
    for (const TCommandSpec& spec : MainCommands::all()) {
        if (!spec.name || !spec.captionKey)
            continue;
        const QString name = QString::fromLatin1(spec.name);
        texts << (spec.kind == TCommandKind::Menu ? form.menu(name)->title() : form.action(name)->text());
    }
    // Entries with a number of 0 or less have no menu action and are left out.
    for (const TLanguageEntry& entry : MainCommands::languages())
        if (entry.number > 0)
            texts << form.action(QString::fromLatin1(entry.name))->text();
    return texts;
}

// A real change: typing at the end of the screen panel's description, one
// undo step as the user makes it.
void typeDescription(const Window& w, const char* text)
{
    auto* field = w->findChild<QLineEdit*>(QStringLiteral("pty_pagedescription"));
    ASSERT_NE(field, nullptr);
    // Moves the cursor to the end without selecting, so the typed text is appended. For example,
    // "+1" turns 主画面 into 主画面+1.
    field->end(false);
    QTest::keyClicks(field, QString::fromLatin1(text));
}

void saveScreenshot(QWidget& window, const QString& name)
{
    // The window is shown and its exposure awaited so that `grab` renders the laid-out widget.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(ArtefactPath(name)));
}

} // namespace

// ---------------------------------------------------------------- start-up and languages

TEST(MainWindowStart, WithoutConfigOrLanguageFilesItShowsTheBuiltInCaptions)
{
    ShellTestFolder folder;
    Window w;
    // With no language file, the captions are the built-in English ones and the language number is
    // 0.
    EXPECT_EQ(w->windowTitle(), "ZD740");
    EXPECT_EQ(TLanguage::number(), 0);
    EXPECT_EQ(w->menu("MU_FILE")->title(), "File(&F)");
    EXPECT_EQ(w->action("MU_OPEN")->text(), "Open project(&O)");
    EXPECT_EQ(w->action("Menu_LangID2")->text(), "ENGLISH");
    EXPECT_TRUE(w->mainStatusBar()->languageName().isEmpty());
    // The first write creates config.ini.
    EXPECT_TRUE(QFileInfo::exists(folder.path("config.ini")));
    int id = 0;
    // The default language ID is written while the window starts, and that write creates
    // config.ini.
    ASSERT_TRUE(ReadConfigInt("Option", "SystemDefaultLangID", id));
    EXPECT_GT(id, 0);
}

TEST(MainWindowStart, WithoutConfigTheTemplateBecomesLanguageZero)
{
    ShellTestFolder folder({"defaultenglist.dat"});
    Window w;
    // The template is copied byte for byte to Lang000.dat when there is no config.
    EXPECT_EQ(folder.read("lang/Lang000.dat"), folder.read("lang/defaultenglist.dat"));
    EXPECT_EQ(w->menu("MU_FILE")->title(), "&File");
    EXPECT_EQ(w->action("MU_SAVE")->toolTip(), "Save project");
    EXPECT_EQ(w->action("MU_SAVE")->statusTip(), "Save the current project");
}

TEST(MainWindowStart, ChineseFromTheOptionsFile)
{
    ShellTestFolder folder({"Lang001.dat", "Lang003.dat", "defaultenglist.dat"});
    folder.setLanguage(1);
    Window w;
    EXPECT_EQ(w->menu("MU_FILE")->title(), "文件(&F)");
    EXPECT_EQ(w->action("MU_OPEN")->toolTip(), "打开工程");
    EXPECT_EQ(w->action("MU_OPEN")->statusTip(), "打开现有工程文档");
    // Menu actions are numbered one below the language: Menu_LangID0 is language 1, Menu_LangID1
    // is Lang002.dat, and Menu_LangID2 is language 3.
    EXPECT_TRUE(w->action("Menu_LangID0")->isChecked());
    EXPECT_EQ(w->mainStatusBar()->languageName(), "简体中文");
    // The leading space belongs to the header text itself.
    EXPECT_EQ(w->screenList()->horizontalHeaderItem(0)->text(), " 序号");
    // Chinese captions need a font that has the characters.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), TLanguage::interfaceFontFor(1));
    EXPECT_TRUE(TLanguage::interfaceFontFor(1).contains("WenQuanYi"));
}

TEST(MainWindowLanguage, SwitchingChangesEveryCaptionAndIsRemembered)
{
    ShellTestFolder folder({"Lang001.dat", "Lang003.dat", "defaultenglist.dat"});
    folder.setLanguage(1);
    Window w;
    const QStringList chinese = captions(*w.form);
    QStringList tips;
    // Tooltips are taken in `commandActions` order, so they can be compared index by index after
    // the switch.
    for (QAction* a : w->commandActions())
        tips << a->toolTip();

    w.trigger("Menu_LangID2");

    const QStringList english = captions(*w.form);
    ASSERT_EQ(chinese.size(), english.size());
    for (int i = 0; i < chinese.size(); ++i)
        EXPECT_NE(chinese[i], english[i]) << english[i].toStdString();
    int changedTips = 0;
    const QList<QAction*> actions = w->commandActions();
    for (int i = 0; i < actions.size(); ++i)
        changedTips += actions[i]->toolTip() != tips[i];
    // Only a count is required, not that every tooltip changes.
    EXPECT_GT(changedTips, 60);
    EXPECT_EQ(w->menu("MU_FILE")->title(), "&File");
    EXPECT_TRUE(w->action("Menu_LangID2")->isChecked());
    EXPECT_FALSE(w->action("Menu_LangID0")->isChecked());
    EXPECT_EQ(w->mainStatusBar()->languageName(), "English");
    // Choosing Menu_LangID2 stores 3 as LANGUAGE/INDEX.
    EXPECT_EQ(IniFile(folder.path("config.ini")).readInt("LANGUAGE", "INDEX", 0), 3);
}

TEST(MainWindowLanguage, AMissingLanguageFileIsMadeFromTheTemplate)
{
    ShellTestFolder folder({"Lang001.dat", "defaultenglist.dat"});
    folder.setLanguage(1);
    Window w;
    // The file is checked to be absent first, so the equality below proves it was made from the
    // template.
    ASSERT_FALSE(QFileInfo::exists(folder.path("lang/Lang002.dat")));
    w.trigger("Menu_LangID1");
    EXPECT_EQ(folder.read("lang/Lang002.dat"), folder.read("lang/defaultenglist.dat"));
    EXPECT_EQ(w->menu("MU_FILE")->title(), "&File");
}

TEST(MainWindowLanguage, ChoosingTheTickedLanguageDoesNothing)
{
    ShellTestFolder folder({"Lang001.dat"});
    folder.setLanguage(1);
    Window w;
    // With config.ini deleted, its absence afterwards shows that re-choosing the ticked language
    // wrote nothing.
    QFile::remove(folder.path("config.ini"));
    w.trigger("Menu_LangID0");
    EXPECT_FALSE(QFileInfo::exists(folder.path("config.ini")));
    EXPECT_TRUE(w->action("Menu_LangID0")->isChecked());
}

TEST(MainWindowLanguage, AMissingKeyTakesItsDefault)
{
    ShellTestFolder folder;
    // The file holds only CAPTIONM7, so the tooltip falls back to its built-in Chinese default.
    folder.write("lang/Lang005.dat", "[CAPTION]\r\nCAPTIONM7=Projekt oeffnen\r\n");
    folder.setLanguage(5);
    Window w;
    EXPECT_EQ(w->action("MU_OPEN")->text(), "Projekt oeffnen");
    EXPECT_EQ(w->action("MU_OPEN")->toolTip(), "打开工程");
    // A language name the file lacks is an empty entry.
    EXPECT_TRUE(w->action("Menu_LangID4")->text().isEmpty());
}

// ---------------------------------------------------------------- projects

TEST(MainWindowProject, OpeningTheDemoShowsItsFirstScreen)
{
    ShellTestFolder folder({"Lang001.dat"});
    folder.setLanguage(1);
    Window w;
    EXPECT_TRUE(w->menu("MU_Language")->menuAction()->isVisible());

    ASSERT_TRUE(w->openProject(DemoProject));

    // "[*]" is Qt's place for the window-modified mark.
    EXPECT_EQ(w->windowTitle(), "ZD740- " + DemoProject + "[*]");
    ASSERT_EQ(w->screenList()->rowCount(), 3);
    EXPECT_EQ(w->screenList()->item(0, 0)->text(), "1");
    EXPECT_EQ(w->screenList()->item(0, 1)->text(), "主画面");
    EXPECT_EQ(w->screenList()->selectedItems().first()->row(), 0);
    EXPECT_EQ(w->currentScreenNo(), 1);
    // More than 100 lit pixels off the grid means the screen's objects were drawn. After closing,
    // the count is 0.
    EXPECT_GT(litPixels(w->canvas()->picture()), 100);
    // The language may change with a project open.
    EXPECT_TRUE(w->menu("MU_Language")->menuAction()->isVisible());
    // Status panel 1 shows the PLC model, panel 3 starts with "Block[".
    EXPECT_TRUE(w->mainStatusBar()->panelText(1).startsWith("三菱 FX ver1.00"))
        << w->mainStatusBar()->panelText(1).toStdString();
    EXPECT_TRUE(w->mainStatusBar()->panelText(3).startsWith("Block["));
    EXPECT_TRUE(w->action("MU_SAVE")->isEnabled());
    EXPECT_FALSE(w->project()->Modified);
    EXPECT_FALSE(w->isWindowModified());
    // The reopen entry keeps the raw path in its data, not in its caption.
    EXPECT_TRUE(w->action("menu_reopen_sub1")->isVisible());
    EXPECT_EQ(w->action("menu_reopen_sub1")->data().toString(), DemoProject);

    ASSERT_TRUE(w->closeProject());
    EXPECT_EQ(w->windowTitle(), "ZD740");
    EXPECT_EQ(w->screenList()->rowCount(), 0);
    EXPECT_EQ(litPixels(w->canvas()->picture()), 0);
    EXPECT_TRUE(w->menu("MU_Language")->menuAction()->isVisible());
    EXPECT_FALSE(w->action("MU_SAVE")->isEnabled());
}

TEST(MainWindowProject, SelectingARowShowsThatScreen)
{
    ShellTestFolder folder({"Lang001.dat"});
    Window w;
    ASSERT_TRUE(w->openProject(DemoProject));
    const QImage first = w->canvas()->picture();

    w->screenList()->selectRow(1);

    EXPECT_EQ(w->currentScreenNo(), w->project()->Screens[1]->ScreenNo);
    EXPECT_NE(w->canvas()->picture(), first);
    EXPECT_EQ(w->propertyEditorType(), TFormmatinLCDNEW::ScreenEditor);
    EXPECT_FALSE(w->project()->Modified);
}

TEST(MainWindowProject, AFileThatCannotBeOpenedLeavesTheWindowAsItWas)
{
    ShellTestFolder folder({"Lang001.dat"});
    folder.setLanguage(1);
    Window w;
    ASSERT_TRUE(w->openProject(DemoProject));
    // Forty 'x' bytes are not a project. Each failed open below adds one message, and the second
    // names the missing file.
    folder.write("broken.lzd", QByteArray(40, 'x'));
    TProgramObj* before = w->project();

    EXPECT_FALSE(w->openProject(folder.path("broken.lzd")));
    EXPECT_FALSE(w->openProject(folder.path("missing.lzd")));

    ASSERT_EQ(w.script->messages.size(), 2);
    EXPECT_TRUE(w.script->messages[1].contains("missing.lzd"));
    // The same pointer shows the open project was not replaced.
    EXPECT_EQ(w->project(), before);
    EXPECT_EQ(w->screenList()->rowCount(), 3);
    EXPECT_EQ(w->windowTitle(), "ZD740- " + DemoProject + "[*]");
}

TEST(MainWindowProject, AProjectFromANewerProgramIsRefusedWithItsVersion)
{
    ShellTestFolder folder({"Lang001.dat"});
    folder.setLanguage(1);
    Window w;
    QFile demo(DemoProject);
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    QByteArray bytes = demo.readAll();
    // The reopened prefix below starts 2, 44. Setting byte 1 to 45 makes the file claim version
    // 2.45, which is why the message shows " 2.45.*.* ".
    bytes[1] = 45;
    folder.write("newer.lzd", bytes);

    EXPECT_FALSE(w->openProject(folder.path("newer.lzd")));
    ASSERT_EQ(w.script->messages.size(), 1);
    EXPECT_TRUE(w.script->messages[0].contains(" 2.45.*.* ")) << w.script->messages[0].toStdString();
    EXPECT_EQ(w.script->captions[0], TLanguage::text(391));
    // Nothing was open before, and the refused file leaves it so.
    EXPECT_EQ(w->project(), nullptr);
}

TEST(MainWindowProject, TheCloseQuestionGuardsUnsavedWork)
{
    ShellTestFolder folder({"Lang001.dat"});
    folder.setLanguage(1);
    Window w;
    const QString path = folder.path("demo.lzd");
    QFile::copy(DemoProject, path);
    ASSERT_TRUE(w->openProject(path));
    const QByteArray original = folder.read("demo.lzd");

    // Cancel keeps everything.
    typeDescription(w, "x");
    ASSERT_TRUE(w->project()->Modified);
    w.script->yesNoCancel = {IShellDialogs::Answer::Cancel};
    EXPECT_FALSE(w->closeProject());
    EXPECT_NE(w->project(), nullptr);
    EXPECT_EQ(w.script->questions.last(), "是否要保存当前文档？");

    // Yes saves in place, without a dialog, and closes.
    w->project()->Screens[0]->Description = GbkCodec::fromUnicode("改过的");
    // FileName is set, so Yes saves in place and no save dialog is requested (`savePresets` stays
    // empty).
    w.script->yesNoCancel = {IShellDialogs::Answer::Yes};
    EXPECT_TRUE(w->closeProject());
    EXPECT_EQ(w->project(), nullptr);
    EXPECT_TRUE(w.script->savePresets.isEmpty());
    EXPECT_NE(folder.read("demo.lzd"), original);
    auto reopened = ProjectFile::open(path);
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ(GbkCodec::toUnicode(reopened.project->Screens[0]->Description), "改过的");
    // The saved prefix carries version 2.44, and byte 4 carries the current language, 1.
    EXPECT_EQ(reopened.prefix.at(0), 2);
    EXPECT_EQ(reopened.prefix.at(1), 44);
    EXPECT_EQ(reopened.prefix.at(4), 1); // the language number

    // No closes without saving.
    ASSERT_TRUE(w->openProject(path));
    typeDescription(w, "y");
    // Taken before answering No, so an unchanged file proves nothing was written.
    const QByteArray saved = folder.read("demo.lzd");
    w.script->yesNoCancel = {IShellDialogs::Answer::No};
    EXPECT_TRUE(w->closeProject());
    EXPECT_EQ(folder.read("demo.lzd"), saved);
}

TEST(MainWindowProject, AnUnsavableProjectIsNotDroppedOnYes)
{
    ShellTestFolder folder({"Lang001.dat"});
    Window w;
    const QString path = folder.path("demo.lzd");
    QFile::copy(DemoProject, path);
    ASSERT_TRUE(w->openProject(path));
    typeDescription(w, "z");
    // The file's place is taken by a folder: the save cannot write.
    QFile::remove(path);
    // A directory at the file's path makes the write fail. Yes then reports one message and keeps
    // the project modified.
    QDir().mkpath(path);

    w.script->yesNoCancel = {IShellDialogs::Answer::Yes};
    EXPECT_FALSE(w->closeProject());
    EXPECT_NE(w->project(), nullptr);
    EXPECT_TRUE(w->project()->Modified);
    EXPECT_EQ(w.script->messages.size(), 1);

    // A cancelled save dialog keeps it too.
    w->project()->FileName.clear();
    w.script->yesNoCancel = {IShellDialogs::Answer::Yes};
    EXPECT_FALSE(w->closeProject());
    EXPECT_EQ(w.script->savePresets.size(), 1);
    EXPECT_NE(w->project(), nullptr);
}

TEST(MainWindowProject, SaveAsWritesAnLzdFileAndLogsIt)
{
    ShellTestFolder folder({"Lang003.dat"});
    folder.setLanguage(3);
    Window w;
    ASSERT_TRUE(w->openProject(DemoProject));
    const QString typed = folder.path("copy.txt");
    const QString written = folder.path("copy.lzd");

    // The typed ".txt" name is written as ".lzd" instead, and nothing is created under the typed
    // name.
    w.script->saveFiles = {typed};
    w.trigger("MU_SAVEAS");
    ASSERT_TRUE(QFileInfo::exists(written));
    EXPECT_FALSE(QFileInfo::exists(typed));
    EXPECT_EQ(w->windowTitle(), "ZD740- " + written + "[*]");
    EXPECT_EQ(w->action("menu_reopen_sub1")->data().toString(), written);
    EXPECT_TRUE(ProjectFile::open(written).ok());

    // An existing file is replaced only on Yes.
    const QByteArray before = folder.read("copy.lzd");
    typeDescription(w, "changed");
    w.script->saveFiles = {written};
    // Answering No to the overwrite question leaves the file's bytes as they were and the project
    // modified.
    w.script->yesNo = {false};
    w.trigger("MU_SAVEAS");
    EXPECT_EQ(folder.read("copy.lzd"), before);
    EXPECT_TRUE(w.script->questions.last().contains(written));
    EXPECT_TRUE(w->project()->Modified);
}

TEST(MainWindowProject, ARecentFileOpensFromTheMenuByItsPath)
{
    ShellTestFolder folder({"Lang001.dat"});
    folder.setLanguage(1);
    // An ampersand in the path must not be taken for the menu's mnemonic.
    const QString awkward = folder.path("R&D plant/demo.lzd");
    const QString plain = folder.path("demo.lzd");
    QDir().mkpath(QFileInfo(awkward).absolutePath());
    ASSERT_TRUE(QFile::copy(DemoProject, awkward));
    ASSERT_TRUE(QFile::copy(DemoProject, plain));
    // Appended last means newest, so `plain` is entry 1 and `awkward` is entry 2 when the window
    // builds the menu.
    TRecentFiles::Append(awkward);
    TRecentFiles::Append(plain);

    Window w; // fills the menu from the log, newest first
    QAction* second = w->action("menu_reopen_sub2");
    ASSERT_TRUE(second->isVisible());
    // Numbered from 1, the number being the entry's mnemonic.
    EXPECT_EQ(w->action("menu_reopen_sub1")->text(), "&1 " + plain);
    EXPECT_EQ(second->text(), "&2 " + folder.path("R&&D plant/demo.lzd"));
    w.trigger("menu_reopen_sub2");
    ASSERT_NE(w->project(), nullptr);
    EXPECT_EQ(w->project()->FilePath, awkward);
    EXPECT_EQ(w->windowTitle(), "ZD740- " + awkward + "[*]");
    EXPECT_EQ(w->screenList()->rowCount(), 3);
    EXPECT_TRUE(w.script->messages.isEmpty()) << w.script->messages.join('\n').toStdString();
    // Opened, it moves to the top of the menu.
    EXPECT_EQ(w->action("menu_reopen_sub1")->data().toString(), awkward);
    EXPECT_EQ(w->action("menu_reopen_sub2")->data().toString(), plain);
}

TEST(MainWindowProject, ExitAsksTheCloseQuestion)
{
    ShellTestFolder folder({"Lang001.dat"});
    Window w;
    // Shown first, so `isVisible` can show whether Exit closed the window.
    w->show();
    ASSERT_TRUE(w->openProject(DemoProject));
    typeDescription(w, "x");

    w.script->yesNoCancel = {IShellDialogs::Answer::Cancel};
    w.trigger("MU_Exit");
    EXPECT_TRUE(w->isVisible());
    // The Cancel case asked exactly one question, and the window stayed open.
    EXPECT_EQ(w.script->questions.size(), 1);

    w.script->yesNoCancel = {IShellDialogs::Answer::No};
    w.trigger("MU_Exit");
    EXPECT_FALSE(w->isVisible());
}

TEST(MainWindowProject, ShowingPropertiesDoesNotModifyButAChangeDoes)
{
    ShellTestFolder folder({"Lang001.dat"});
    folder.setLanguage(1);
    Window w;
    ASSERT_TRUE(w->openProject(DemoProject));
    EXPECT_TRUE(w->propertyText().startsWith("画面 1")) << w->propertyText().toStdString();

    // The first object is selected directly, and the editor for type code 413 is opened. Neither
    // step counts as a change.
    w->project()->Screens[0]->Objects[0]->Selected = true;
    w->showPropertyEditor(413);
    EXPECT_FALSE(w->project()->Modified);
    // Position [40,0] and size 88 x 16 are in dots.
    EXPECT_EQ(w->propertyText(), "静态文本  [40,0]  88 x 16");

    w->showPropertyEditor(TFormmatinLCDNEW::ScreenEditor);
    EXPECT_FALSE(w->project()->Modified);
    typeDescription(w, "+1");
    EXPECT_TRUE(w->project()->Modified);
    EXPECT_EQ(w->screenList()->item(0, 1)->text(), "主画面+1");
}

TEST(MainWindowProject, TheTimeToolOnlyForPlcCode28)
{
    ShellTestFolder folder({"Lang001.dat"});
    Window w;
    // The time tool is enabled only for PLC code 28. The lamp tool is enabled for both projects.
    ASSERT_TRUE(w->openProject(projectWithPlc(folder, 28)));
    EXPECT_TRUE(w->enableState().enabled("MU_Timetype"));
    EXPECT_TRUE(w->enableState().enabled("MU_light"));
    ASSERT_TRUE(w->openProject(DemoProject));
    EXPECT_FALSE(w->enableState().enabled("MU_Timetype"));
    EXPECT_TRUE(w->enableState().enabled("MU_light"));
    // Run as PLC shows only for the free-protocol model.
    EXPECT_FALSE(w->action("BtRunAsPlc")->isVisible());
    ASSERT_TRUE(w->openProject(projectWithPlc(folder, 19)));
    // Run as PLC becomes visible for code 19.
    EXPECT_TRUE(w->action("BtRunAsPlc")->isVisible());
}

// ---------------------------------------------------------------- commands and views

TEST(MainWindowCommands, CommandsOfLaterVersionsAreDisabledAndSaySo)
{
    ShellTestFolder folder({"Lang003.dat"});
    folder.setLanguage(3);
    Window w;
    ASSERT_TRUE(w->openProject(DemoProject));
    for (const TCommandSpec& spec : MainCommands::all()) {
        // Only plain commands flagged Later are checked. Menus and other kinds are skipped.
        if (spec.kind != TCommandKind::Command || !spec.has(CommandFlag::Later))
            continue;
        QAction* a = w->action(QString::fromLatin1(spec.name));
        EXPECT_FALSE(a->isEnabled()) << spec.name;
        EXPECT_TRUE(a->toolTip().contains("not available yet")) << spec.name;
    }
    // Reached anyway (a message, a shortcut), a command says it is not there
    // instead of doing nothing.
    w->action("MENU_DOWNFILE")->setEnabled(true);
    w.trigger("MENU_DOWNFILE");
    EXPECT_TRUE(w->mainStatusBar()->panelText(0).endsWith("not available yet"));
    for (const char* name : {"MU_OPEN", "MU_SAVE", "MU_SAVEAS", "MU_CLOSEPRO", "MU_Exit", "SavetoClipboad1",
                             "Savetofile1", "MU_Showbackdian", "MU_TOOLBAR", "MU_HELP_ABOUT"})
        EXPECT_TRUE(w->action(name)->isEnabled()) << name;
}

TEST(MainWindowCommands, ToolButtonsCarryTheirNamesAndTheToolsAreOneGroup)
{
    ShellTestFolder folder;
    Window w;
    for (const char* button :
         {"ToolButton_new", "ToolButton_open", "TBt_closeprogram", "ToolButton_down", "tbt_light",
          "tbt_Timetype", "ToolButton_backdian", "Alignmentbtbybottom", "TB_HELP"})
        EXPECT_NE(w->findChild<QToolButton*>(button), nullptr) << button;
    const QAction* lamp = w->action("MU_light");
    ASSERT_NE(lamp->actionGroup(), nullptr);
    // Tool actions share one QActionGroup, which is exclusive by default, so choosing one tool
    // unticks the other.
    EXPECT_EQ(lamp->actionGroup(), w->action("MU_Timetype")->actionGroup());
    EXPECT_TRUE(w->findChild<QWidget*>("ToolBar_align")->isHidden());
}

TEST(MainWindowCommands, GridAndViewToggles)
{
    ShellTestFolder folder;
    Window w;
    ASSERT_TRUE(w->openProject(DemoProject));
    auto* coolBar = w->findChild<QWidget*>("CoolBar1");
    auto* alignBar = w->findChild<QWidget*>("ToolBar_align");

    EXPECT_TRUE(w->gridOn());
    // The grid starts on, and each toggle flips both the state and the action's check mark.
    w.trigger("MU_Showbackdian");
    EXPECT_FALSE(w->gridOn());
    EXPECT_FALSE(w->action("MU_Showbackdian")->isChecked());

    w.trigger("MU_TOOLBAR");
    EXPECT_TRUE(coolBar->isHidden());
    EXPECT_FALSE(w->action("MU_TOOLBAR")->isChecked());
    // Showing the position bar brings the cool bar back with it.
    w.trigger("MU_ASSIGNBAR");
    EXPECT_FALSE(coolBar->isHidden());
    EXPECT_FALSE(alignBar->isHidden());
    EXPECT_TRUE(w->action("MU_ASSIGNBAR")->isChecked());
    w.trigger("MU_ASSIGNBAR");
    EXPECT_TRUE(alignBar->isHidden());

    w.trigger("MU_STATEBAR");
    EXPECT_TRUE(w->mainStatusBar()->isHidden());
    EXPECT_FALSE(w->action("MU_STATEBAR")->isChecked());
}

TEST(MainWindowCommands, TheGridPointsEveryEightDots)
{
    ShellTestFolder folder;
    Window w;
    QImage picture = w->canvas()->picture();
    // The empty canvas is 432 x 144 pixels. Grid points fall every 18 pixels and are 2 wide:
    // (18,18) and (19,19) are white, (20,18) is black, (414,126) is the last point, and (0,0) has
    // none.
    EXPECT_EQ(picture.size(), QSize(432, 144));
    EXPECT_EQ(QColor(picture.pixel(18, 18)), Qt::white);
    EXPECT_EQ(QColor(picture.pixel(19, 19)), Qt::white);
    EXPECT_EQ(QColor(picture.pixel(20, 18)), Qt::black);
    EXPECT_EQ(QColor(picture.pixel(414, 126)), Qt::white);
    EXPECT_EQ(QColor(picture.pixel(0, 0)), Qt::black);
}

TEST(MainWindowCommands, ScreenPictureToAFile)
{
    ShellTestFolder folder;
    Window w;
    ASSERT_TRUE(w->openProject(DemoProject));
    w.script->saveFiles = {folder.path("screen.bmp")};
    w.trigger("Savetofile1");
    QImage saved(folder.path("screen.bmp"));
    // The saved bitmap has the canvas picture's size.
    EXPECT_EQ(saved.size(), QSize(432, 144));
}

TEST(MainWindowCommands, AboutShowsTheVersion)
{
    ShellTestFolder folder({"Lang001.dat"});
    folder.setLanguage(1);
    Window w;
    w.trigger("MU_HELP_ABOUT");
    // Only the dialog's name is recorded; the fake does not run it.
    EXPECT_EQ(w.script->dialogsShown, QStringList({"Formabout"}));
}

// About names the program as the panel tools know it (2.44, then the system
// program's and devroll's versions) and, apart, this build's own version.
TEST(MainWindowCommands, AboutNamesThePanelToolsVersionAndTheBuild)
{
    struct VersionCase
    {
        int system, devroll;
        const char* shown;
    };
    // The system number is printed as is. Devroll's number gets at least two digits: 5 becomes
    // "05", and 124 stays "124".
    for (const VersionCase& c : {VersionCase{3, 24, "2.44.3.24"}, VersionCase{0, 5, "2.44.0.05"},
                                 VersionCase{12, 124, "2.44.12.124"}})
        EXPECT_EQ(TFormabout::programVersion(c.system, c.devroll), c.shown);

    ShellTestFolder folder({"Lang001.dat", "Lang003.dat"});
    const TLinkResult<int> system = SystemProgramVersion();
    // Reads the version from the built system program, so this part depends on the build output.
    ASSERT_TRUE(system.ok()) << "the build's lib/sysbin.dll";
    const QString version = TFormabout::programVersion(system.value(), Devroll::Getdevrollsoftwareversion());
    EXPECT_TRUE(version.startsWith("2.44.")) << version.toStdString();
    EXPECT_TRUE(version.endsWith(".24")) << version.toStdString(); // devroll's version
    struct Case
    {
        int language;
        const char *versionLabel, *buildLabel, *picture;
    };
    for (const Case& c :
         {Case{1, "版本号：", "构建版本：", "about-zh.png"}, Case{3, "Version:", "Build:", "about-en.png"},
          Case{4, "Ver:", "Build:", nullptr}}) { // no file for 4: the built-in texts
        folder.setLanguage(c.language);
        // Reloaded after each `setLanguage`, before TFormabout is built, so the labels match the
        // language.
        TLanguage::Load();
        TFormabout about;
        EXPECT_EQ(about.versionText(), QString::fromUtf8(c.versionLabel) + u' ' + version);
        EXPECT_EQ(about.buildText(), QString::fromUtf8(c.buildLabel) + QStringLiteral(" " ZD740_VERSION));
        // Language 4 has no file and no picture; its labels are the built-in defaults.
        if (c.picture) {
            saveScreenshot(about, QString::fromLatin1(c.picture));
            std::printf("screenshot: %s\n", qPrintable(ArtefactPath(QString::fromLatin1(c.picture))));
        }
    }
}

TEST(MainWindowCommands, EditShortcutsFollowTheCanvasFocus)
{
    ShellTestFolder folder;
    Window w;
    w->show();
    // The window must be active before focus can move, and QTRY waits until the canvas really has
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    ASSERT_TRUE(w->openProject(DemoProject));
    w->screenList()->setFocus();
    // `updateNow` applies the focus-dependent shortcuts at once. With the list focused, Delete is
    // unbound and Ctrl+A stays.
    w->updateNow();
    EXPECT_TRUE(w->action("MU_DLEBLOCK")->shortcut().isEmpty());
    EXPECT_EQ(w->action("Mu_SelectAll")->shortcut(), QKeySequence("Ctrl+A"));

    w->canvas()->setFocus();
    QTRY_VERIFY(w->canvas()->hasFocus());
    w->updateNow();
    EXPECT_EQ(w->action("MU_DLEBLOCK")->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(w->action("MU_Cut")->shortcut(), QKeySequence("Ctrl+X"));
}

TEST(MainWindowMessages, ProgressGoesToTheBarOrTheDownloadWindow)
{
    ShellTestFolder folder;
    Window w;
    QProgressBar* bar = w->mainStatusBar()->progressBar();
    // Action 0 shows the bar and sets its maximum. Actions 1 and 2 together bring the value to 7,
    // an unknown action 9 changes nothing, and action 3 hides the bar.
    w->progress(10, 0);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->maximum(), 10);
    w->progress(4, 1);
    w->progress(3, 2);
    EXPECT_EQ(bar->value(), 7);
    w->progress(0, 9); // unknown actions do nothing
    EXPECT_EQ(bar->value(), 7);
    w->progress(0, 3);
    EXPECT_TRUE(bar->isHidden());

    QList<std::pair<int, int>> forwarded;
    QObject::connect(w.form.get(), &TFormmatinLCDNEW::downloadProgress, [&](int value, int action) {
        forwarded.append({value, action});
    });
    // While the download window is active, progress goes out on `downloadProgress` with its value
    // and action, and the bar stays hidden.
    w->setDownloadWindowActive(true);
    w->progress(50, 0);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(forwarded, (QList<std::pair<int, int>>{{50, 0}}));
}

TEST(MainWindowMessages, TheOverlapWarningComesAndGoes)
{
    ShellTestFolder folder({"Lang001.dat"});
    folder.setLanguage(1);
    Window w;
    ASSERT_TRUE(w->openProject(DemoProject));
    auto& objects = w->project()->Screens[0]->Objects;
    ASSERT_GE(objects.size(), 2u);
    const int x = objects[1]->X;
    const int y = objects[1]->Y;
    // Moving object 1 onto object 0's corner makes them overlap. `updateNow` runs the check that
    // writes status panel 0.
    objects[1]->MoveTo(objects[0]->X, objects[0]->Y);
    w->updateNow();
    EXPECT_EQ(w->mainStatusBar()->panelText(0), "区域有重叠,请注意!");
    // Moving the object back clears the warning.
    objects[1]->MoveTo(x, y);
    w->updateNow();
    EXPECT_TRUE(w->mainStatusBar()->panelText(0).isEmpty());
}

// ---------------------------------------------------------------- pictures for people

TEST(MainWindowScreenshots, DemoProjectInChineseAndEnglish)
{
    ShellTestFolder folder({"Lang001.dat", "Lang003.dat"});
    for (const auto& [language, name] :
         {std::pair{1, "main-window-zh.png"}, std::pair{3, "main-window-en.png"}}) {
        folder.setLanguage(language);
        Window w;
        // A fixed size makes each language's screenshot the same size.
        w->resize(760, 600);
        ASSERT_TRUE(w->openProject(DemoProject));
        saveScreenshot(*w.form, QString::fromLatin1(name));
        std::printf("screenshot: %s\n", qPrintable(ArtefactPath(QString::fromLatin1(name))));
    }
}
