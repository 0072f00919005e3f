// Undo and redo of project changes: every change is put back exactly, and the
// editor is told which screen to show.

#include "ConvertProjectToPlc.h"
#include "ProjectFixture.h"
#include "ProjectJson.h"
#include "TProjectUndoCommand.h"
#include "Tpageobj.h"

#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Serialises the whole project with an empty second argument. Every test compares these JSON
// objects to check that an undo or a redo put the project back exactly, field for field.
QJsonObject json(const TProgramObj& p)
{
    return ProjectJson::toJson(p, {});
}

TEST(ProjectUndo, EveryStepIsPutBackAndDoneAgain)
{
    auto project = FullProject();
    QUndoStack stack;
    // Records, in call order, each screen number that a command asks the editor to show. The final
    // check reads the whole history from this vector.
    std::vector<int> shown;
    auto show = [&](int screenNo) {
        shown.push_back(screenNo);
    };
    const QJsonObject original = json(*project);

    {
        // A change is opened before its edit and committed after it. Each change sits in its own
        // block, so one TProjectChange is gone before the next opens. Screen 1 is the screen shown
        // before this step.
        TProjectChange change(&stack, *project, "move", 1, show);
        project->FirstScreen()->SelectAll(true);
        project->FirstScreen()->MoveSelected(3, 1);
        EXPECT_TRUE(change.commit());
    }
    const QJsonObject moved = json(*project);
    {
        TProjectChange change(&stack, *project, "new screen", 1, show);
        ASSERT_TRUE(project->AddScreen(9, "nine", 9, 9));
        // commit(9) names the screen to show after the step. In the expected history, undo shows
        // the constructor's screen and redo shows this one. The PLC step commits without a number,
        // so its redo shows its constructor's 9 again. That gives 9, 1, 1 for the three undos and
        // 1, 9, 9 for the three redos.
        EXPECT_TRUE(change.commit(9));
    }
    const QJsonObject withScreen = json(*project);
    {
        TProjectChange change(&stack, *project, "PLC", 9, show);
        project->SetPlcCode(5);
        ConvertProjectToPlc(*project, true, 2);
        EXPECT_TRUE(change.commit());
    }
    const QJsonObject converted = json(*project);
    // One command per commit that changed something.
    ASSERT_EQ(stack.count(), 3);

    stack.undo();
    EXPECT_EQ(json(*project), withScreen);
    // The object context must follow the project's PLC code back, not only the serialised fields.
    EXPECT_EQ(project->objectContext().plcCode, project->PlcCode);
    stack.undo();
    EXPECT_EQ(json(*project), moved);
    stack.undo();
    EXPECT_EQ(json(*project), original);
    // Undoing to the original content still leaves the project marked modified.
    EXPECT_TRUE(project->Modified);
    stack.redo();
    stack.redo();
    stack.redo();
    EXPECT_EQ(json(*project), converted);
    EXPECT_EQ(project->PlcCode, 5);
    // Undo shows the screen as it was before the step, redo as it was after.
    EXPECT_EQ(shown, (std::vector<int>{9, 1, 1, 1, 9, 9}));
}

TEST(ProjectUndo, NothingChangedPushesNothing)
{
    auto project = FullProject();
    QUndoStack stack;
    TProjectChange change(&stack, *project, "nothing", 1);
    // Nothing changed since the change was opened, so commit returns false and the stack stays
    // empty.
    EXPECT_FALSE(change.commit());
    EXPECT_EQ(stack.count(), 0);
    // Without a stack changes are simply not recorded.
    TProjectChange unrecorded(nullptr, *project, "free", 1);
    project->FirstScreen()->Description = "changed";
    // With a null stack, commit returns false even though the screen's description did change.
    EXPECT_FALSE(unrecorded.commit());
}

// A step keeps the records its scope names, and puts back exactly those.
TEST(ProjectUndo, ScopedStepsPutBackTheirRecordsExactly)
{
    auto project = FullProject();
    // Screen 5 exists so the settings step can make it the initial screen and the renumber step
    // can move it to 9.
    ASSERT_TRUE(project->AddScreen(5, "five", 1, 1));
    QUndoStack stack;
    // Each step has a trace name, the scope of records it keeps, and the edit to make. The steps
    // run in order on one project, so later ones rely on earlier results, such as screen 9
    // existing for the copy and the delete.
    const struct
    {
        const char* name;
        TChangeScope scope;
        std::function<void(TProgramObj&)> change;
    } steps[] = {
        {"settings", TChangeScope::Settings(),
         [](TProgramObj& p) {
             p.InitialScreen = 5;
             p.Alarms.clear();
             p.FilePassword = "x";
         }},
        {"one screen", TChangeScope::Screen(1),
         [](TProgramObj& p) {
             p.FirstScreen()->SelectAll(true);
             p.FirstScreen()->MoveSelected(2, 2);
             p.FirstScreen()->Description = "moved";
         }},
        {"new screen", TChangeScope::Screen(7),
         [](TProgramObj& p) {
             p.AddScreen(7, "seven", 1, 1);
         }},
        {"renumbered", TChangeScope::Screens({5, 9}),
         [](TProgramObj& p) {
             p.RenumberScreen(5, 9);
         }},
        {"copied over", TChangeScope::Screens({1, 9}),
         [](TProgramObj& p) {
             p.CopyScreen(1, 9);
         }},
        {"deleted", TChangeScope::Screen(9),
         [](TProgramObj& p) {
             p.DeleteScreen(9);
         }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        const QJsonObject before = json(*project);
        // The scoped form of the constructor records only the records named by the scope, before
        // the edit runs.
        TProjectChange change(&stack, *project, s.name, 1, s.scope);
        s.change(*project);
        ASSERT_TRUE(change.commit());
        const QJsonObject after = json(*project);
        Tpageobj* first = project->FirstScreen();
        stack.undo();
        EXPECT_EQ(json(*project), before);
        // Undo must restore a surviving screen in place, not replace its Tpageobj with a new
        // object.
        EXPECT_EQ(project->FirstScreen(), first) << "a screen that stays keeps its object";
        stack.redo();
        EXPECT_EQ(json(*project), after);
    }
}

TEST(ProjectUndo, TheLastScreenDeletedComesBackAndTheStandInGoes)
{
    TProgramObj project;
    // A default project holds a screen 1, which is renumbered to 4 here.
    ASSERT_TRUE(project.RenumberScreen(1, 4));
    project.FirstScreen()->Description = "only";
    QUndoStack stack;
    TProjectChange change(&stack, project, "delete", 4, TChangeScope::Screen(4));
    project.DeleteScreen(4); // the project keeps a screen 1 of its own
    ASSERT_TRUE(change.commit());
    stack.undo();
    ASSERT_EQ(project.ScreenCount(), 1);
    // Undo restores the deleted screen 4 with its description and removes the screen 1 the project
    // added.
    EXPECT_EQ(project.FirstScreenNo(), 4);
    EXPECT_EQ(project.FirstScreen()->Description, "only");
    stack.redo();
    ASSERT_EQ(project.ScreenCount(), 1);
    EXPECT_EQ(project.FirstScreenNo(), 1);
}

TEST(ProjectUndo, AScreenStepHoldsOneScreenAndPutsItsSelectionBack)
{
    auto project = FullProject();
    // Fifty copies of screen 1, numbered 10 to 59, make the project large. The size check below
    // then shows that the step stored only screen 1.
    for (int n = 10; n < 60; ++n)
        project->CopyScreen(1, n);
    QUndoStack stack;
    Tpageobj& screen = *project->FirstScreen();
    ASSERT_GE(screen.Objects.size(), 2u);
    screen.SelectAll(false);
    // The selection when the change opens is object 1, and after the edit it is object 0. Undo and
    // redo must each put their own selection back.
    screen.Objects[1]->Selected = true;
    TProjectChange change(&stack, *project, "move", 1, TChangeScope::Screen(1));
    screen.MoveSelected(1, 0);
    screen.SelectAll(false);
    screen.Objects[0]->Selected = true;
    ASSERT_TRUE(change.commit());
    const auto* step = dynamic_cast<const TProjectUndoCommand*>(stack.command(0));
    ASSERT_NE(step, nullptr);
    // The bound is two records of the screen, before and after, plus 64 bytes.
    EXPECT_LE(step->byteSize(), 2 * TProjectRecords::ScreenRecord(screen).size() + 64)
        << "fifty more screens cost the step nothing";
    stack.undo();
    EXPECT_EQ(TProjectRecords::SelectedPlaces(screen), std::vector<int>{1});
    stack.redo();
    EXPECT_EQ(TProjectRecords::SelectedPlaces(screen), std::vector<int>{0});
}

} // namespace
