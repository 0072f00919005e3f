/*
 * Keeps one screen property edit as two whole-project snapshots, one from before and one from
 * after. Undo and redo restore one of them and then call restored_ with the screen number. Later
 * edits of the same project, screen and merge key fold into this step, which keeps the newest
 * after snapshot.
 */
#include "TScreenPropertyStep.h"

#include "TProjectSnapshot.h"

namespace {

// All these steps share one id, so QUndoStack offers mergeWith only between two of them.
constexpr int StepId = 0x5C300;

} // namespace

TScreenPropertyStep::TScreenPropertyStep(TProgramObj& project, const QString& text, QByteArray before,
                                         QByteArray after, int screenNo, int mergeKey, Restored restored)
    : QUndoCommand(text), project_(project), before_(std::move(before)), after_(std::move(after)),
      screenNo_(screenNo), mergeKey_(mergeKey), restored_(std::move(restored))
{}

int TScreenPropertyStep::id() const
{
    return StepId;
}

bool TScreenPropertyStep::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const TScreenPropertyStep*>(other);
    if (!next || &next->project_ != &project_ || next->screenNo_ != screenNo_ || next->mergeKey_ != mergeKey_)
        return false;
    after_ = next->after_;
    // Typed and typed back: the step changes nothing and leaves the stack.
    setObsolete(after_ == before_);
    return true;
}

void TScreenPropertyStep::undo()
{
    RestoreProjectSnapshot(project_, before_);
    done_ = false;
    if (restored_)
        restored_(screenNo_);
}

void TScreenPropertyStep::redo()
{
    if (done_)
        return;
    RestoreProjectSnapshot(project_, after_);
    done_ = true;
    if (restored_)
        restored_(screenNo_);
}
