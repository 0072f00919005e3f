#pragma once

#include <QGroupBox>
#include <QString>
#include <utility>
#include <vector>

class QBoxLayout;
class QPushButton;
class TZd740drive;

// One page of the catalogue editor: shows a part of the selected record and,
// on its "更改" button, writes it back. Nothing reaches a file before the
// editor saves.
class TEditorPage : public QGroupBox
{
    Q_OBJECT

public:
    TEditorPage(const QString& name, const QString& title, QWidget* parent);

    // item is the position of the node within its group (the type's 1-based
    // number on the type pages, 0 elsewhere).
    virtual void Load(const TZd740drive& record, int item) = 0;
    // Writes the page into record and answers an empty text; or answers why
    // it must not (a field GBK cannot hold, a number that is not one, ...)
    // and leaves record untouched.
    virtual QString Store(TZd740drive& record, int item) = 0;

signals:
    void changeRequested();

protected:
    // The "更改" button at the foot of the page, added to layout.
    void AddChangeButton(QBoxLayout* layout);
    // The first GBK refusal among (field, text) pairs, empty when none.
    static QString GbkRefusal(const std::vector<std::pair<QString, QString>>& fields);
};
