#pragma once

#include <QByteArray>
#include <QUndoCommand>
#include <functional>

class TProgramObj;

// One undoable edit in the screen property panel. Typing a description or
// stepping a link changes the screen at every key; the keys of one field in
// one visit of that field (the same merge key) join into a single step, so
// that one undo takes back the whole edit.
class TScreenPropertyStep : public QUndoCommand
{
public:
    using Restored = std::function<void(int screenNo)>;

    TScreenPropertyStep(TProgramObj& project, const QString& text, QByteArray before, QByteArray after,
                        int screenNo, int mergeKey, Restored restored);

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

private:
    TProgramObj& project_;
    QByteArray before_, after_;
    int screenNo_;
    int mergeKey_;
    Restored restored_;
    bool done_ = true; // pushed after the edit was made: the first redo does nothing
};
