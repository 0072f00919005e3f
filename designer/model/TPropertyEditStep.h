#pragma once

#include <QByteArray>
#include <QUndoCommand>
#include <functional>

class TProgramObj;

// One undoable edit made in a property panel (of an object or of a screen):
// the record of the screen it changed before and after, the screen and the
// object's place in it (-1 for the screen itself), so that undo and redo
// show the same screen and object again. Typing a number or a text changes
// the project at every key; the changes of one field during one visit of it
// (the same merge key) join into a single step.
class TPropertyEditStep : public QUndoCommand
{
public:
    using Restored = std::function<void(int screenNo, int objectIndex)>;
    static constexpr int NoMerge = -1;

    // before and after: the screen's record (TProjectRecords::ScreenRecord).
    TPropertyEditStep(TProgramObj& project, const QString& text, QByteArray before, QByteArray after,
                      int screenNo, int objectIndex, int mergeKey, Restored restored);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

    qsizetype byteSize() const { return before_.size() + after_.size(); }

private:
    void restore(const QByteArray& record);

    TProgramObj& project_;
    QByteArray before_, after_;
    int screenNo_;
    int objectIndex_;
    int mergeKey_;
    Restored restored_;
    bool done_ = true; // pushed after the edit was made: the first redo does nothing
};
