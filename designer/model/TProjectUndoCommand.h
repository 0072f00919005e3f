#pragma once

#include "TChangeScope.h"
#include "TProjectRecords.h"

#include <QUndoCommand>
#include <functional>

class QUndoStack;
class TProgramObj;

// One undoable change of the project: the records the change touched (the
// settings, one screen, or a few), before and after, and the screen the
// editor showed each time, so that undo and redo show the screen that
// changed with its selection. Made by TProjectChange.
class TProjectUndoCommand : public QUndoCommand
{
public:
    // Tells the editor which screen to show after the project was put back.
    using Restored = std::function<void(int screenNo)>;
    // Steps with the same merge key (not NoMerge) and the same records join
    // into one: the typing in one field, a run of arrow-key moves.
    static constexpr int NoMerge = -1;

    TProjectUndoCommand(TProgramObj& project, const QString& text, TProjectRecords before, int screenBefore,
                        TProjectRecords after, int screenAfter, Restored restored, int mergeKey = NoMerge);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

    // The bytes the step holds (the memory an undo history takes).
    qsizetype byteSize() const { return before_.byteSize() + after_.byteSize(); }
    int mergeKey() const { return mergeKey_; }

private:
    TProgramObj& project_;
    TProjectRecords before_, after_;
    int screenBefore_, screenAfter_;
    Restored restored_;
    int mergeKey_;
    bool done_ = true; // pushed after the change was made: the first redo does nothing
};

// Records one change: the records of its scope are taken when it is made
// and again by commit(), which pushes an undo step when they changed. A
// change that is never committed (an error on the way) pushes nothing and
// leaves the project as the failing code left it.
//
// The scope says what the change may touch. Callers that change the project
// settings use TChangeScope::Settings(), callers that change one screen
// TChangeScope::Screen(n); the constructor without a scope records the
// whole project (a change of the PLC model converts every screen).
class TProjectChange
{
public:
    TProjectChange(QUndoStack* stack, TProgramObj& project, const QString& text, int screenNo,
                   TChangeScope scope, TProjectUndoCommand::Restored restored = {},
                   int mergeKey = TProjectUndoCommand::NoMerge);
    TProjectChange(QUndoStack* stack, TProgramObj& project, const QString& text, int screenNo,
                   TProjectUndoCommand::Restored restored = {});
    // Pushes the step; answers whether the project changed.
    bool commit(int screenNo);
    bool commit() { return commit(screenBefore_); }

private:
    QUndoStack* stack_;
    TProgramObj& project_;
    QString text_;
    TChangeScope scope_;
    TProjectRecords before_;
    std::vector<std::int32_t> numbersBefore_;
    int screenBefore_;
    TProjectUndoCommand::Restored restored_;
    int mergeKey_;
};
