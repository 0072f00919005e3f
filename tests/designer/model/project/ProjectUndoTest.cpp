// Undo and redo of project changes: every change is put back exactly, and the
// editor is told which screen to show.

#include "ConvertProjectToPlc.h"
#include "ProjectFixture.h"
#include "ProjectJson.h"
#include "TProjectUndoCommand.h"

#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

QJsonObject json(const TProgramObj& p)
{
    return ProjectJson::toJson(p, {});
}

TEST(ProjectUndo, EveryStepIsPutBackAndDoneAgain)
{
    auto project = FullProject();
    QUndoStack stack;
    std::vector<int> shown;
    auto show = [&](int screenNo) {
        shown.push_back(screenNo);
    };
    const QJsonObject original = json(*project);

    {
        TProjectChange change(&stack, *project, "move", 1, show);
        project->FirstScreen()->SelectAll(true);
        project->FirstScreen()->MoveSelected(3, 1);
        EXPECT_TRUE(change.commit());
    }
    const QJsonObject moved = json(*project);
    {
        TProjectChange change(&stack, *project, "new screen", 1, show);
        ASSERT_TRUE(project->AddScreen(9, "nine", 9, 9));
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
    ASSERT_EQ(stack.count(), 3);

    stack.undo();
    EXPECT_EQ(json(*project), withScreen);
    EXPECT_EQ(project->objectContext().plcCode, project->PlcCode);
    stack.undo();
    EXPECT_EQ(json(*project), moved);
    stack.undo();
    EXPECT_EQ(json(*project), original);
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
    EXPECT_FALSE(change.commit());
    EXPECT_EQ(stack.count(), 0);
    // Without a stack changes are simply not recorded.
    TProjectChange unrecorded(nullptr, *project, "free", 1);
    project->FirstScreen()->Description = "changed";
    EXPECT_FALSE(unrecorded.commit());
}

} // namespace
