/*
 * Builds and applies undo steps that hold byte records of the parts of a project a change touched.
 * TProjectChange captures the records of its scope and the sorted screen numbers when it is made.
 * Its commit() captures them again, adds screens that appeared as absent on the before side, and
 * pushes a TProjectUndoCommand only when the content differs. The command puts whole record sets
 * back on undo and redo and tells the editor, through the Restored callback, which screen to show.
 * Consecutive commands with one merge key and matching records fold into one.
 */
#include "TProjectUndoCommand.h"

#include "TProgramObj.h"

#include <QUndoStack>
#include <algorithm>

namespace {

// Sorted so that commit() can look up, with binary_search, the numbers taken before the change.
std::vector<std::int32_t> screenNumbers(const TProgramObj& project)
{
    std::vector<std::int32_t> numbers;
    numbers.reserve(project.Screens.size());
    for (const auto& screen : project.Screens)
        numbers.push_back(screen->ScreenNo);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

TProjectUndoCommand::TProjectUndoCommand(TProgramObj& project, const QString& text, TProjectRecords before,
                                         int screenBefore, TProjectRecords after, int screenAfter,
                                         Restored restored, int mergeKey)
    : QUndoCommand(text), project_(project), before_(std::move(before)), after_(std::move(after)),
      screenBefore_(screenBefore), screenAfter_(screenAfter), restored_(std::move(restored)),
      mergeKey_(mergeKey)
{}

int TProjectUndoCommand::id() const
{
    // Steps without a merge key never join (an id of -1 tells the stack so).
    return mergeKey_ == NoMerge ? -1 : 0x7A51;
}

bool TProjectUndoCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const TProjectUndoCommand*>(other);
    // Joins only a step with the same key on the same project whose before side lists the same
    // records as this step's after side; otherwise the stack keeps both steps.
    if (!next || next->mergeKey_ != mergeKey_ || &next->project_ != &project_ ||
        !next->before_.sameScope(after_))
        return false;
    // This step keeps its own before side and takes the newer after side, so one undo goes back
    // over the whole run of joined steps.
    after_ = next->after_;
    screenAfter_ = next->screenAfter_;
    // Typed back to what it was: the step goes away.
    setObsolete(after_.sameContent(before_));
    return true;
}

void TProjectUndoCommand::undo()
{
    before_.RestoreInto(project_);
    // Cleared so that the next redo really puts the after records back instead of returning at
    // once.
    done_ = false;
    if (restored_)
        restored_(screenBefore_);
}

void TProjectUndoCommand::redo()
{
    // QUndoStack::push calls redo right away, when the change is already in the project, so that
    // first call returns without touching anything.
    if (done_)
        return;
    after_.RestoreInto(project_);
    done_ = true;
    if (restored_)
        restored_(screenAfter_);
}

// With no stack nothing is captured and commit() answers false, so a caller can make a change
// without keeping an undo history.
TProjectChange::TProjectChange(QUndoStack* stack, TProgramObj& project, const QString& text, int screenNo,
                               TChangeScope scope, TProjectUndoCommand::Restored restored, int mergeKey)
    : stack_(stack), project_(project), text_(text), scope_(std::move(scope)),
      before_(stack ? TProjectRecords::Capture(project, scope_) : TProjectRecords()),
      numbersBefore_(stack ? screenNumbers(project) : std::vector<std::int32_t>()), screenBefore_(screenNo),
      restored_(std::move(restored)), mergeKey_(mergeKey)
{}

TProjectChange::TProjectChange(QUndoStack* stack, TProgramObj& project, const QString& text, int screenNo,
                               TProjectUndoCommand::Restored restored)
    : TProjectChange(stack, project, text, screenNo, TChangeScope::Whole(), std::move(restored))
{}

bool TProjectChange::commit(int screenNo)
{
    if (!stack_)
        return false;
    // A screen that appeared with the change (a new screen, the one screen a
    // project keeps when its last went) was absent before.
    TChangeScope after = scope_;
    // The after side never records the whole project: it lists each screen the before side
    // captured plus each one that appeared, so both sides name the same screens.
    after.whole = false;
    for (const auto& s : before_.screens)
        after.screens.push_back(s.screenNo);
    const std::vector<std::int32_t> numbersAfter = screenNumbers(project_);
    for (const std::int32_t n : numbersAfter) {
        // Example: screens 1 and 2 before and 1, 2 and 5 after. Screen 5 is new, so it is added to
        // before_ as absent unless it is already listed there, and it is captured on the after
        // side.
        if (std::binary_search(numbersBefore_.begin(), numbersBefore_.end(), n))
            continue;
        const bool listed = std::any_of(before_.screens.begin(), before_.screens.end(),
                                        [n](const auto& s) { return s.screenNo == n; });
        if (!listed)
            before_.addAbsent(n);
        after.screens.push_back(n);
    }
    TProjectRecords records = TProjectRecords::Capture(project_, after);
    // A change that moved only the selection, or changed nothing, pushes no step.
    if (records.sameContent(before_))
        return false;
    // before_ is moved into the step, so a TProjectChange can be committed only once.
    stack_->push(new TProjectUndoCommand(project_, text_, std::move(before_), screenBefore_,
                                         std::move(records), screenNo, restored_, mergeKey_));
    return true;
}
