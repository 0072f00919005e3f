#pragma once

#include <QByteArray>
#include <QUndoCommand>
#include <functional>

class TProgramObj;

// One undoable change of the project: the project's state before and after,
// and the screen the editor showed each time, so that undo and redo show the
// screen that changed. Made by TProjectChange.
class TProjectUndoCommand : public QUndoCommand
{
public:
    // Tells the editor which screen to show after the project was put back.
    using Restored = std::function<void(int screenNo)>;

    TProjectUndoCommand(TProgramObj& project, const QString& text, QByteArray before, int screenBefore,
                        QByteArray after, int screenAfter, Restored restored);

    void undo() override;
    void redo() override;

private:
    TProgramObj& project_;
    QByteArray before_, after_;
    int screenBefore_, screenAfter_;
    Restored restored_;
    bool done_ = true; // pushed after the change was made: the first redo does nothing
};

// Records one change: the state is taken when it is made and again by
// commit(), which pushes an undo step when the project changed. A change that
// is never committed (an error on the way) pushes nothing and leaves the
// project as the failing code left it.
class TProjectChange
{
public:
    TProjectChange(QUndoStack* stack, TProgramObj& project, const QString& text, int screenNo,
                   TProjectUndoCommand::Restored restored = {});
    // Pushes the step; answers whether the project changed.
    bool commit(int screenNo);
    bool commit() { return commit(screenBefore_); }

private:
    QUndoStack* stack_;
    TProgramObj& project_;
    QString text_;
    QByteArray before_;
    int screenBefore_;
    TProjectUndoCommand::Restored restored_;
};
