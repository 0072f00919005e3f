// The modified mark through the real main window: it follows the undo stack,
// so undoing back to the step the file was saved at leaves the project
// unmodified (the title's mark, the project's flag and the close question
// agree), undoing past it or redoing away from it marks the project again,
// and a project New project made stays modified until it is saved.

#include "ShellTestFolder.h"
#include "TFakeDialogs.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"
#include "TProgramObj.h"
#include "Tpageobj.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

class ModifiedMark : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.setLanguage(3);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZD740_DEMO_PROJECT), path));
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TFakeDialogs>(script));
        ASSERT_TRUE(form->openProject(path));
        original = description();
    }

    // Typing at the end of the screen panel's description: the edit a user
    // makes, one undo step per visit of the field.
    void type(const char* text)
    {
        auto* field = form->findChild<QLineEdit*>(QStringLiteral("pty_pagedescription"));
        ASSERT_NE(field, nullptr);
        field->end(false);
        QTest::keyClicks(field, QString::fromLatin1(text));
    }
    void trigger(const char* name)
    {
        QAction* a = form->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        form->updateNow();
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    QByteArray description() const { return form->currentScreen()->Description; }
    // The window, the project and the title's mark say the same.
    void expectModified(bool modified, const char* when)
    {
        SCOPED_TRACE(when);
        form->updateNow();
        EXPECT_EQ(form->isModified(), modified);
        EXPECT_EQ(form->project()->Modified, modified);
        EXPECT_EQ(form->isWindowModified(), modified);
    }
    // Closes when no question comes; the script's default answer is Cancel.
    bool closesWithoutQuestion()
    {
        const qsizetype asked = script->questions.size();
        const bool closed = form->closeProject();
        return closed && script->questions.size() == asked;
    }

    ShellTestFolder folder{{"Lang003.dat"}};
    const QString path = folder.path(QStringLiteral("demo.lzd"));
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;
    QByteArray original;
};

} // namespace

TEST_F(ModifiedMark, AnEditUndoneLeavesTheOpenedProjectUnmodified)
{
    expectModified(false, "opened");
    type("x");
    expectModified(true, "edited");
    trigger("MU_UNDO");
    EXPECT_EQ(description(), original);
    expectModified(false, "undone");
    trigger("MU_REDO");
    expectModified(true, "redone");
    trigger("MU_UNDO");
    EXPECT_TRUE(closesWithoutQuestion());
    EXPECT_EQ(form->project(), nullptr);
}

TEST_F(ModifiedMark, TheSavedStepIsTheUnmodifiedOne)
{
    type("a");
    trigger("MU_SAVE");
    expectModified(false, "saved");
    const QByteArray saved = description();
    const QByteArray file = folder.read("demo.lzd");

    // The same field in the same visit: the typing after the save must be a
    // step of its own, or undo could not stop at the saved text.
    type("b");
    expectModified(true, "edited after the save");
    trigger("MU_UNDO");
    EXPECT_EQ(description(), saved);
    expectModified(false, "undone to the save");

    trigger("MU_UNDO");
    EXPECT_EQ(description(), original);
    expectModified(true, "undone past the save");
    script->yesNoCancel = {IShellDialogs::Answer::Cancel};
    EXPECT_FALSE(form->closeProject());
    EXPECT_EQ(script->questions.size(), 1);

    trigger("MU_REDO");
    expectModified(false, "redone back to the save");
    trigger("MU_REDO");
    expectModified(true, "redone past the save");
    trigger("MU_UNDO");
    EXPECT_TRUE(closesWithoutQuestion());
    EXPECT_EQ(folder.read("demo.lzd"), file);
}

// Canvas commands are steps of another kind (records of the whole screen):
// the same rule holds for each.
TEST_F(ModifiedMark, CanvasCommandsUndoneLeaveTheProjectUnmodified)
{
    for (const char* command : {"MU_DLEBLOCK", "MUAlignmenttop", "MUAlignmentbyright"}) {
        SCOPED_TRACE(command);
        trigger("Mu_SelectAll");
        trigger(command);
        expectModified(true, "after the command");
        trigger("MU_UNDO");
        expectModified(false, "undone");
    }
    // Saved elsewhere with a change: that file's state is the unmodified one.
    type("c");
    script->saveFiles = {folder.path(QStringLiteral("other.lzd"))};
    trigger("MU_SAVEAS");
    expectModified(false, "saved as");
    trigger("MU_UNDO");
    expectModified(true, "undone past save as");
}

TEST_F(ModifiedMark, ANewProjectIsModifiedUntilItIsSaved)
{
    ASSERT_TRUE(form->closeProject());
    auto project = std::make_unique<TProgramObj>(TLanguage::objectContext(0));
    project->FilePath = QStringLiteral("untitled1.lzd");
    form->adoptNewProject(std::move(project));
    expectModified(true, "new");

    // Undo cannot take back that it is in no file yet.
    type("n");
    trigger("MU_UNDO");
    expectModified(true, "new, edited and undone");
    EXPECT_FALSE(closesWithoutQuestion());

    script->saveFiles = {folder.path(QStringLiteral("new.lzd"))};
    trigger("MU_SAVE");
    expectModified(false, "saved");
    trigger("MU_REDO");
    expectModified(true, "redone after the save");
    trigger("MU_UNDO");
    expectModified(false, "undone to the save");
    EXPECT_TRUE(closesWithoutQuestion());
}
