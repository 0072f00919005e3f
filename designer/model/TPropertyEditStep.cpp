/*
 * Undo step for one property panel edit, holding the whole record of one screen before and after
 * the edit. Undo and redo reload that screen from the record and report the screen number and
 * object place to the editor through the Restored callback.
 */
#include "TPropertyEditStep.h"

#include "TBinaryReader.h"
#include "TProgramObj.h"
#include "Tpageobj.h"

TPropertyEditStep::TPropertyEditStep(TProgramObj& project, const QString& text, QByteArray before,
                                     QByteArray after, int screenNo, int objectIndex, int mergeKey,
                                     Restored restored)
    : QUndoCommand(text), project_(project), before_(std::move(before)), after_(std::move(after)),
      screenNo_(screenNo), objectIndex_(objectIndex), mergeKey_(mergeKey), restored_(std::move(restored))
{}

int TPropertyEditStep::id() const
{
    // Steps without a merge key never join (an id of -1 tells the stack so).
    return mergeKey_ == NoMerge ? -1 : 0x7A50;
}

bool TPropertyEditStep::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const TPropertyEditStep*>(other);
    // Joins only a step with the same key, screen number, object place and project; the older step
    // keeps its own before record.
    if (!next || next->mergeKey_ != mergeKey_ || next->screenNo_ != screenNo_ ||
        next->objectIndex_ != objectIndex_ || &next->project_ != &project_)
        return false;
    after_ = next->after_;
    // Typed back to what it was: the step goes away.
    setObsolete(after_ == before_);
    return true;
}

void TPropertyEditStep::restore(const QByteArray& record)
{
    Tpageobj* screen = project_.FindScreen(screenNo_);
    // When no screen has this number the step changes nothing, but the callback still runs.
    if (!screen)
        return;
    TBinaryReader in(record, QStringLiteral("undo"));
    screen->LoadFromStream(in);
    project_.Modified = true;
}

void TPropertyEditStep::undo()
{
    restore(before_);
    done_ = false;
    if (restored_)
        restored_(screenNo_, objectIndex_);
}

void TPropertyEditStep::redo()
{
    // The first redo, called by push, finds the edit already made and returns.
    if (done_)
        return;
    restore(after_);
    done_ = true;
    if (restored_)
        restored_(screenNo_, objectIndex_);
}
