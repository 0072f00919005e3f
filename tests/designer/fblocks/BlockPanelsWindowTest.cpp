// The function-block panels in the main window: a new project for the model
// with code 115 shows the block panels for state texts, registers, bar
// graphs and trend charts; a register is bound to a block through the
// widgets, saved, and zd740 build sends the block address to the panel.
// Screenshots of the four panels in Chinese and English for people.

#include "Artefacts.h"
#include "Devroll.h"
#include "EncodeRegister.h"
#include "ProjectCommands.h"
#include "ScopedEnvironment.h"
#include "ShellTestFolder.h"
#include "TCanvasView.h"
#include "TFakeDialogs.h"
#include "TFormNewProject.h"
#include "TFormmatinLCDNEW.h"
#include "THEXSpinEdit.h"
#include "TLcdFText.h"
#include "TLogo_Formsim.h"
#include "TLogo_ptyFtextEditor.h"
#include "TLogo_ptyQSTUEditor.h"
#include "TLogo_ptydlg.h"
#include "TProgramObj.h"
#include "TPropertyPanels.h"
#include "Tlogo_ptyBZTUEditor.h"
#include "Tlogo_ptyDtextEditor.h"
#include "Tpageobj.h"
#include "TptyFtextEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Canvas pixels per design dot; click() scales by it and adds one pixel, so dot (100, 20) lands at
// pixel (226, 46), just inside the dot's cell.
constexpr double Zoom = 2.25;
using Table = TLogoBlockTable;

// Each test gets its own program folder and window; the window exists only between openWindow and
// TearDown, so every test must call openWindow before using form.
class BlockPanels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable is set before Devroll::Getokplccount runs, and TearDown runs it again after
        // restoring, so each test starts and ends with the same folder in view.
        environment.set("ZD740_PROGRAM_FOLDER", folder.path().toLocal8Bit());
        Devroll::Getokplccount();
    }
    void TearDown() override
    {
        // The window is destroyed first, while the variable still names the test folder, and only
        // then is the environment restored.
        form.reset();
        environment.restore();
        Devroll::Getokplccount();
    }

    void openWindow(int language)
    {
        // The language is written into the folder before the window is built, so the window is
        // created with it; switching language needs a new window, as ScreenshotsForPeople does.
        folder.setLanguage(language);
        form = std::make_unique<TFormmatinLCDNEW>();
        // The fake dialogs read their answers from the shared script, which a test can fill later,
        // for example with the file name that MU_SAVE should get.
        form->setDialogs(std::make_unique<TFakeDialogs>(script));
        form->resize(1400, 900);
        form->show();
    }
    void newProject(int plcCode)
    {
        auto* commands = form->findChild<ProjectCommands*>(QStringLiteral("ProjectCommands"));
        ASSERT_NE(commands, nullptr);
        commands->setDialogRunner([plcCode](QDialog& dialog) {
            if (auto* f = dynamic_cast<TFormNewProject*>(&dialog)) {
                const auto& list = f->model().plcList();
                for (int i = 0; i < list.size(); ++i)
                    if (list[i].plcCode == plcCode)
                        f->choosePlc(i);
            }
            return int(QDialog::Accepted);
        });
        trigger("MU_NEW");
        ASSERT_NE(form->project(), nullptr);
        ASSERT_EQ(form->project()->PlcCode, plcCode);
    }
    void trigger(const char* name)
    {
        QAction* a = form->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        // The form refreshes its actions first, so isEnabled reflects the current project and
        // selection rather than a stale state.
        form->updateNow();
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    void click(int dotX, int dotY)
    {
        TCanvasView* canvas = form->canvas();
        const QPoint at(int(dotX * Zoom + 1), int(dotY * Zoom + 1));
        // Move, press and release at one point, with the button mask each event would carry, so
        // the canvas sees a complete left click.
        for (auto [type, button, buttons] :
             {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons{}},
              std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons{Qt::LeftButton}},
              std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons{}}}) {
            QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, {});
            QApplication::sendEvent(canvas, &event);
        }
    }
    // Places an object with its tool and selects it: its panel is shown.
    TLCDBlockObj* place(const char* tool, int typeCode, int dotX, int dotY)
    {
        trigger(tool);
        click(dotX, dotY);
        // The first object of that type on the screen is selected, not necessarily the one just
        // placed; the tests place each type at most once per window, so the two coincide.
        for (const auto& o : form->currentScreen()->Objects) {
            if (o->TypeCode == typeCode) {
                click(o->X + 2, o->Y + 2);
                return form->currentScreen()->FirstSelected();
            }
        }
        return nullptr;
    }
    TObjectPanel* panel(int typeCode) const { return TPropertyPanels::of(*form).panel(typeCode); }
    // Read afresh on every call, so each check sees the object as the panel has just changed it;
    // nullptr if the selection is no register.
    TLcdFText* reg() const { return dynamic_cast<TLcdFText*>(form->currentScreen()->FirstSelected()); }
    template <typename W> W* field(QWidget* in, const char* name) const
    {
        auto* w = in->findChild<W*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, because ASSERT cannot return a value; a missing child is
        // recorded and nullptr comes back.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Language files for 1 and 3, the only languages the tests open.
    ShellTestFolder folder{{"Lang001.dat", "Lang003.dat"}};
    ScopedEnvironment environment; // ZD740_PROGRAM_FOLDER while the test runs
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;
};

TEST_F(BlockPanels, ARegisterBoundToABlockIsBuiltWithTheBlockAddress)
{
    openWindow(1);
    newProject(Table::PlcCode);
    ASSERT_NE(place("MU_FTEXT", 415, 100, 20), nullptr);
    auto* editor = dynamic_cast<TLogo_ptyFtextEditor*>(panel(415));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    TLogo_ptydlg* blocks = editor->blockPanel();
    THEXSpinEdit* upper = field<THEXSpinEdit>(editor, "pty_inputmax");
    THEXSpinEdit* lower = field<THEXSpinEdit>(editor, "pty_inputmin");
    // The standard address group is gone; the block panel is in its place.
    EXPECT_FALSE(field<QWidget>(editor, "FparGroup")->isVisible());
    EXPECT_TRUE(blocks->isVisible());

    // A parameter: the register's "Set".
    blocks->modeButton(Table::Parameter)->click();
    EXPECT_TRUE(reg()->InputEnabled);
    EXPECT_TRUE(blocks->parameterArea()->isVisible());
    EXPECT_FALSE(blocks->valueArea()->isVisible());

    // Block type 5, the interpulse width in seconds and hundredths.
    blocks->typeField()->setCurrentIndex(5);
    EXPECT_EQ(reg()->AddrType, 5);
    blocks->parameterButton(1)->click();
    blocks->parameterTimeBase(1)->setCurrentIndex(Table::Seconds);
    EXPECT_EQ(reg()->Addr2, 1);
    EXPECT_EQ(reg()->Addr3, Table::Seconds);
    EXPECT_EQ(upper->MaxValue(), 9999);
    EXPECT_TRUE(reg()->HasUnits);

    // Item 2, the number of cycles: 1 to 9, and no time base.
    blocks->parameterButton(2)->click();
    EXPECT_EQ(reg()->Addr2, 2);
    // Both limit spinners take the cycle range 1 to 9, and the register's stored limits are
    // clamped into it.
    for (THEXSpinEdit* limit : {upper, lower}) {
        EXPECT_EQ(limit->MinValue(), 1);
        EXPECT_EQ(limit->MaxValue(), 9);
    }
    EXPECT_EQ(reg()->InputMax, 9);
    EXPECT_EQ(reg()->InputMin, 1);
    EXPECT_EQ(blocks->parameterTimeBase(2), nullptr);
    EXPECT_FALSE(blocks->parameterTimeBase(0)->isEnabled());
    EXPECT_FALSE(blocks->parameterTimeBase(1)->isEnabled());
    EXPECT_EQ(reg()->Addr3, 0);
    EXPECT_FALSE(reg()->HasUnits);
    EXPECT_FALSE(field<QWidget>(editor, "GroupBoxUnits")->isEnabled());

    // Type 0 has one parameter: the item is bounded to it.
    blocks->typeField()->setCurrentIndex(0);
    EXPECT_EQ(reg()->AddrType, 0);
    EXPECT_EQ(reg()->Addr2, 0);
    EXPECT_TRUE(blocks->parameterButton(0)->isChecked());
    EXPECT_TRUE(reg()->HasUnits);
    EXPECT_EQ(upper->MaxValue(), 5999);
    EXPECT_TRUE(field<QWidget>(editor, "GroupBoxUnits")->isEnabled());

    // Block 7; the preview runs from the lower limit: 90 in hours reads 01 : 30h.
    blocks->numberField()->SetValue(7);
    EXPECT_EQ(reg()->Addr1, 7);
    field<QCheckBox>(editor, "pty_limit")->click();
    upper->SetValue(120);
    // The lower limit is set last: the preview starts counting from it, so 90 appears as 01 : 30h
    // and 90m.
    lower->SetValue(90);
    EXPECT_EQ(reg()->InputMin, 90);
    EXPECT_EQ(blocks->preview()->lines(), (QStringList{"01 : 30h", "     90m"}));
    EXPECT_EQ(blocks->preview()->interval(), 1000);
    EXPECT_TRUE(blocks->preview()->running());

    // Saved and built: the panel receives block type 0 (its code 0x40),
    // block 7, item 0 and time base 0, then the register's unit texts.
    const QString path = folder.path(QStringLiteral("blocks.lzd"));
    script->saveFiles << path;
    trigger("MU_SAVE");
    ASSERT_TRUE(QFile::exists(path));
    const TEncodedObject encoded =
        EncodeRegister(*reg(), {Table::PlcCode, false, QStringLiteral("screen 1")});
    ASSERT_EQ(encoded.records.size(), 2u);
    // Eight bytes from offset 6 of the first record: block type code, block number, item and time
    // base, two bytes each.
    EXPECT_EQ(encoded.records[0].mid(6, 8), QByteArray::fromHex("0040000700000000"));
    const QString image = folder.path(QStringLiteral("blocks.bin"));
    QProcess build;
    build.start(QStringLiteral(ZD740_BIN_DIR "/zd740"),
                {"build", path, "-o", image, "--program-folder", folder.path(), "--lang", "1"});
    // Up to one minute for the command-line build before the test gives up.
    ASSERT_TRUE(build.waitForFinished(60000));
    ASSERT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();
    QFile built(image);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray bytes = built.readAll();
    // Both records must appear in the image back to back and in order.
    EXPECT_TRUE(bytes.contains(encoded.records[0] + encoded.records[1]));
}

TEST_F(BlockPanels, OtherModelsKeepTheStandardPanels)
{
    openWindow(1);
    newProject(28);
    ASSERT_NE(place("MU_FTEXT", 415, 100, 20), nullptr);
    // Comparing meta-objects demands exactly the standard editor, so a subclass of it would fail.
    EXPECT_EQ(panel(415)->metaObject(), &TptyFtextEditor::staticMetaObject);
}

TEST_F(BlockPanels, ScreenshotsForPeople)
{
    // Language 1 for the Chinese screenshots, 3 for the English ones, each in a fresh window and
    // project.
    for (const auto& [language, suffix] : {std::pair{1, "zh"}, std::pair{3, "en"}}) {
        openWindow(language);
        newProject(Table::PlcCode);
        // Design-dot positions chosen so that the four objects do not overlap on the screen.
        const struct
        {
            const char* tool;
            int type, x, y;
        } objects[] = {{"MU_DTEXT", 414, 0, 0},
                       {"MU_FTEXT", 415, 100, 0},
                       {"MU_RECTANGLE", 416, 0, 20},
                       {"MU_TENDENCY", 417, 60, 20}};
        for (const auto& o : objects) {
            ASSERT_NE(place(o.tool, o.type, o.x, o.y), nullptr) << o.tool;
            TObjectPanel* shown = panel(o.type);
            ASSERT_NE(shown, nullptr);
            TLogo_ptydlg* blocks = shown->findChild<TLogo_ptydlg*>();
            ASSERT_NE(blocks, nullptr);
            // Something to look at: a block with several items.
            if (o.type == 415) {
                blocks->modeButton(Table::Parameter)->click();
                blocks->typeField()->setCurrentIndex(9);
                blocks->parameterButton(2)->click();
                blocks->parameterTimeBase(2)->setCurrentIndex(Table::Minutes);
            } else {
                // State texts get type 12, bar graphs type 2 and trend charts type 14, so each
                // panel shows something besides the default.
                blocks->typeField()->setCurrentIndex(o.type == 414 ? 12 : o.type == 416 ? 2 : 14);
            }
            // The panel is sized to its contents before the grab, so the picture holds no empty
            // space or cut-off fields.
            shown->adjustSize();
            shown->grab().save(ArtefactPath(QStringLiteral("fblocks-%1-%2.png").arg(o.type).arg(suffix)));
            if (o.type == 415)
                blocks->preview()->grab().save(
                    ArtefactPath(QStringLiteral("fblocks-preview-%1.png").arg(suffix)));
        }
        form->grab().save(ArtefactPath(QStringLiteral("fblocks-window-%1.png").arg(suffix)));
        // The window is dropped before the next language opens a new one; TearDown's reset then
        // finds nothing left to do.
        form.reset();
    }
}

} // namespace
