// The main window's menus as people meet them in each language: mnemonics
// that never collide, one name per object type in the menu, the tool tips
// and the property panels, the reason on a greyed time tool, the language
// switch with a project open, and the language ticked on a first start.

#include "ConfigFile.h"
#include "IniFile.h"
#include "MainCommands.h"
#include "ProjectFile.h"
#include "ShellTestFolder.h"
#include "TEnableRules.h"
#include "TFakeDialogs.h"
#include "TFormmatinLCDNEW.h"
#include "TLCDBlockObj.h"
#include "TLanguage.h"
#include "TMainStatusBar.h"
#include "TObjectPanel.h"
#include "TObjectPanels.h"
#include "TProgramObj.h"
#include "TPropertyPanels.h"
#include "Tpageobj.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

const QString DemoProject = QStringLiteral(ZD740_DEMO_PROJECT);

struct Window
{
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;

    Window()
    {
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TFakeDialogs>(script));
    }
    TFormmatinLCDNEW* operator->() const { return form.get(); }
};

// The letter after a single "&" (upper case), or a null character.
QChar mnemonicOf(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

// Walks a menu and its submenus; check sees each menu's entries.
void forEachMenu(const QString& where, const QList<QAction*>& entries,
                 const std::function<void(const QString&, const QList<QAction*>&)>& check)
{
    check(where, entries);
    for (QAction* entry : entries)
        if (QMenu* sub = entry->menu())
            forEachMenu(where + u'>' + sub->objectName(), sub->actions(), check);
}

// A caption as a name: without its mnemonic and trailing dots.
QString plain(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(u'&');
    while (text.endsWith(u'.'))
        text.chop(1);
    return text.trimmed();
}

// The project as a file would hold it, byte for byte.
QByteArray projectBytes(TProgramObj& project)
{
    return ProjectFile::encode(project, ProjectFile::makePrefix(1));
}

class MenuCaptions : public ::testing::TestWithParam<int>
{};

} // namespace

// Alt+letter reaches one entry only: no two entries of the menu bar, nor of
// one menu, share a letter; English captions mark the letter inside the word
// ("&File"), never as a trailing "(F)".
TEST_P(MenuCaptions, MnemonicsNeverCollideAndEnglishMarksThemInTheWord)
{
    const int language = GetParam();
    ShellTestFolder folder({"Lang001.dat", "Lang003.dat"});
    folder.setLanguage(language);
    Window w;
    ASSERT_TRUE(w->openProject(DemoProject)); // every command shown

    int menusWithMnemonics = 0;
    forEachMenu(QStringLiteral("menu bar"), w->menuBar()->actions(),
                [&](const QString& where, const QList<QAction*>& entries) {
                    QHash<QChar, QString> taken;
                    for (QAction* entry : entries) {
                        const QString text = entry->text();
                        if (language == 3) {
                            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\(&?\\w\\)"))))
                                << where.toStdString() << ": " << text.toStdString();
                        }
                        const QChar letter = mnemonicOf(text);
                        if (letter.isNull())
                            continue;
                        EXPECT_FALSE(taken.contains(letter))
                            << where.toStdString() << ": \"" << text.toStdString() << "\" and \""
                            << taken.value(letter).toStdString() << "\" share Alt+"
                            << QString(letter).toStdString();
                        taken.insert(letter, text);
                    }
                    menusWithMnemonics += !taken.isEmpty();
                });
    // The walk saw the menu bar and the menus below it.
    EXPECT_GT(menusWithMnemonics, 6);
    for (QAction* top : w->menuBar()->actions()) {
        if (top->isVisible()) {
            EXPECT_FALSE(mnemonicOf(top->text()).isNull()) << top->text().toStdString();
        }
    }
}

// An object type has one name: the Object menu entry, the tool button's tip
// and the title of its property panel ("<name> properties") say the same.
TEST_P(MenuCaptions, EachObjectTypeHasOneName)
{
    const int language = GetParam();
    ShellTestFolder folder({"Lang001.dat", "Lang003.dat"});
    folder.setLanguage(language);
    Window w;
    ASSERT_TRUE(w->openProject(DemoProject));
    QWidget parent;
    TObjectPanels panels(*w.form, nullptr);
    const QString suffix = language == 3 ? QStringLiteral(" properties") : QStringLiteral("属性");

    int types = 0;
    for (const TCommandSpec& spec : MainCommands::all()) {
        if (spec.toolCode <= 0)
            continue;
        ++types;
        QAction* tool = w->action(QString::fromLatin1(spec.name));
        const QString name = plain(tool->text());
        ASSERT_FALSE(name.isEmpty()) << spec.name;
        // A greyed tool adds its reason on a line of its own.
        EXPECT_EQ(tool->toolTip().section(u'\n', 0, 0).toStdString(), name.toStdString()) << spec.name;
        TObjectPanel* panel = panels.panel(spec.toolCode, &parent);
        ASSERT_NE(panel, nullptr) << spec.name;
        EXPECT_EQ(panel->windowTitle().toStdString(), (name + suffix).toStdString()) << spec.name;
    }
    EXPECT_EQ(types, 10);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuCaptions, ::testing::Values(1, 3));

// The time display needs the model's clock block: greyed for any other model,
// its tip and status text say why, and the reason goes with the grey.
TEST(MenuCaptionsTimeTool, AGreyedTimeToolSaysWhy)
{
    for (const int plcCode : {2, 28}) {
        TWindowState state;
        state.projectOpen = true;
        state.plcCode = plcCode;
        const TEnableState e = ComputeEnableState(state);
        EXPECT_EQ(e.enabled("MU_Timetype"), plcCode == 28);
        EXPECT_EQ(e.reasonKey("MU_Timetype"), plcCode == 28 ? 0 : NoClockBlockKey);
        EXPECT_EQ(e.reasonKey("MU_light"), 0);
    }

    ShellTestFolder folder({"Lang001.dat", "Lang003.dat"});
    folder.setLanguage(3);
    Window w;
    ASSERT_TRUE(w->openProject(DemoProject)); // PLC code 2, no clock block
    QAction* time = w->action("MU_Timetype");
    ASSERT_FALSE(time->isEnabled());
    const QString reason = TLanguage::text(NoClockBlockKey);
    EXPECT_TRUE(reason.contains("clock block")) << reason.toStdString();
    EXPECT_EQ(time->toolTip(), "Time display\n" + reason);
    EXPECT_TRUE(time->statusTip().endsWith(reason)) << time->statusTip().toStdString();
    EXPECT_EQ(w->action("MU_light")->toolTip(), "Lamp");

    // The reason follows the language.
    w->switchLanguage(1);
    EXPECT_EQ(time->toolTip(), "时间显示\n" + TLanguage::text(NoClockBlockKey));

    // With a clock model the tool is offered and its tip is the plain name.
    TProgramObj clock;
    clock.SetPlcCode(28);
    ASSERT_TRUE(ProjectFile::save(clock, folder.path("clock.lzd"), 1).ok());
    ASSERT_TRUE(w->openProject(folder.path("clock.lzd")));
    EXPECT_TRUE(time->isEnabled());
    EXPECT_EQ(time->toolTip(), "时间显示");
}

// The language may change at any time: with a project open every caption
// of the window and of the shown property panel changes, and the project,
// its screen, its selection and its undo steps stay exactly as they were.
TEST(MenuCaptionsLanguage, SwitchingWithAProjectOpenKeepsTheProject)
{
    ShellTestFolder folder({"Lang001.dat", "Lang003.dat"});
    folder.setLanguage(1);
    Window w;
    ASSERT_TRUE(w->openProject(DemoProject));
    // The last screen with objects, so that the switch must keep a screen other than the first.
    int row = -1;
    for (int i = 0; i < int(w->project()->Screens.size()); ++i)
        if (!w->project()->Screens[std::size_t(i)]->Objects.empty())
            row = i;
    ASSERT_GE(row, 0);
    w->screenList()->selectRow(row);
    const int screenNo = w->currentScreenNo();
    Tpageobj* screen = w->currentScreen();
    ASSERT_FALSE(screen->Objects.empty());
    screen->Objects[0]->Selected = true;
    const int type = screen->Objects[0]->TypeCode;
    w->showPropertyEditor(type);
    TObjectPanel* panel = TPropertyPanels::of(*w.form).panel(type);
    ASSERT_NE(panel, nullptr);
    const QString chineseTitle = panel->windowTitle();
    const QString chineseProperty = w->propertyText();
    const QByteArray before = projectBytes(*w->project());
    const QString title = w->windowTitle();
    TProgramObj* project = w->project();

    QAction* english = w->action("Menu_LangID2");
    ASSERT_TRUE(english->isVisible());
    ASSERT_TRUE(w->menu("MU_Language")->menuAction()->isVisible());
    english->trigger();

    // Every window part speaks English.
    EXPECT_EQ(w->menu("MU_FILE")->title(), "&File");
    EXPECT_EQ(w->menu("MU_UNIT")->title(), "&Object");
    EXPECT_EQ(w->screenList()->horizontalHeaderItem(1)->text(), "Description");
    EXPECT_TRUE(w->mainStatusBar()->panelText(1).startsWith("Mitsubishi FX"))
        << w->mainStatusBar()->panelText(1).toStdString();
    EXPECT_EQ(w->mainStatusBar()->languageName(), "English");
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(w->action("Menu_LangID0")->isChecked());
    EXPECT_NE(panel->windowTitle(), chineseTitle);
    EXPECT_TRUE(panel->windowTitle().endsWith(" properties")) << panel->windowTitle().toStdString();
    EXPECT_NE(w->propertyText(), chineseProperty);
    EXPECT_EQ(IniFile(folder.path("config.ini")).readInt("LANGUAGE", "INDEX", 0), 3);

    // The project is the same, untouched.
    EXPECT_EQ(w->project(), project);
    EXPECT_FALSE(w->project()->Modified);
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(w->windowTitle(), title);
    EXPECT_EQ(w->undoStack()->count(), 0);
    EXPECT_EQ(w->currentScreenNo(), screenNo);
    EXPECT_EQ(w->currentScreen()->FirstSelected(), screen->Objects[0].get());
    EXPECT_EQ(w->propertyEditorType(), type);
    EXPECT_EQ(w->screenList()->rowCount(), int(w->project()->Screens.size()));
    EXPECT_EQ(w->screenList()->selectedItems().first()->row(), row);
    EXPECT_EQ(projectBytes(*w->project()), before);

    // And back: the Chinese captions return.
    w->action("Menu_LangID0")->trigger();
    EXPECT_EQ(w->menu("MU_FILE")->title(), "文件(&F)");
    EXPECT_EQ(panel->windowTitle(), chineseTitle);
    EXPECT_FALSE(w->project()->Modified);
}

// A first start (no language chosen yet) takes the system's language when
// its file is there, so the Language menu has it ticked; a choice the user
// made is never overruled.
TEST(MenuCaptionsLanguage, AFirstStartTicksTheLanguageInUse)
{
    {
        ShellTestFolder folder({"Lang001.dat", "Lang003.dat"});
        struct Case
        {
            int systemLangId, language;
        };
        for (const Case& c :
             {Case{0x0804, 1}, Case{0x1004, 1}, Case{0x0404, 1} /* no Lang002: the other Chinese */,
              Case{0x0C04, 1}, Case{0x0409, 3}, Case{0x0407, 3}, Case{0x0411, 3}})
            EXPECT_EQ(TLanguage::FirstStartChoice(c.systemLangId), c.language) << std::hex << c.systemLangId;
        folder.write("lang/Lang002.dat", "[CAPTION]\r\n");
        EXPECT_EQ(TLanguage::FirstStartChoice(0x0404), 2);
        EXPECT_EQ(TLanguage::FirstStartChoice(0x0804), 1);
    }
    {
        ShellTestFolder folder({"Lang003.dat"});
        EXPECT_EQ(TLanguage::FirstStartChoice(0x0804), 3); // English rather than nothing

        ASSERT_TRUE(TLanguage::ChooseAtFirstStart());
        Window w;
        EXPECT_EQ(TLanguage::number(), 3);
        EXPECT_TRUE(w->action("Menu_LangID2")->isChecked());
        EXPECT_EQ(w->mainStatusBar()->languageName(), "English");
        EXPECT_EQ(w->menu("MU_FILE")->title(), "&File");
    }
    {
        // No language files at all: nothing to choose, the built-in captions stay.
        ShellTestFolder folder;
        EXPECT_EQ(TLanguage::FirstStartChoice(0x0804), 0);
        EXPECT_FALSE(TLanguage::ChooseAtFirstStart());
        EXPECT_FALSE(QFileInfo::exists(folder.path("config.ini")));
    }
    {
        ShellTestFolder folder({"Lang001.dat", "Lang003.dat"});
        folder.setLanguage(1);
        EXPECT_FALSE(TLanguage::ChooseAtFirstStart());
        EXPECT_EQ(IniFile(folder.path("config.ini")).readInt("LANGUAGE", "INDEX", 0), 1);
    }
}
