#include "TProjectUndoCommand.h"

#include "TProgramObj.h"
#include "TProjectSnapshot.h"

#include <QUndoStack>

TProjectUndoCommand::TProjectUndoCommand(TProgramObj& project, const QString& text, QByteArray before,
                                         int screenBefore, QByteArray after, int screenAfter,
                                         Restored restored)
    : QUndoCommand(text), project_(project), before_(std::move(before)), after_(std::move(after)),
      screenBefore_(screenBefore), screenAfter_(screenAfter), restored_(std::move(restored))
{}

void TProjectUndoCommand::undo()
{
    RestoreProjectSnapshot(project_, before_);
    done_ = false;
    if (restored_)
        restored_(screenBefore_);
}

void TProjectUndoCommand::redo()
{
    if (done_)
        return;
    RestoreProjectSnapshot(project_, after_);
    done_ = true;
    if (restored_)
        restored_(screenAfter_);
}

TProjectChange::TProjectChange(QUndoStack* stack, TProgramObj& project, const QString& text, int screenNo,
                               TProjectUndoCommand::Restored restored)
    : stack_(stack), project_(project), text_(text),
      before_(stack ? TakeProjectSnapshot(project) : QByteArray()), screenBefore_(screenNo),
      restored_(std::move(restored))
{}

bool TProjectChange::commit(int screenNo)
{
    if (!stack_)
        return false;
    QByteArray after = TakeProjectSnapshot(project_);
    if (after == before_)
        return false;
    stack_->push(new TProjectUndoCommand(project_, text_, std::move(before_), screenBefore_, std::move(after),
                                         screenNo, restored_));
    return true;
}
